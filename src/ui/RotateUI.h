#pragma once

#include "platform/Component.h"

namespace Velmora::Engine {

// Turns its object about the z axis without end (rays behind a reward, a spinner).
class RotateUI : public Platform::Component {
public:
    // Authored configuration: degrees per second.
    float _speed = 1.0f;

    void Update() override;
};

}  // namespace Velmora::Engine
