/*
 * Turns shadow-casting meshes into flat, blended quads and draws them with a single instanced
 * call. ShadowDecalOf reduces a model matrix to a centre and two ground axes; Draw gathers the
 * results in a reused vector, uploads them and lets the vertex shader stretch one shared quad
 * along those axes. The constructor records the attribute layout in the vertex array, so Draw only
 * refills the instance buffer. Depth testing is left as the caller set it, so the opaque scene
 * must already be in the depth buffer.
 */
#include "platform/gl/ShadowDecals.h"

#include <array>
#include <cmath>
#include <cstddef>

#include <glm/gtc/type_ptr.hpp>

#include "platform/gl/Shaders.h"

namespace Velmora::Platform {
namespace {

constexpr float kSpread = 1.6f;
constexpr float kStrength = 0.5f;
constexpr float kLift = 0.004f;  // keeps the blot just above the surface it lies on

constexpr std::string_view kVertexShader = R"(
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec3 aCentre;
layout(location = 2) in vec3 aAxisX;
layout(location = 3) in vec3 aAxisZ;
layout(location = 4) in vec2 aLook;
uniform mat4 uViewProjection;
out vec2 vLocal;
flat out vec2 vLook;
void main() {
    vLocal = aCorner;
    vLook = aLook;
    vec3 world = aCentre + aAxisX * aCorner.x + aAxisZ * aCorner.y;
    gl_Position = uViewProjection * vec4(world, 1.0);
}
)";

// Opacity falls to zero where the summed powers of the local coordinates reach 1, inside the
// quad's corners. With a spread of 1.6 the footprint edge sits at 1 / 1.6 = 0.625: a round blot
// has 0.39 there and keeps about 80% of its strength, a squarish one 0.15 and nearly all of it.
constexpr std::string_view kFragmentShader = R"(
in vec2 vLocal;
flat in vec2 vLook;
layout(location = 0) out vec4 fragColor;
void main() {
    vec2 p = vLocal * vLocal;
    p = vLook.y > 3.0 ? p * p : p;
    float alpha = vLook.x * (1.0 - smoothstep(0.15, 1.0, p.x + p.y));
    fragColor = vec4(0.08, 0.09, 0.16, alpha);
}
)";

glm::vec3 Flat(glm::vec4 axis) {
    return {axis.x, 0.0f, axis.z};
}

float ShapeOf(MeshKind kind) {
    switch (kind) {
        case MeshKind::Cylinder:
        case MeshKind::Cone:
        case MeshKind::Sphere:
            return 2.0f;
        default:
            return 4.0f;
    }
}

void SetInstanceAttribute(GLuint location, GLint size, std::size_t offset) {
    glEnableVertexAttribArray(location);
    // The pointer call captures whichever buffer is bound to GL_ARRAY_BUFFER, so the instance
    // buffer must be bound first.
    glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, sizeof(ShadowDecal),
                          reinterpret_cast<const void*>(offset));
    glVertexAttribDivisor(location, 1);
}

}  // namespace

std::optional<ShadowDecal> ShadowDecalOf(const MeshInstance& instance) {
    if (!instance.castsShadow || instance.mesh == MeshKind::Plane) {
        return std::nullopt;
    }
    const glm::mat4& m = instance.model;
    const glm::vec3 axisX = 0.5f * kSpread * Flat(m[0]);
    const glm::vec3 axisZ = 0.5f * kSpread * Flat(m[2]);
    // Squared lengths: an axis shorter than 0.0001 on the ground, from a zero scale or an upright
    // axis, would give a degenerate quad.
    if (glm::dot(axisX, axisX) < 1e-8f || glm::dot(axisZ, axisZ) < 1e-8f) {
        return std::nullopt;
    }
    // Half the world height of a unit box under this matrix, rotation included. A box scaled to
    // height 2 and centred at y = 1 gives 1, so the blot lies at 0.004.
    const float halfHeight = 0.5f * (std::abs(m[0].y) + std::abs(m[1].y) + std::abs(m[2].y));
    const glm::vec3 centre{m[3].x, m[3].y - halfHeight + kLift, m[3].z};
    return ShadowDecal{centre, axisX, axisZ, kStrength, ShapeOf(instance.mesh)};
}

ShadowDecals::ShadowDecals()
    : _program(BuildProgram("shadow decal", kVertexShader, kFragmentShader)),
      _vao(MakeGlVertexArray()),
      _corners(MakeGlBuffer()),
      _instances(MakeGlBuffer()) {
    _viewProjection = UniformLocation(_program, "uViewProjection");
    constexpr std::array<float, 8> corners{-1, -1, 1, -1, -1, 1, 1, 1};
    glBindVertexArray(_vao.Id());
    glBindBuffer(GL_ARRAY_BUFFER, _corners.Id());
    glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners.data(), GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
    glBindBuffer(GL_ARRAY_BUFFER, _instances.Id());
    SetInstanceAttribute(1, 3, offsetof(ShadowDecal, centre));
    SetInstanceAttribute(2, 3, offsetof(ShadowDecal, axisX));
    SetInstanceAttribute(3, 3, offsetof(ShadowDecal, axisZ));
    // Two floats from strength onwards also read shape, so those fields must stay adjacent and in
    // this order.
    SetInstanceAttribute(4, 2, offsetof(ShadowDecal, strength));
    glBindVertexArray(0);
}

int ShadowDecals::Draw(const std::vector<MeshInstance>& meshes, const glm::mat4& viewProjection) {
    _decals.clear();
    for (const MeshInstance& instance : meshes) {
        if (auto decal = ShadowDecalOf(instance)) {
            _decals.push_back(*decal);
        }
    }
    if (_decals.empty()) {
        return 0;
    }
    glBindBuffer(GL_ARRAY_BUFFER, _instances.Id());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(_decals.size() * sizeof(ShadowDecal)),
                 _decals.data(), GL_STREAM_DRAW);
    glUseProgram(_program.Id());
    glUniformMatrix4fv(_viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
    glEnable(GL_BLEND);
    // Colour blends by alpha while the target's own alpha stays untouched.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    // Overlapping blots must not hide one another, so depth is tested but not written.
    glDepthMask(GL_FALSE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Negative offsets pull the quads towards the viewer, which prevents flicker against the
    // ground.
    glPolygonOffset(-1.0f, -4.0f);
    glBindVertexArray(_vao.Id());
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(_decals.size()));
    glBindVertexArray(0);
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    return 1;
}

}  // namespace Velmora::Platform
