#include "platform/ui/Button.h"

#include "platform/SceneObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"

namespace Velmora::Platform {

bool Button::IsInteractable() const {
    if (!interactable || !IsActiveAndEnabled()) {
        return false;
    }
    for (const SceneObject* node = &Owner(); node != nullptr; node = node->Parent()) {
        if (const auto* group = node->GetComponent<CanvasGroup>();
            group != nullptr && group->Enabled() && !group->interactable) {
            return false;
        }
    }
    return true;
}

void Button::Click() {
    if (IsInteractable()) {
        OnClick.Invoke();
    }
}

void Button::OnDisable() {
    SetPressed(false);
}

void Button::SetPressed(bool pressed) {
    _pressed = pressed;
    if (Graphic* target = Target()) {
        target->SetTint(pressed ? pressedTint : Color{});
    }
}

Graphic* Button::Target() const {
    if (Graphic* target = targetGraphic.Get()) {
        return target;
    }
    return Owner().GetComponent<Graphic>();
}

}  // namespace Velmora::Platform
