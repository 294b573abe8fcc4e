/*
 * Keeps an on/off value, flips it when the Button on the same object is clicked, and shows or
 * hides the graphic before listeners hear of the change.
 */
#include "platform/ui/Toggle.h"

#include "platform/SceneObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Graphic.h"

namespace Velmora::Platform {

void Toggle::SetIsOn(bool on) {
    // Setting the current value again raises no event, so a listener may safely write back the
    // value it was given.
    if (on == _isOn) {
        return;
    }
    SetIsOnWithoutNotify(on);
    OnValueChanged.Invoke(on);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    _isOn = on;
    ShowTransition();
}

void Toggle::Awake() {
    if (auto* button = GetComponent<Button>()) {
        button->OnClick.Subscribe(this, &Toggle::OnClick);
    }
    ShowTransition();
}

void Toggle::OnDestroy() {
    if (auto* button = GetComponent<Button>()) {
        // Must name the same pair as in Awake, or the button would keep a handler into a destroyed
        // toggle.
        button->OnClick.Unsubscribe(this, &Toggle::OnClick);
    }
}

void Toggle::OnClick() {
    SetIsOn(!_isOn);
}

void Toggle::ShowTransition() const {
    if (Graphic* shown = graphic.Get(); shown != nullptr && transition) {
        shown->Owner().SetActive(_isOn);
    }
}

}  // namespace Velmora::Platform
