#pragma once

#include <string>

#include "economy/Money.h"
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Ref.h"
#include "ui/ChangeLocationItemState.h"
#include "ui/TextForReplace.h"

namespace Velmora::Platform {
class Animator;
class Button;
class Text;
}  // namespace Velmora::Platform

namespace Velmora::Engine {

// One entry of the location-change window: the location's name, the level it needs, its income
// per minute and a look per state. It only shows and reports presses; the window decides.
class ChangeLocationViewItem : public Platform::Component {
public:
    // Authored configuration.
    Platform::Ref<Platform::Animator> _animator;  // states "Locked", "Available", "Selected"
    Platform::Ref<Platform::Text> _nameText;
    Platform::Ref<Platform::Text> _levelText;                // pattern with "{1}"
    Platform::Ref<Platform::Text> _profitCoinsInMinuteText;  // pattern with "{1}"
    Platform::Ref<Platform::Button> _uiButton;
    ChangeLocationItemState _state = ChangeLocationItemState::Locked;

    Platform::Event<> OnClick;

    ChangeLocationItemState State() const { return _state; }
    void SetName(const std::string& name);
    void SetLevel(int level);
    void SetProfit(Money profitCoinsInMinute);
    // Plays the state's animation when the state changes.
    void SetState(ChangeLocationItemState value);

    void Awake() override;
    void OnDestroy() override;

private:
    void OnClickButton();

    TextForReplace _levelTextForReplace;
    TextForReplace _profitCoinsInMinuteTextForReplace;
};

}  // namespace Velmora::Engine
