#include "platform/MeshRenderer.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/Graphics.h"
#include "platform/World.h"

namespace Velmora::Platform {

void MeshRenderer::OnEnable() {
    GetWorld().GetGraphics().Add(this);
}

void MeshRenderer::OnDisable() {
    GetWorld().GetGraphics().Remove(this);
}

void MeshRenderer::OnDestroy() {
    GetWorld().GetGraphics().Remove(this);
}

const glm::mat4& MeshRenderer::Model() const {
    const Shape shape{offset, eulerAngles, size};
    if (!_localValid || !(shape == _shape)) {
        const glm::mat4 local =
            glm::translate(glm::mat4(1.0f), offset) * glm::mat4_cast(QuatFromEuler(eulerAngles));
        _local = glm::scale(local, size);
        _shape = shape;
        _localValid = true;
        _modelValid = false;
    }
    const std::uint32_t version = Owner().TransformVersion();
    if (!_modelValid || version != _modelVersion) {
        _model = Owner().LocalToWorld() * _local;
        _modelVersion = version;
        _modelValid = true;
    }
    return _model;
}

}  // namespace Velmora::Platform
