#pragma once

#include <array>
#include <filesystem>
#include <map>
#include <utility>

#include <SDL_ttf.h>

#include "platform/RenderList.h"

namespace Velmora::Platform {

// The interface's type faces, opened once per pixel size. Files are looked up in the
// compiled-in font folders; a missing face falls back to DejaVu Sans.
class FontLibrary {
public:
    FontLibrary();
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // nullptr when the face has no file or cannot be opened at that size (logged once).
    TTF_Font* Get(FontFace face, int pixelSize);

private:
    std::array<std::filesystem::path, 2> _files;
    std::map<std::pair<FontFace, int>, TTF_Font*> _fonts;
};

}  // namespace Velmora::Platform
