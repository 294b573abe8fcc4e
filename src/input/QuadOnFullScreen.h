#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"

namespace Velmora::Platform {
class Camera;
}

namespace Velmora::Engine {

// Scales a flat backdrop, once when created, to the camera's whole view at `_distance`, so that no
// clear colour shows around the world.
class QuadOnFullScreen : public Platform::Component {
public:
    // Authored configuration.
    Platform::Ref<Platform::Camera> _camera;
    float _distance = 10.0f;

    void Awake() override;
};

}  // namespace Velmora::Engine
