#pragma once

#include <memory>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"

namespace Velmora::Platform {
class Template;
}

namespace Velmora::Engine {

// A marker where the player presses the scene (never on the interface): a copy of _template (an
// interface rectangle) under _parent at the pointer, its animator's "Touch" state played over _durationTouch
// seconds, and gone after that. Sits on a rectangle that covers the screen.
class TouchControllerView : public Platform::Component {
public:
    static constexpr const char* kTouchState = "Touch";

    // Authored configuration.
    std::shared_ptr<const Platform::Template> _template;
    Platform::Ref<Platform::SceneObject> _parent;
    float _durationTouch = 1.0f;

    void Click();

    void Update() override;
};

}  // namespace Velmora::Engine
