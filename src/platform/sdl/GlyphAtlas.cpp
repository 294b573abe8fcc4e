/*
 * Rasterises glyphs with SDL_ttf and keeps their coverage in shared 1024 x 1024 single-channel
 * textures, so text can be drawn as textured rectangles. A glyph request goes to the cache first;
 * on a miss the glyph is rendered, trimmed to its ink, given a spot on the newest page and
 * uploaded there. Metrics and kerning come straight from the font and leave the pages alone.
 * Rendering and page creation issue GL calls, so they need the GL context to be current on the
 * calling thread.
 */
#include "platform/sdl/GlyphAtlas.h"

#include <algorithm>

#include <spdlog/spdlog.h>

#include "platform/sdl/Utf8.h"

namespace Velmora::Platform {
namespace {

constexpr int kPageSize = 1024;
// One empty texel to the right of and below each glyph keeps linear filtering from blending in a
// neighbour.
constexpr int kPadding = 1;

// Packs the three parts into separate bit ranges: the face from bit 56 up, the size in bits 32 to
// 55, the code point in the low 32. Face value 1 at 24 px with U+0041 gives 0x0100001800000041.
// The mask keeps an odd size from spilling into the face bits.
std::uint64_t KeyOf(FontFace face, int pixelSize, char32_t codePoint) {
    return (static_cast<std::uint64_t>(face) << 56) |
           (static_cast<std::uint64_t>(pixelSize & 0xFFFFFF) << 32) | codePoint;
}

// A half-open pixel rectangle: right and bottom lie one past the last inked pixel, so width is
// right - left without a + 1.
struct InkBounds {
    int left;
    int top;
    int right;  // exclusive
    int bottom;
    bool Empty() const { return right <= left || bottom <= top; }
};

// Expects four bytes per pixel with alpha last. The bounds start inside out (left = w, right = 0),
// so a surface without ink comes back as Empty(), while a single inked pixel at (3, 5) gives {3,
// 5, 4, 6}. Rows are stepped by pitch, since SDL may pad them beyond w * 4 bytes.
InkBounds FindInk(const SDL_Surface& rgba) {
    InkBounds ink{rgba.w, rgba.h, 0, 0};
    for (int y = 0; y < rgba.h; ++y) {
        const auto* row =
            static_cast<const std::uint8_t*>(rgba.pixels) + static_cast<ptrdiff_t>(y) * rgba.pitch;
        for (int x = 0; x < rgba.w; ++x) {
            if (row[x * 4 + 3] != 0) {
                ink = {std::min(ink.left, x), std::min(ink.top, y), std::max(ink.right, x + 1),
                       std::max(ink.bottom, y + 1)};
            }
        }
    }
    return ink;
}

}  // namespace

GlyphAtlas::GlyphAtlas(FontLibrary& fonts) : _fonts(fonts) {}

std::optional<LineMetrics> GlyphAtlas::Metrics(FontFace face, int pixelSize) {
    TTF_Font* font = _fonts.Get(face, pixelSize);
    if (font == nullptr) {
        return std::nullopt;
    }
    return LineMetrics{static_cast<float>(TTF_FontHeight(font)), static_cast<float>(TTF_FontLineSkip(font))};
}

// Returns nullptr only when the font is not available, and that outcome is not cached here. A
// glyph that could not be rendered or placed is cached like the rest, so the work and its log line
// are not repeated for each draw.
const AtlasGlyph* GlyphAtlas::Glyph(FontFace face, int pixelSize, char32_t codePoint) {
    const std::uint64_t key = KeyOf(face, pixelSize, codePoint);
    if (auto found = _glyphs.find(key); found != _glyphs.end()) {
        return &found->second;
    }
    TTF_Font* font = _fonts.Get(face, pixelSize);
    if (font == nullptr) {
        return nullptr;
    }
    return &_glyphs.emplace(key, Render(font, codePoint)).first->second;
}

float GlyphAtlas::Kerning(FontFace face, int pixelSize, char32_t previous, char32_t codePoint) {
    TTF_Font* font = _fonts.Get(face, pixelSize);
    return font == nullptr ? 0.0f
                           : static_cast<float>(TTF_GetFontKerningSizeGlyphs32(font, previous, codePoint));
}

// The rendered cell starts at the pen (or at the glyph's left bearing when it reaches back
// past it) and at the line's top; only the inked part is kept.
AtlasGlyph GlyphAtlas::Render(TTF_Font* font, char32_t codePoint) {
    // The substitution stays inside this call: the cache entry is still filed under the code point
    // that was asked for, so the next lookup of a character the font lacks hits directly.
    if (TTF_GlyphIsProvided32(font, codePoint) == 0) {
        codePoint = TTF_GlyphIsProvided32(font, kReplacementCharacter) != 0 ? kReplacementCharacter : U'?';
    }
    AtlasGlyph glyph;
    int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
    // The advance is set before rendering, so a glyph without ink, such as a space, still moves
    // the pen although it gets no texture.
    if (TTF_GlyphMetrics32(font, codePoint, &minX, &maxX, &minY, &maxY, &advance) == 0) {
        glyph.advance = static_cast<float>(advance);
    }
    SDL_Surface* cell = TTF_RenderGlyph32_Blended(font, codePoint, SDL_Color{255, 255, 255, 255});
    if (cell == nullptr) {
        return glyph;
    }
    // RGBA32 names a byte order, not a packed integer layout, so alpha is byte 3 of each pixel on
    // little- and big-endian machines alike. Blended rendering puts the glyph's coverage in that
    // alpha.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(cell, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(cell);
    if (rgba == nullptr) {
        return glyph;
    }
    const InkBounds ink = FindInk(*rgba);
    const int width = ink.right - ink.left;
    const int height = ink.bottom - ink.top;
    const std::optional<Placement> place = ink.Empty() ? std::nullopt : Place(width, height);
    if (place) {
        // Copies just the ink's alpha into tightly packed rows of width bytes, the layout the
        // GL_RED upload below reads.
        _scratch.resize(static_cast<size_t>(width) * height);
        for (int y = 0; y < height; ++y) {
            const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) +
                              static_cast<ptrdiff_t>(ink.top + y) * rgba->pitch;
            for (int x = 0; x < width; ++x) {
                _scratch[static_cast<size_t>(y) * width + x] = row[(ink.left + x) * 4 + 3];
            }
        }
        glBindTexture(GL_TEXTURE_2D, place->page->texture.Id());
        // GL's default alignment of 4 would expect a 5-pixel row to occupy 8 bytes and skew the
        // glyph.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexSubImage2D(GL_TEXTURE_2D, 0, place->x, place->y, width, height, GL_RED, GL_UNSIGNED_BYTE,
                        _scratch.data());
        glyph.texture = place->page->texture.Id();
        glyph.uv0 = glm::vec2(place->x, place->y) / static_cast<float>(kPageSize);
        glyph.uv1 = glm::vec2(place->x + width, place->y + height) / static_cast<float>(kPageSize);
        // With minX = -2 the cell starts 2 px left of the pen, so ink in column 0 gets offset -2.
        // With minX = 3 the cell starts at the pen and the ink's own column supplies the 3.
        glyph.offset = {static_cast<float>(std::min(minX, 0) + ink.left), static_cast<float>(ink.top)};
        glyph.size = {static_cast<float>(width), static_cast<float>(height)};
    }
    SDL_FreeSurface(rgba);
    return glyph;
}

// Shelf packing: glyphs fill a row left to right; a new row opens below the tallest of the row.
std::optional<GlyphAtlas::Placement> GlyphAtlas::Place(int width, int height) {
    // Rejecting oversized glyphs first means the largest side accepted is 1023, which fits an
    // empty page; without this check a new page would not help either.
    if (width + kPadding > kPageSize || height + kPadding > kPageSize) {
        spdlog::warn("a glyph of {}x{} px does not fit a text page", width, height);
        return std::nullopt;
    }
    // Only the newest page is considered; space left on earlier pages is not revisited.
    Page* page = _pages.empty() ? &AddPage() : &_pages.back();
    // At shelfX = 1000 a 30 px wide glyph needs 1031 columns, so it wraps. shelfY has to grow by
    // the old shelfHeight before that is reset, or the new row would overlap the old one.
    if (page->shelfX + width + kPadding > kPageSize) {
        page->shelfY += page->shelfHeight;
        page->shelfX = 0;
        page->shelfHeight = 0;
    }
    // Tested after the wrap, because wrapping may have moved shelfY down.
    if (page->shelfY + height + kPadding > kPageSize) {
        page = &AddPage();
    }
    Placement placement{page, page->shelfX, page->shelfY};
    page->shelfX += width + kPadding;
    // The padding is counted in the shelf height, so a row whose tallest glyph is 20 px puts the
    // next row 21 px lower.
    page->shelfHeight = std::max(page->shelfHeight, height + kPadding);
    return placement;
}

GlyphAtlas::Page& GlyphAtlas::AddPage() {
    Page& page = _pages.emplace_back();
    page.texture = MakeGlTexture();
    glBindTexture(GL_TEXTURE_2D, page.texture.Id());
    // Zeroed texels make the gaps between glyphs read as no coverage when filtering reaches into
    // them.
    const std::vector<std::uint8_t> blank(static_cast<size_t>(kPageSize) * kPageSize, 0);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kPageSize, kPageSize, 0, GL_RED, GL_UNSIGNED_BYTE, blank.data());
    // The default minifying filter expects mipmaps; with only level 0 supplied, the texture would
    // be incomplete without this setting.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return page;
}

}  // namespace Velmora::Platform
