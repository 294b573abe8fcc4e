/*
 * Registers the renderer with the world's graphics while it is enabled and builds its model matrix
 * on demand. The local shape matrix is cached apart from the full product, so an object that only
 * moves costs one multiplication.
 */
#include "platform/MeshRenderer.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/Graphics.h"
#include "platform/MatrixProducts.h"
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

const glm::mat4& MeshRenderer::MakeModel() const {
    if (!_localValid || !SameBits(offset, _shape.offset) || !SameBits(eulerAngles, _shape.eulerAngles) ||
        !SameBits(size, _shape.size)) {
        const glm::mat4 local =
            glm::translate(glm::mat4(1.0f), offset) * glm::mat4_cast(QuatFromEuler(eulerAngles));
        // A vertex is scaled first, then rotated, then moved, so size does not stretch offset.
        _local = glm::scale(local, size);
        _shape = Shape{offset, eulerAngles, size};
        _localValid = true;
    }
    _model = Multiply(Owner().LocalToWorld(), _local);
    _modelVersion = Owner().TransformVersion();
    _modelValid = true;
    ++_modelsMade;
    return _model;
}

}  // namespace Velmora::Platform
