/*
 * Measures a camera's view by comparing two points at equal distances along the rays through
 * opposite viewport corners.
 */
#include "input/CameraViewArea.h"

#include "platform/Camera.h"
#include "platform/World.h"

namespace Velmora {

glm::vec2 GetSizeAreaObservableCameraOnDistance(const Platform::Camera& camera, float distance) {
    const glm::ivec2 screen = camera.Owner().GetWorld().Backend().ScreenSize();
    const float aspect = static_cast<float>(screen.x) / static_cast<float>(screen.y);
    const Platform::Ray first = camera.ViewportPointToRay(glm::vec2(0.0f, 0.0f), aspect);
    const Platform::Ray second = camera.ViewportPointToRay(glm::vec2(1.0f, 1.0f), aspect);
    const glm::vec3 a = first.origin + first.direction * distance;
    const glm::vec3 b = second.origin + second.direction * distance;
    // The absolute value makes the order of the corners irrelevant, and z is dropped: (-3, 5, 2)
    // and (3, -5, 9) give (6, 10).
    return glm::abs(glm::vec2(a.x - b.x, a.y - b.y));
}

}  // namespace Velmora
