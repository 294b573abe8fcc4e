#pragma once

#include <string>

#include "economy/BalanceManager.h"
#include "economy/Money.h"
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Ref.h"
#include "ui/TextForReplace.h"

namespace Velmora::Platform {
class Animator;
class Button;
class Text;
}  // namespace Velmora::Platform

namespace Velmora::Engine {

enum class ItemInOfficeViewState { Locked = 0, Available = 1 };

std::string ToString(ItemInOfficeViewState state);

// A row of the office window: one of the office's own upgrades, with its effect now and next, its
// price and a look for unaffordable (Locked) and affordable (Available). A requested state shows
// from the next frame, and its animation plays only when the state changes.
class ItemInOfficeView : public Platform::Component {
public:
    // Authored configuration.
    Platform::Ref<Platform::Text> _profitText;  // "{1}" now, "{2}" at the next level
    Platform::Ref<Platform::Text> _priceText;   // "{1}" the price
    Platform::Ref<Platform::Button> _uiButton;
    Platform::Ref<Platform::Animator> _animator;
    ItemInOfficeViewState _state = ItemInOfficeViewState::Locked;
    ItemInOfficeViewState _nextState = ItemInOfficeViewState::Locked;

    Platform::Event<> OnClick;

    ItemInOfficeViewState State() const { return _state; }
    void SetState(ItemInOfficeViewState value) { _nextState = value; }
    void SetProfit(const IntPair& values);
    void SetPrice(Money value);

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnClickButton();
    void Play(ItemInOfficeViewState state);

    TextForReplace _profitTextForReplace;
    TextForReplace _priceTextForReplace;
};

}  // namespace Velmora::Engine
