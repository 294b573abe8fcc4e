#pragma once

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Ref.h"
#include "platform/RenderList.h"

namespace Velmora::Platform {

class Graphic;

// Raises OnClick when the pointer is released over the button it was pressed on. Presses reach it
// through its object's graphics or its children's (the topmost raycast target under the pointer
// belongs to the nearest button above it). While pressed, the target graphic (the object's own
// graphic when none is set) is tinted.
class Button : public Component {
public:
    bool interactable = true;
    Color pressedTint{0.78f, 0.78f, 0.78f, 1.0f};
    Ref<Graphic> targetGraphic;

    Event<> OnClick;

    // Its own flag, enabled and active, and every canvas group above it lets it interact.
    bool IsInteractable() const;
    bool IsPressed() const { return _pressed; }
    // Raises OnClick when interactable, as a release over the button does.
    void Click();

    void OnDisable() override;

private:
    friend class UiSystem;
    void SetPressed(bool pressed);
    Graphic* Target() const;

    bool _pressed = false;
};

}  // namespace Velmora::Platform
