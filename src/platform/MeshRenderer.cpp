#include "platform/MeshRenderer.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/Graphics.h"
#include "platform/World.h"

namespace Velmora::Platform {

void MeshRenderer::OnEnable() { GetWorld().GetGraphics().Add(this); }

void MeshRenderer::OnDisable() { GetWorld().GetGraphics().Remove(this); }

void MeshRenderer::OnDestroy() { GetWorld().GetGraphics().Remove(this); }

glm::mat4 MeshRenderer::Model() const {
    glm::mat4 local = glm::translate(glm::mat4(1.0f), offset) * glm::mat4_cast(QuatFromEuler(eulerAngles));
    return Owner().LocalToWorld() * glm::scale(local, size);
}

}  // namespace Velmora::Platform
