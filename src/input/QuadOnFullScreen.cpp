/*
 * Sets its object's x and y scale to the size of the camera's view at the configured distance,
 * leaving z at 1.
 */
#include "input/QuadOnFullScreen.h"

#include "input/CameraViewArea.h"
#include "platform/Camera.h"
#include "platform/SceneObject.h"

namespace Velmora::Engine {

void QuadOnFullScreen::Awake() {
    if (_camera) {
        const glm::vec2 size = GetSizeAreaObservableCameraOnDistance(*_camera, _distance);
        Owner().SetLocalScale(glm::vec3(size.x, size.y, 1.0f));
    }
}

}  // namespace Velmora::Engine
