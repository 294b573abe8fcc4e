#pragma once

#include <cstdint>

#include <glm/glm.hpp>

#include "platform/Component.h"
#include "platform/RenderList.h"
#include "platform/SameBits.h"
#include "platform/SceneObject.h"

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
    const glm::mat4& Model() const { return ModelCurrent() ? _model : MakeModel(); }
    // Counts the models made; a copy of the model taken at one count is current while it holds.
    std::uint32_t ModelsMade() const { return _modelsMade; }

private:
    bool ModelCurrent() const {
        return _modelValid && Owner().TransformVersion() == _modelVersion &&
               SameBits(offset, _shape.offset) && SameBits(eulerAngles, _shape.eulerAngles) &&
               SameBits(size, _shape.size);
    }
    const glm::mat4& MakeModel() const;

    struct Shape {
        glm::vec3 offset, eulerAngles, size;
    };

    mutable glm::mat4 _model{1.0f};
    mutable glm::mat4 _local{1.0f};
    mutable Shape _shape{};
    mutable std::uint32_t _modelVersion = 0;
    mutable std::uint32_t _modelsMade = 0;
    mutable bool _localValid = false;
    mutable bool _modelValid = false;
};

}  // namespace Velmora::Platform
