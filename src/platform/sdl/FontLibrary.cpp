#include "platform/sdl/FontLibrary.h"

#include <initializer_list>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <spdlog/spdlog.h>

namespace Velmora::Platform {
namespace {

std::vector<std::filesystem::path> FontDirectories() {
    std::vector<std::filesystem::path> directories;
    std::istringstream list(TOLLBROOK_FONT_DIRS);
    for (std::string directory; std::getline(list, directory, ':');) {
        if (!directory.empty()) {
            directories.emplace_back(directory);
        }
    }
    return directories;
}

std::filesystem::path FindFontFile(std::initializer_list<const char*> candidates) {
    const std::vector<std::filesystem::path> directories = FontDirectories();
    for (const char* name : candidates) {
        for (const auto& directory : directories) {
            std::error_code error;
            if (std::filesystem::is_regular_file(directory / name, error)) {
                return directory / name;
            }
        }
    }
    spdlog::error("no font file found among the candidates in {}; texts will not be drawn",
                  TOLLBROOK_FONT_DIRS);
    return {};
}

}  // namespace

FontLibrary::FontLibrary() {
    if (TTF_Init() != 0) {
        throw std::runtime_error(std::string("SDL_ttf could not start: ") + TTF_GetError());
    }
    _files[static_cast<size_t>(FontFace::Body)] = FindFontFile({"Roboto-Medium.ttf", "DejaVuSans.ttf"});
    _files[static_cast<size_t>(FontFace::Title)] =
        FindFontFile({"Quicksand-Bold.ttf", "DejaVuSans-Bold.ttf", "DejaVuSans.ttf"});
}

FontLibrary::~FontLibrary() {
    for (auto& [key, font] : _fonts) {
        if (font != nullptr) {
            TTF_CloseFont(font);
        }
    }
    TTF_Quit();
}

TTF_Font* FontLibrary::Get(FontFace face, int pixelSize) {
    const auto key = std::make_pair(face, pixelSize);
    if (auto found = _fonts.find(key); found != _fonts.end()) {
        return found->second;
    }
    const std::filesystem::path& file = _files.at(static_cast<size_t>(face));
    TTF_Font* font = file.empty() ? nullptr : TTF_OpenFont(file.string().c_str(), pixelSize);
    if (font == nullptr && !file.empty()) {
        spdlog::error("cannot open font {} at {} px: {}", file.string(), pixelSize, TTF_GetError());
    }
    _fonts.emplace(key, font);
    return font;
}

}  // namespace Velmora::Platform
