#include "ui/SendUiEventOnClick.h"

#include "platform/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiSystem.h"

namespace Velmora::Engine {

void SendUiEventOnClick::Awake() {
    if (button) {
        button->OnClick.Subscribe(this, &SendUiEventOnClick::OnClick);
    }
}

void SendUiEventOnClick::OnDestroy() {
    if (button) {
        button->OnClick.Unsubscribe(this, &SendUiEventOnClick::OnClick);
    }
}

void SendUiEventOnClick::OnClick() {
    Platform::UiSystem::Of(GetWorld()).Send(eventName);
}

}  // namespace Velmora::Engine
