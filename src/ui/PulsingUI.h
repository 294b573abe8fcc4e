#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"

namespace Velmora::Platform {
class RectTransform;
}

namespace Velmora::Engine {

// Pulses an interface element's scale between _min and _max at _speed scale units per second.
// It turns as soon as the scale is within one second of movement of a bound.
class PulsingUI : public Platform::Component {
public:
    // Authored configuration.
    Platform::Ref<Platform::RectTransform> _rt;
    float _min = 0.9f;
    float _max = 1.1f;
    float _speed = 0.2f;
    bool _direction = false;  // true: shrinking

    void Update() override;
};

}  // namespace Velmora::Engine
