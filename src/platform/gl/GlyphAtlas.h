#pragma once

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "platform/RenderList.h"
#include "platform/gl/GlObjects.h"
#include "platform/gl/GlyphRasterizer.h"

namespace Velmora::Platform {

struct AtlasGlyph {
    GLuint texture = 0;  // 0 for a glyph with no ink (a space)
    glm::vec2 uv0{0.0f};
    glm::vec2 uv1{0.0f};
    glm::vec2 offset{0.0f};  // from the pen position at the line's top
    glm::vec2 size{0.0f};
    float advance = 0.0f;
};

// Rendered glyphs, cached per face, pixel size and code point on shared single-channel texture
// pages, so a frame's texts mostly share one texture and draw in one batch.
class GlyphAtlas {
public:
    explicit GlyphAtlas(IGlyphRasterizer& faces);

    std::optional<LineMetrics> Metrics(FontFace face, int pixelSize);
    // nullptr when the face cannot be opened.
    const AtlasGlyph* Glyph(FontFace face, int pixelSize, char32_t codePoint);
    float Kerning(FontFace face, int pixelSize, char32_t previous, char32_t codePoint);

    int PageCount() const { return static_cast<int>(_pages.size()); }

private:
    struct Page {
        GlTexture texture;
        int shelfX = 0;
        int shelfY = 0;
        int shelfHeight = 0;
    };
    struct Placement {
        Page* page = nullptr;
        int x = 0;
        int y = 0;
    };

    AtlasGlyph Store(const GlyphCell& cell);
    std::optional<Placement> Place(int width, int height);
    Page& AddPage();

    IGlyphRasterizer& _faces;
    std::unordered_map<std::uint64_t, AtlasGlyph> _glyphs;
    std::vector<Page> _pages;
    std::vector<std::uint8_t> _scratch;
};

}  // namespace Velmora::Platform
