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
    // Kept until the object moves or the mesh's offset, angles or size change.
    const glm::mat4& Model() const;

private:
    struct Shape {
        glm::vec3 offset, eulerAngles, size;
        bool operator==(const Shape&) const = default;
    };

    mutable glm::mat4 _model{1.0f};
    mutable glm::mat4 _local{1.0f};
    mutable Shape _shape{};
    mutable std::uint32_t _modelVersion = 0;
    mutable bool _localValid = false;
    mutable bool _modelValid = false;
};

}  // namespace Velmora::Platform
