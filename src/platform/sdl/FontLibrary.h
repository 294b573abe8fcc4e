#pragma once

#include <array>
#include <filesystem>
#include <map>
#include <utility>

#include <SDL_ttf.h>

#include "platform/gl/GlyphRasterizer.h"

namespace Velmora::Platform {

// The interface's type faces through SDL_ttf, opened once per pixel size. Files are looked up in
// the compiled-in font folders.
class FontLibrary final : public IGlyphRasterizer {
public:
    FontLibrary();
    ~FontLibrary() override;
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    std::optional<LineMetrics> Metrics(FontFace face, int pixelSize) override;
    std::optional<GlyphCell> Render(FontFace face, int pixelSize, char32_t codePoint) override;
    float Kerning(FontFace face, int pixelSize, char32_t previous, char32_t codePoint) override;

private:
    // nullptr when the face has no file or cannot be opened at that size (logged once).
    TTF_Font* Get(FontFace face, int pixelSize);

    std::array<std::filesystem::path, 2> _files;
    std::map<std::pair<FontFace, int>, TTF_Font*> _fonts;
};

}  // namespace Velmora::Platform
