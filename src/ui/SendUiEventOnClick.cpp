/*
 * Subscribes to the button's click on waking, sends _eventName through the world's interface
 * system on each press, and unsubscribes on destruction; without a button it does nothing.
 */
#include "ui/SendUiEventOnClick.h"

#include "platform/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiSystem.h"

namespace Velmora::Engine {

void SendUiEventOnClick::Awake() {
    if (_button) {
        _button->OnClick.Subscribe(this, &SendUiEventOnClick::OnClick);
    }
}

void SendUiEventOnClick::OnDestroy() {
    if (_button) {
        _button->OnClick.Unsubscribe(this, &SendUiEventOnClick::OnClick);
    }
}

void SendUiEventOnClick::OnClick() {
    Platform::UiSystem::Of(GetWorld()).Send(_eventName);
}

}  // namespace Velmora::Engine
