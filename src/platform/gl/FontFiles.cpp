/*
 * Turns a ':'-separated folder list into one font path per interface face, by splitting the list
 * once and then trying each face's candidate names in order of preference.
 */
#include "platform/gl/FontFiles.h"

#include <initializer_list>
#include <string>
#include <vector>

#include <spdlog/spdlog.h>

#include "platform/RenderList.h"

namespace Velmora::Platform {
namespace {

// Empty parts are skipped, so "a::b:" gives just a and b.
std::vector<std::filesystem::path> Split(std::string_view folders) {
    std::vector<std::filesystem::path> directories;
    while (!folders.empty()) {
        const std::size_t end = folders.find(':');
        const std::string_view part = folders.substr(0, end);
        if (!part.empty()) {
            directories.emplace_back(std::string(part));
        }
        // The last part must end the loop here: npos + 1 wraps to 0, which would keep the same
        // text for ever.
        folders = end == std::string_view::npos ? std::string_view() : folders.substr(end + 1);
    }
    return directories;
}

std::filesystem::path FindFontFile(const std::vector<std::filesystem::path>& directories,
                                   std::string_view folders, std::initializer_list<const char*> candidates) {
    // Names are the outer loop, so a preferred font in the last folder wins over a fallback in the
    // first.
    for (const char* name : candidates) {
        for (const auto& directory : directories) {
            // With an error code, a folder that is missing or can't be read counts as no match
            // instead of throwing.
            std::error_code error;
            if (std::filesystem::is_regular_file(directory / name, error)) {
                return directory / name;
            }
        }
    }
    spdlog::error("no font file found among the candidates in {}; texts will not be drawn", folders);
    return {};
}

}  // namespace

std::array<std::filesystem::path, 2> FindFaceFiles(std::string_view folders) {
    const std::vector<std::filesystem::path> directories = Split(folders);
    std::array<std::filesystem::path, 2> files;
    files[static_cast<std::size_t>(FontFace::Body)] =
        FindFontFile(directories, folders, {"Roboto-Medium.ttf", "DejaVuSans.ttf"});
    files[static_cast<std::size_t>(FontFace::Title)] =
        FindFontFile(directories, folders, {"Quicksand-Bold.ttf", "DejaVuSans-Bold.ttf", "DejaVuSans.ttf"});
    return files;
}

}  // namespace Velmora::Platform
