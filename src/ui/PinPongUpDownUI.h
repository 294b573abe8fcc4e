#pragma once

#include <glm/glm.hpp>

#include "platform/Component.h"
#include "platform/Ref.h"

namespace Velmora::Platform {
class RectTransform;
}

namespace Velmora::Engine {

// Bobs an interface element up and down between _min and _max (offsets from where it started),
// at _speed units per second; it turns once it has passed a bound, clamped to it.
class PinPongUpDownUI : public Platform::Component {
public:
    // Authored configuration.
    Platform::Ref<Platform::RectTransform> _rt;
    float _min = -10.0f;
    float _max = 10.0f;
    float _speed = 20.0f;
    bool _direction = false;  // true: moving down

    void Start() override;
    void Update() override;

private:
    glm::vec2 _startPosition{0.0f};
};

}  // namespace Velmora::Engine
