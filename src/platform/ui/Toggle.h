#pragma once

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Ref.h"

namespace Velmora::Platform {

class Graphic;

// An on/off switch: a click of the Button on its object flips it. Its own visual transition
// shows `graphic` (the check mark or knob) only while on; a component that draws the two states
// itself sets `transition` off.
class Toggle : public Component {
public:
    Ref<Graphic> graphic;
    bool transition = true;

    // Raised with the new value whenever it changes.
    Event<bool> OnValueChanged;

    bool IsOn() const { return _isOn; }
    void SetIsOn(bool on);
    // Sets the value as a restored setting does: no notification.
    void SetIsOnWithoutNotify(bool on);

    void Awake() override;
    void OnDestroy() override;

private:
    void OnClick();
    void ShowTransition() const;

    bool _isOn = false;
};

}  // namespace Velmora::Platform
