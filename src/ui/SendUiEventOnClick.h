#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/Ref.h"

namespace Velmora::Platform {
class Button;
}

namespace Velmora::Engine {

// Sends a named interface event when a button is pressed (a window's close button sends
// "General - Back").
class SendUiEventOnClick : public Platform::Component {
public:
    // Authored configuration.
    Platform::Ref<Platform::Button> _button;
    std::string _eventName;

    void Awake() override;
    void OnDestroy() override;

private:
    void OnClick();
};

}  // namespace Velmora::Engine
