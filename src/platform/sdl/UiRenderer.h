#pragma once

#include <filesystem>
#include <vector>

#include <glm/glm.hpp>

#include "platform/RenderList.h"
#include "platform/sdl/FontLibrary.h"
#include "platform/sdl/GlObjects.h"
#include "platform/sdl/GlyphAtlas.h"
#include "platform/sdl/SpriteCache.h"
#include "platform/sdl/TextLayout.h"

namespace Velmora::Platform {

// Draws the interface commands in order over the scene, in pixels from the top-left corner.
// Everything goes into one vertex buffer; a new draw call starts only where the texture changes.
class UiRenderer {
public:
    explicit UiRenderer(const std::filesystem::path& spritesDir);

    // Returns the number of draw calls.
    int Draw(const std::vector<UiCommand>& commands, glm::ivec2 drawableSize);

private:
    struct Vertex {
        glm::vec2 position;
        glm::vec2 uv;
        glm::vec4 color;
        glm::vec2 local;  // from the rectangle's centre, in pixels
        glm::vec2 halfSize;
        glm::vec4 shape;  // corner radius, fill method, fill amount, mode
    };
    struct Batch {
        GLuint texture = 0;
        size_t firstQuad = 0;
        size_t quadCount = 0;
    };
    struct Quad {
        glm::vec2 min;
        glm::vec2 max;
        glm::vec2 uv0{0.0f};
        glm::vec2 uv1{1.0f};
        Color color;
        glm::vec4 shape{0.0f};
        GLuint texture = 0;
        float turn = 0.0f;
    };

    void AddQuad(const UiQuad& quad);
    void AddText(const UiText& text);
    void Emit(const Quad& quad);
    void Upload();
    void EnsureIndices(size_t quads);

    FontLibrary _fonts;
    GlyphAtlas _atlas;
    SpriteCache _sprites;
    GlProgram _program;
    GLint _screenSize = -1;
    GlVertexArray _vao;
    GlBuffer _vertexBuffer;
    GlBuffer _indexBuffer;
    size_t _indexedQuads = 0;
    GlTexture _white;
    std::vector<Vertex> _vertices;
    std::vector<Batch> _batches;
    std::vector<GlyphQuad> _glyphs;
};

}  // namespace Velmora::Platform
