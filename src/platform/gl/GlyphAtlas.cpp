/*
 * Looks glyphs up by face, size and code point; on a miss it renders the glyph, trims it to its
 * ink, finds room on a texture page and uploads it. Glyph drives that path through Store, which
 * asks Place for a spot, and Place calls AddPage when the last page has no room. Metrics and
 * kerning pass straight through to the rasterizer. An upload rebinds GL_TEXTURE_2D and sets the
 * unpack alignment, so a lookup can change GL state.
 */
#include "platform/gl/GlyphAtlas.h"

#include <algorithm>

#include <spdlog/spdlog.h>

namespace Velmora::Platform {
namespace {

constexpr int kPageSize = 1024;
constexpr int kPadding = 1;

// Packs the three parts into separate bit ranges: face 1, size 16 and 'A' give 0x0100001000000041.
// The mask keeps the size out of the face's byte.
std::uint64_t KeyOf(FontFace face, int pixelSize, char32_t codePoint) {
    return (static_cast<std::uint64_t>(face) << 56) |
           (static_cast<std::uint64_t>(pixelSize & 0xFFFFFF) << 32) | codePoint;
}

struct InkBounds {
    int left;
    int top;
    int right;  // exclusive
    int bottom;
    bool Empty() const { return right <= left || bottom <= top; }
};

InkBounds FindInk(const GlyphCell& cell) {
    // Starts inside out, so a cell without coverage keeps right at 0 and counts as empty.
    InkBounds ink{cell.width, cell.height, 0, 0};
    for (int y = 0; y < cell.height; ++y) {
        for (int x = 0; x < cell.width; ++x) {
            if (cell.coverage[static_cast<size_t>(y) * cell.width + x] != 0) {
                ink = {std::min(ink.left, x), std::min(ink.top, y), std::max(ink.right, x + 1),
                       std::max(ink.bottom, y + 1)};
            }
        }
    }
    return ink;
}

}  // namespace

// The rasterizer is held by reference and must outlive the atlas.
GlyphAtlas::GlyphAtlas(IGlyphRasterizer& faces) : _faces(faces) {}

std::optional<LineMetrics> GlyphAtlas::Metrics(FontFace face, int pixelSize) {
    return _faces.Metrics(face, pixelSize);
}

const AtlasGlyph* GlyphAtlas::Glyph(FontFace face, int pixelSize, char32_t codePoint) {
    const std::uint64_t key = KeyOf(face, pixelSize, codePoint);
    if (auto found = _glyphs.find(key); found != _glyphs.end()) {
        return &found->second;
    }
    const std::optional<GlyphCell> cell = _faces.Render(face, pixelSize, codePoint);
    if (!cell) {
        // A failure is not cached, so the next request for this glyph tries to render it again.
        return nullptr;
    }
    // Map entries keep their address when the table grows, so returned pointers survive later
    // insertions.
    return &_glyphs.emplace(key, Store(*cell)).first->second;
}

float GlyphAtlas::Kerning(FontFace face, int pixelSize, char32_t previous, char32_t codePoint) {
    return _faces.Kerning(face, pixelSize, previous, codePoint);
}

// Only the inked part of the cell goes on a page.
AtlasGlyph GlyphAtlas::Store(const GlyphCell& cell) {
    AtlasGlyph glyph;
    glyph.advance = cell.advance;
    const InkBounds ink = FindInk(cell);
    const int width = ink.right - ink.left;
    const int height = ink.bottom - ink.top;
    const std::optional<Placement> place = ink.Empty() ? std::nullopt : Place(width, height);
    if (!place) {
        // Only the advance is set and the texture stays 0. The result is cached like any other.
        return glyph;
    }
    _scratch.resize(static_cast<size_t>(width) * height);
    for (int y = 0; y < height; ++y) {
        std::copy_n(&cell.coverage[static_cast<size_t>(ink.top + y) * cell.width + ink.left], width,
                    &_scratch[static_cast<size_t>(y) * width]);
    }
    glBindTexture(GL_TEXTURE_2D, place->page->texture.Id());
    // Rows are packed at one byte per pixel; with GL's default alignment of 4, a row 5 wide would
    // be read as 8 bytes.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, place->x, place->y, width, height, GL_RED, GL_UNSIGNED_BYTE,
                    _scratch.data());
    glyph.texture = place->page->texture.Id();
    glyph.uv0 = glm::vec2(place->x, place->y) / static_cast<float>(kPageSize);
    glyph.uv1 = glm::vec2(place->x + width, place->y + height) / static_cast<float>(kPageSize);
    glyph.offset = cell.origin + glm::vec2(static_cast<float>(ink.left), static_cast<float>(ink.top));
    glyph.size = {static_cast<float>(width), static_cast<float>(height)};
    return glyph;
}

// Shelf packing: glyphs fill a row left to right; a new row opens below the tallest of the row.
std::optional<GlyphAtlas::Placement> GlyphAtlas::Place(int width, int height) {
    if (width + kPadding > kPageSize || height + kPadding > kPageSize) {
        spdlog::warn("a glyph of {}x{} px does not fit a text page", width, height);
        return std::nullopt;
    }
    Page* page = _pages.empty() ? &AddPage() : &_pages.back();
    // With shelfX at 1000, a width of 23 still fits (1000 + 23 + 1 = 1024), while 24 opens a new
    // row.
    if (page->shelfX + width + kPadding > kPageSize) {
        page->shelfY += page->shelfHeight;
        page->shelfX = 0;
        page->shelfHeight = 0;
    }
    if (page->shelfY + height + kPadding > kPageSize) {
        // Earlier pages are not tried again. Growing _pages can move its elements, so a Page
        // pointer taken before this call must not be used after it.
        page = &AddPage();
    }
    Placement placement{page, page->shelfX, page->shelfY};
    // The gap to the right and below keeps linear filtering from blending in a neighbouring glyph.
    page->shelfX += width + kPadding;
    page->shelfHeight = std::max(page->shelfHeight, height + kPadding);
    return placement;
}

GlyphAtlas::Page& GlyphAtlas::AddPage() {
    Page& page = _pages.emplace_back();
    page.texture = MakeGlTexture();
    glBindTexture(GL_TEXTURE_2D, page.texture.Id());
    // Zero coverage everywhere, so the gaps between glyphs filter to nothing.
    const std::vector<std::uint8_t> blank(static_cast<size_t>(kPageSize) * kPageSize, 0);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kPageSize, kPageSize, 0, GL_RED, GL_UNSIGNED_BYTE, blank.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return page;
}

}  // namespace Velmora::Platform
