#pragma once

#include <glm/glm.hpp>

namespace Velmora::Platform {
class Camera;
}

namespace Velmora {

// The width and height of what `camera` sees at `distance` along its corner rays, measured along
// the world x and y axes (not the screen's): the points `distance` along the rays through two
// opposite viewport corners, and their absolute differences in x and y.
glm::vec2 GetSizeAreaObservableCameraOnDistance(const Platform::Camera& camera, float distance);

}  // namespace Velmora
