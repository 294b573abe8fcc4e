/*
 * Shows one of two image objects according to a toggle's value, listening to its change event from
 * Awake until OnDestroy.
 */
#include "ui/ToggleSpriteSwap.h"

#include "platform/SceneObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Toggle.h"

namespace Velmora::Engine {

void ToggleSpriteSwap::Awake() {
    if (Platform::Toggle* toggle = _targetToggle.Get()) {
        toggle->transition = false;
        toggle->OnValueChanged.Subscribe(this, &ToggleSpriteSwap::OnTargetToggleValueChanged);
    }
}

// Must name the same object and method as Awake, or the toggle would keep calling a destroyed
// component.
void ToggleSpriteSwap::OnDestroy() {
    if (Platform::Toggle* toggle = _targetToggle.Get()) {
        toggle->OnValueChanged.Unsubscribe(this, &ToggleSpriteSwap::OnTargetToggleValueChanged);
    }
}

void ToggleSpriteSwap::OnTargetToggleValueChanged(bool newValue) {
    // Either image may be unset; the other is still switched.
    if (_onSprite) {
        _onSprite->Owner().SetActive(newValue);
    }
    if (_offSprite) {
        _offSprite->Owner().SetActive(!newValue);
    }
}

}  // namespace Velmora::Engine
