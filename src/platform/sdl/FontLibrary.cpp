/*
 * Opens fonts through SDL_ttf on demand and turns single glyphs into coverage bitmaps. Get caches
 * one handle per face and pixel size, and Metrics, Kerning and Render go through it, so a face
 * that cannot be opened gives empty results or zero kerning. The library owns the handles and
 * closes them in its destructor.
 */
#include "platform/sdl/FontLibrary.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include <spdlog/spdlog.h>

#include "platform/gl/FontFiles.h"
#include "platform/gl/Utf8.h"

namespace Velmora::Platform {

FontLibrary::FontLibrary() {
    if (TTF_Init() != 0) {
        throw std::runtime_error(std::string("SDL_ttf could not start: ") + TTF_GetError());
    }
    _files = FindFaceFiles(TOLLBROOK_FONT_DIRS);
}

FontLibrary::~FontLibrary() {
    // Fonts must be closed before TTF_Quit shuts the library down.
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
    // Null is cached as well, so a font that fails to open is tried and logged once per size.
    _fonts.emplace(key, font);
    return font;
}

std::optional<LineMetrics> FontLibrary::Metrics(FontFace face, int pixelSize) {
    TTF_Font* font = Get(face, pixelSize);
    if (font == nullptr) {
        return std::nullopt;
    }
    return LineMetrics{static_cast<float>(TTF_FontHeight(font)), static_cast<float>(TTF_FontLineSkip(font))};
}

float FontLibrary::Kerning(FontFace face, int pixelSize, char32_t previous, char32_t codePoint) {
    TTF_Font* font = Get(face, pixelSize);
    return font == nullptr ? 0.0f
                           : static_cast<float>(TTF_GetFontKerningSizeGlyphs32(font, previous, codePoint));
}

// SDL_ttf draws the cell from the pen (or from the glyph's left bearing when it reaches back past
// it) and from the line's top.
std::optional<GlyphCell> FontLibrary::Render(FontFace face, int pixelSize, char32_t codePoint) {
    TTF_Font* font = Get(face, pixelSize);
    if (font == nullptr) {
        return std::nullopt;
    }
    // A missing character falls back to U+FFFD, or to '?' where the font lacks that too; the
    // metrics below then belong to the substitute.
    if (TTF_GlyphIsProvided32(font, codePoint) == 0) {
        codePoint = TTF_GlyphIsProvided32(font, kReplacementCharacter) != 0 ? kReplacementCharacter : U'?';
    }
    GlyphCell cell;
    int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
    if (TTF_GlyphMetrics32(font, codePoint, &minX, &maxX, &minY, &maxY, &advance) == 0) {
        cell.advance = static_cast<float>(advance);
    }
    // Only a negative bearing moves the cell: minX -2 gives -2, minX 3 gives 0, since the drawn
    // cell already includes that gap.
    cell.origin = {static_cast<float>(std::min(minX, 0)), 0.0f};
    SDL_Surface* drawn = TTF_RenderGlyph32_Blended(font, codePoint, SDL_Color{255, 255, 255, 255});
    if (drawn == nullptr) {
        // The cell still carries its advance, so text keeps its spacing when there are no pixels.
        return cell;
    }
    // RGBA32 fixes the byte order on every platform, which puts alpha, the glyph's coverage, at
    // byte 3 of each pixel.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(drawn, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(drawn);
    if (rgba == nullptr) {
        return cell;
    }
    cell.width = rgba->w;
    cell.height = rgba->h;
    cell.coverage.resize(static_cast<size_t>(rgba->w) * rgba->h);
    for (int y = 0; y < rgba->h; ++y) {
        // Rows are stepped by pitch because SDL may pad them beyond width * 4 bytes; coverage is
        // packed without padding.
        const auto* row =
            static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<ptrdiff_t>(y) * rgba->pitch;
        for (int x = 0; x < rgba->w; ++x) {
            cell.coverage[static_cast<size_t>(y) * rgba->w + x] = row[x * 4 + 3];
        }
    }
    SDL_FreeSurface(rgba);
    return cell;
}

}  // namespace Velmora::Platform
