#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"

namespace Velmora::Platform {
class RectTransform;
}

namespace Velmora::Engine {

// Fits its own element to the screen's safe area (clear of a notch and rounded corners) on its
// first frame; with `top` or `bottom` off that edge reaches the screen's edge instead.
class SetCanvasBounds : public Platform::Component {
public:
    // Authored configuration.
    bool top = true;
    bool bottom = true;

    void Start() override;

private:
    Platform::Ref<Platform::RectTransform> myRectTransform;
};

}  // namespace Velmora::Engine
