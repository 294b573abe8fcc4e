#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "platform/RenderList.h"

namespace Velmora::Platform {

struct LineMetrics {
    float height = 0.0f;
    float lineSkip = 0.0f;
};

// One glyph as its face draws it: coverage of a cell whose top-left corner sits at `origin` from
// the pen at the line's top. The cell may have empty margins; the atlas keeps only the ink.
struct GlyphCell {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> coverage;  // width * height, rows top to bottom
    glm::vec2 origin{0.0f};
    float advance = 0.0f;
};

// Draws the interface's faces: SDL_ttf on the desktop, stb_truetype in the browser. Sizes are
// pixels per em. A code point the face lacks draws as the replacement character, else as '?'.
class IGlyphRasterizer {
public:
    virtual ~IGlyphRasterizer() = default;
    // nullopt when the face cannot be opened at that size.
    virtual std::optional<LineMetrics> Metrics(FontFace face, int pixelSize) = 0;
    virtual std::optional<GlyphCell> Render(FontFace face, int pixelSize, char32_t codePoint) = 0;
    virtual float Kerning(FontFace face, int pixelSize, char32_t previous, char32_t codePoint) = 0;
};

}  // namespace Velmora::Platform
