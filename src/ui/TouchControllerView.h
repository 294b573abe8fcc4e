#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"

namespace Velmora::Platform {
class RectTransform;
}

namespace Velmora::Engine {

// A marker where the player presses the scene (never on the interface): a copy of _template under
// _parent at the pointer, its animator's "Touch" state played over _durationTouch seconds, and
// gone after that. Sits on a rectangle that covers the screen.
class TouchControllerView : public Platform::Component {
public:
    static constexpr const char* kTouchState = "Touch";

    // Authored configuration.
    Platform::Ref<Platform::RectTransform> _template;
    Platform::Ref<Platform::SceneObject> _parent;
    float _durationTouch = 1.0f;

    void Click();

    void Update() override;
};

}  // namespace Velmora::Engine
