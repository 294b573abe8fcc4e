#pragma once

#include <glm/glm.hpp>

#include "platform/Component.h"
#include "platform/RenderList.h"

namespace Velmora::Platform {

struct Material {
    Color color;
    Color emission{0.0f, 0.0f, 0.0f, 0.0f};
};

// Draws one primitive mesh with the object's transform; the mesh has its own local offset,
// rotation and size so that one object can carry a shaped part without extra children.
class MeshRenderer : public Component {
public:
    MeshKind mesh = MeshKind::Box;
    Material material;
    glm::vec3 offset{0.0f};
    glm::vec3 eulerAngles{0.0f};
    glm::vec3 size{1.0f};
    bool castsShadow = true;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    void SetMaterial(const Material& value) { material = value; }
    glm::mat4 Model() const;
};

}  // namespace Velmora::Platform
