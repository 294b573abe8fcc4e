/*
 * Fills the texts of one location entry, plays its state animation and passes button presses on
 * through OnClick. Awake takes the authored level and profit texts as patterns, so it has to come
 * before the setters that fill them. A widget left unassigned is skipped.
 */
#include "ui/ChangeLocationViewItem.h"

#include "economy/AbbreviationMoney.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace Velmora::Engine {

// SetState hands these strings to the animator, so they must match its state names. A value
// outside the enum gives its number as text, 7 becoming "7".
std::string ToString(ChangeLocationItemState state) {
    switch (state) {
        case ChangeLocationItemState::Locked:
            return "Locked";
        case ChangeLocationItemState::Available:
            return "Available";
        case ChangeLocationItemState::Selected:
            return "Selected";
    }
    return std::to_string(static_cast<int>(state));
}

void ChangeLocationViewItem::Awake() {
    if (_levelText) {
        _levelTextForReplace.Take(*_levelText);
    }
    if (_profitCoinsInMinuteText) {
        _profitCoinsInMinuteTextForReplace.Take(*_profitCoinsInMinuteText);
    }
    if (_uiButton) {
        _uiButton->OnClick.Subscribe(this, &ChangeLocationViewItem::OnClickButton);
    }
}

void ChangeLocationViewItem::OnDestroy() {
    if (_uiButton) {
        _uiButton->OnClick.Unsubscribe(this, &ChangeLocationViewItem::OnClickButton);
    }
}

void ChangeLocationViewItem::SetName(const std::string& name) {
    if (_nameText) {
        _nameText->text = name;
    }
}

void ChangeLocationViewItem::SetLevel(int level) {
    if (_levelText) {
        _levelTextForReplace.Fill(*_levelText, {std::to_string(level)});
    }
}

void ChangeLocationViewItem::SetProfit(Money profitCoinsInMinute) {
    if (_profitCoinsInMinuteText) {
        _profitCoinsInMinuteTextForReplace.Fill(*_profitCoinsInMinuteText,
                                                {AbbreviationMoney::ConvertToKMT(profitCoinsInMinute)});
    }
}

void ChangeLocationViewItem::SetState(ChangeLocationItemState value) {
    // The field starts as Locked, so a first SetState(Locked) plays nothing and the entry keeps
    // the look it has.
    if (value != _state && _animator) {
        _animator->Play(ToString(value));
    }
    // Stored even without an animator, because the window reads it to refuse locked presses.
    _state = value;
}

void ChangeLocationViewItem::OnClickButton() {
    OnClick.Invoke();
}

}  // namespace Velmora::Engine
