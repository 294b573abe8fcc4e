#pragma once

#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "platform/RenderList.h"

namespace Velmora::Platform {

struct MeshVertex {
    glm::vec3 position;
    glm::vec3 normal;
};

struct MeshData {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint16_t> indices;  // triangles
};

// The primitive meshes, unit-sized and centred on the origin. The wedge is a roof-shaped prism:
// a triangle in XY with its ridge at the top, extruded along Z.
MeshData BuildMesh(MeshKind kind);

}  // namespace Velmora::Platform
