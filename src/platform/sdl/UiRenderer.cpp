#include "platform/sdl/UiRenderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "platform/sdl/Shaders.h"

namespace Velmora::Platform {
namespace {

constexpr float kModeSolid = 0.0f;
constexpr float kModeGlyph = 1.0f;
constexpr float kModeSprite = 2.0f;

constexpr std::string_view kVertexShader = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec2 aLocal;
layout(location = 4) in vec2 aHalfSize;
layout(location = 5) in vec4 aShape;
uniform vec2 uScreenSize;
out vec2 vUv;
flat out vec4 vColor;
out vec2 vLocal;
flat out vec2 vHalfSize;
flat out vec4 vShape;
void main() {
    vUv = aUv;
    vColor = aColor;
    vLocal = aLocal;
    vHalfSize = aHalfSize;
    vShape = aShape;
    vec2 ndc = vec2(aPosition.x / uScreenSize.x * 2.0 - 1.0, 1.0 - aPosition.y / uScreenSize.y * 2.0);
    gl_Position = vec4(ndc, 0.0, 1.0);
}
)";

// Rounded corners are a signed distance to a rounded box, anti-aliased over one pixel. Fills
// run from the left, from the bottom, or clockwise from twelve o'clock. The shader has no
// branches: software rasterisers run both sides of a branch anyway, so every quad pays for one
// texture read and the selects below, and nothing more.
constexpr std::string_view kFragmentShader = R"(
in vec2 vUv;
in vec2 vLocal;
flat in vec4 vColor;
flat in vec2 vHalfSize;
flat in vec4 vShape;
uniform sampler2D uTexture;
layout(location = 0) out vec4 fragColor;

float RoundedBoxDistance(vec2 p, vec2 halfSize, float radius) {
    vec2 q = abs(p) - halfSize + radius;
    return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - radius;
}

float FillCoverage(float method, float amount) {
    const float tau = 6.28318530718;
    vec2 size = 2.0 * vHalfSize;
    float horizontal = (amount - (vLocal.x + vHalfSize.x) / size.x) * size.x;
    float vertical = (amount - (vHalfSize.y - vLocal.y) / size.y) * size.y;
    float angle = atan(vLocal.x, -vLocal.y);
    float turn = (angle < 0.0 ? angle + tau : angle) / tau;
    float radial = (amount - turn) * tau * length(vLocal);
    float edge = method < 1.5 ? horizontal : (method < 2.5 ? vertical : radial);
    return method < 0.5 ? 1.0 : clamp(edge + 0.5, 0.0, 1.0);
}

void main() {
    vec4 texel = texture(uTexture, vUv);
    float glyph = vShape.w > 0.5 && vShape.w < 1.5 ? 1.0 : 0.0;
    float sprite = vShape.w > 1.5 ? 1.0 : 0.0;
    vec4 color = vColor * mix(vec4(1.0), texel, sprite);
    float radius = min(vShape.x, min(vHalfSize.x, vHalfSize.y));
    float coverage = clamp(0.5 - RoundedBoxDistance(vLocal, vHalfSize, radius), 0.0, 1.0);
    coverage *= FillCoverage(vShape.y, clamp(vShape.z, 0.0, 1.0)) * mix(1.0, texel.r, glyph);
    fragColor = vec4(color.rgb, color.a * coverage);
}
)";

float FillCode(FillMethod fill) {
    switch (fill) {
        case FillMethod::None:
            return 0.0f;
        case FillMethod::Horizontal:
            return 1.0f;
        case FillMethod::Vertical:
            return 2.0f;
        case FillMethod::Radial:
            return 3.0f;
    }
    return 0.0f;
}

void SetAttribute(GLuint location, GLint size, std::size_t stride, std::size_t offset) {
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, static_cast<GLsizei>(stride),
                          reinterpret_cast<const void*>(offset));
}

}  // namespace

UiRenderer::UiRenderer(const std::filesystem::path& spritesDir)
    : _atlas(_fonts),
      _sprites(spritesDir),
      _program(BuildProgram("interface", kVertexShader, kFragmentShader)),
      _vao(MakeGlVertexArray()),
      _vertexBuffer(MakeGlBuffer()),
      _indexBuffer(MakeGlBuffer()),
      _white(MakeGlTexture()) {
    _screenSize = UniformLocation(_program, "uScreenSize");
    glUseProgram(_program.Id());
    glUniform1i(UniformLocation(_program, "uTexture"), 0);
    glBindVertexArray(_vao.Id());
    glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer.Id());
    SetAttribute(0, 2, sizeof(Vertex), offsetof(Vertex, position));
    SetAttribute(1, 2, sizeof(Vertex), offsetof(Vertex, uv));
    SetAttribute(2, 4, sizeof(Vertex), offsetof(Vertex, color));
    SetAttribute(3, 2, sizeof(Vertex), offsetof(Vertex, local));
    SetAttribute(4, 2, sizeof(Vertex), offsetof(Vertex, halfSize));
    SetAttribute(5, 4, sizeof(Vertex), offsetof(Vertex, shape));
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indexBuffer.Id());
    glBindVertexArray(0);
    constexpr std::array<std::uint8_t, 4> white{255, 255, 255, 255};
    glBindTexture(GL_TEXTURE_2D, _white.Id());
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
}

void UiRenderer::AddQuad(const UiQuad& quad) {
    const ScreenRect& r = quad.rect;
    if (r.width <= 0.0f || r.height <= 0.0f) {
        return;
    }
    const GLuint sprite = quad.sprite.empty() ? 0 : _sprites.Find(quad.sprite);
    Emit({{r.x, r.y},
          {r.x + r.width, r.y + r.height},
          {0.0f, 0.0f},
          {1.0f, 1.0f},
          quad.color,
          {quad.cornerRadius, FillCode(quad.fill), quad.fillAmount, sprite != 0 ? kModeSprite : kModeSolid},
          sprite,
          quad.turn});
}

void UiRenderer::AddText(const UiText& text) {
    _glyphs.clear();
    LayOutText(_atlas, text, _glyphs);
    for (const GlyphQuad& glyph : _glyphs) {
        Emit({glyph.min,
              glyph.max,
              glyph.uv0,
              glyph.uv1,
              text.color,
              {0.0f, 0.0f, 0.0f, kModeGlyph},
              glyph.texture});
    }
}

// Untextured quads join whatever batch is open; a textured one opens a new batch only when the
// open batch already uses another texture.
void UiRenderer::Emit(const Quad& quad) {
    if (_batches.empty() ||
        (quad.texture != 0 && _batches.back().texture != 0 && _batches.back().texture != quad.texture)) {
        _batches.push_back({quad.texture, _vertices.size() / 4, 0});
    }
    Batch& batch = _batches.back();
    if (batch.texture == 0) {
        batch.texture = quad.texture;
    }
    ++batch.quadCount;
    const glm::vec2 half = 0.5f * (quad.max - quad.min);
    const glm::vec4 color{quad.color.r, quad.color.g, quad.color.b, quad.color.a};
    const std::array<glm::vec2, 4> corners{quad.min, glm::vec2{quad.max.x, quad.min.y}, quad.max,
                                           glm::vec2{quad.min.x, quad.max.y}};
    const std::array<glm::vec2, 4> uvs{quad.uv0, glm::vec2{quad.uv1.x, quad.uv0.y}, quad.uv1,
                                       glm::vec2{quad.uv0.x, quad.uv1.y}};
    // Screen y points down, so a counter-clockwise turn on screen is a clockwise one in these axes.
    const float c = std::cos(quad.turn);
    const float s = std::sin(quad.turn);
    const glm::vec2 centre = quad.min + half;
    for (size_t i = 0; i < corners.size(); ++i) {
        const glm::vec2 local = corners[i] - centre;
        const glm::vec2 turned =
            quad.turn == 0.0f ? corners[i]
                              : centre + glm::vec2(c * local.x + s * local.y, -s * local.x + c * local.y);
        _vertices.push_back({turned, uvs[i], color, local, half, quad.shape});
    }
}

void UiRenderer::EnsureIndices(size_t quads) {
    if (quads <= _indexedQuads) {
        return;
    }
    _indexedQuads = std::max(quads, 2 * _indexedQuads);
    std::vector<std::uint32_t> indices;
    indices.reserve(_indexedQuads * 6);
    for (std::uint32_t quad = 0; quad < _indexedQuads; ++quad) {
        const std::uint32_t first = quad * 4;
        indices.insert(indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
    }
    glBindVertexArray(_vao.Id());
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                 indices.data(), GL_STATIC_DRAW);
}

void UiRenderer::Upload() {
    EnsureIndices(_vertices.size() / 4);
    glBindVertexArray(_vao.Id());
    glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer.Id());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_vertices.size() * sizeof(Vertex)),
                 _vertices.data(), GL_STREAM_DRAW);
}

int UiRenderer::Draw(const std::vector<UiCommand>& commands, glm::ivec2 drawableSize) {
    _vertices.clear();
    _batches.clear();
    for (const UiCommand& command : commands) {
        if (command.kind == UiCommand::Kind::Quad) {
            AddQuad(command.quad);
        } else {
            AddText(command.text);
        }
    }
    if (_vertices.empty()) {
        return 0;
    }
    Upload();
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(_program.Id());
    glUniform2f(_screenSize, static_cast<float>(drawableSize.x), static_cast<float>(drawableSize.y));
    glActiveTexture(GL_TEXTURE0);
    for (const Batch& batch : _batches) {
        glBindTexture(GL_TEXTURE_2D, batch.texture != 0 ? batch.texture : _white.Id());
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.quadCount * 6), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(batch.firstQuad * 6 * sizeof(std::uint32_t)));
    }
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    return static_cast<int>(_batches.size());
}

}  // namespace Velmora::Platform
