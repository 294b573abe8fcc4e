/*
 * Shows one office upgrade row, filling its texts from patterns taken in Awake and passing button
 * presses on through OnClick. State requests wait in _nextState until Update moves them into
 * _state and plays the animation named by ToString.
 */
#include "ui/ItemInOfficeView.h"

#include "economy/AbbreviationMoney.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"

namespace Velmora::Engine {

std::string ToString(ItemInOfficeViewState state) {
    switch (state) {
        case ItemInOfficeViewState::Locked:
            return "Locked";
        case ItemInOfficeViewState::Available:
            return "Available";
    }
    return std::to_string(static_cast<int>(state));
}

void ItemInOfficeView::Awake() {
    _profitTextForReplace.Take(*_profitText);
    _priceTextForReplace.Take(*_priceText);
    if (_uiButton) {
        _uiButton->OnClick.Subscribe(this, &ItemInOfficeView::OnClickButton);
    }
}

void ItemInOfficeView::OnDestroy() {
    if (_uiButton) {
        _uiButton->OnClick.Unsubscribe(this, &ItemInOfficeView::OnClickButton);
    }
}

// Plays the current state even when it has not changed, since Update plays only on a change.
void ItemInOfficeView::OnEnable() {
    Play(_state);
}

// Only the last request before this call counts: Locked to Available and back to Locked between
// two updates leaves both fields equal and plays nothing.
void ItemInOfficeView::Update() {
    if (_state != _nextState) {
        _state = _nextState;
        Play(_state);
    }
}

void ItemInOfficeView::Play(ItemInOfficeViewState state) {
    if (Platform::Animator* animator = _animator.Get()) {
        animator->Play(ToString(state));
    }
}

void ItemInOfficeView::SetProfit(const IntPair& values) {
    _profitTextForReplace.Fill(*_profitText, {std::to_string(values[0]), std::to_string(values[1])});
}

void ItemInOfficeView::SetPrice(Money value) {
    _priceTextForReplace.Fill(*_priceText, {AbbreviationMoney::ConvertToKMT(value)});
}

void ItemInOfficeView::OnClickButton() {
    OnClick.Invoke();
}

}  // namespace Velmora::Engine
