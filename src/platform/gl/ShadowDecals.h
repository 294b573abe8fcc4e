#pragma once

#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "platform/RenderList.h"
#include "platform/gl/GlObjects.h"

namespace Velmora::Platform {

// A soft dark blot under each shadow-casting mesh, lying flat at the mesh's base: a contact
// shadow that costs one instanced draw for the whole frame.
struct ShadowDecal {
    glm::vec3 centre;
    glm::vec3 axisX;  // half extents on the ground, already spread past the footprint
    glm::vec3 axisZ;
    float strength;
    float shape;  // superellipse exponent: 2 round, 4 squarish
};

std::optional<ShadowDecal> ShadowDecalOf(const MeshInstance& instance);

class ShadowDecals {
public:
    ShadowDecals();

    // Draws over the opaque scene with depth testing; returns the number of draw calls.
    int Draw(const std::vector<MeshInstance>& meshes, const glm::mat4& viewProjection);

private:
    GlProgram _program;
    GLint _viewProjection = -1;
    GlVertexArray _vao;
    GlBuffer _corners;
    GlBuffer _instances;
    std::vector<ShadowDecal> _decals;
};

}  // namespace Velmora::Platform
