#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/Ref.h"

namespace Velmora::Platform {
class Animator;
}

namespace Velmora::Engine {

// A small effect that plays one animator state once and then removes its object (the burst at the
// coin counter when a coin arrives).
class OneShotAnimation : public Platform::Component {
public:
    // Authored configuration.
    Platform::Ref<Platform::Animator> _animator;
    std::string _state = "Play";

    void Start() override;
};

}  // namespace Velmora::Engine
