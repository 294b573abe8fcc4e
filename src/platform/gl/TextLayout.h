#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "platform/RenderList.h"
#include "platform/gl/GlyphAtlas.h"

namespace Velmora::Platform {

struct GlyphQuad {
    glm::vec2 min;
    glm::vec2 max;
    glm::vec2 uv0;
    glm::vec2 uv1;
    GLuint texture;
};

// Places a text's glyphs in its rectangle: lines split at '\n', each aligned left, centred or
// right, the block centred vertically; pens land on whole pixels so glyphs stay crisp.
void LayOutText(GlyphAtlas& atlas, const UiText& text, std::vector<GlyphQuad>& out);

}  // namespace Velmora::Platform
