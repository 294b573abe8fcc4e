/*
 * Shows an amount of coins and turns two buttons' presses into events. Update polls the
 * advertisement controller and toggles the x2 button only when readiness changes. Awake takes the
 * text pattern, so it has to run before SetData fills in an amount.
 */
#include "ui/CollectView.h"

#include <string>

#include "economy/AbbreviationMoney.h"
#include "platform/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "ui/AdsController.h"

namespace Velmora::Engine {

void CollectView::Awake() {
    if (_coinsText) {
        _coinsTextForReplace.Take(*_coinsText);
    }
    if (_collectUIButton) {
        _collectUIButton->OnClick.Subscribe(this, &CollectView::OnClickCollect);
    }
    if (_collectX2UIButton) {
        _collectX2UIButton->OnClick.Subscribe(this, &CollectView::OnClickCollectX2Button);
        _collectX2UIButton->Owner().SetActive(false);
        // Both fields match the button just hidden. Left at their initial Available, an
        // advertisement already ready at the first Update would look like no change, and the
        // button would stay hidden.
        _state = _prevState = CollectViewButtonCollectX2State::Locked;
    }
}

void CollectView::OnDestroy() {
    if (_collectUIButton) {
        _collectUIButton->OnClick.Unsubscribe(this, &CollectView::OnClickCollect);
    }
    if (_collectX2UIButton) {
        _collectX2UIButton->OnClick.Unsubscribe(this, &CollectView::OnClickCollectX2Button);
    }
}

void CollectView::Update() {
    if (!_collectX2UIButton) {
        return;
    }
    const AdsController* ads = AdsController::Instance(GetWorld());
    // A missing controller counts as no advertisement ready.
    _state = ads != nullptr && ads->IsRewardedReady() ? CollectViewButtonCollectX2State::Available
                                                      : CollectViewButtonCollectX2State::Locked;
    if (_prevState != _state) {
        _prevState = _state;
        _collectX2UIButton->Owner().SetActive(_state == CollectViewButtonCollectX2State::Available);
    }
}

void CollectView::SetData(Money coins) {
    SetCoins(coins);
}

void CollectView::SetCoins(Money coins) {
    _coinsTextForReplace.Fill(*_coinsText, {AbbreviationMoney::ConvertToKMT(coins)});
}

void CollectView::Hide() {
    // The back event names no window, so this view has to be the one on top when it is sent.
    Platform::UiSystem::Of(GetWorld()).Send(Platform::UiSystem::kBackEvent);
}

void CollectView::OnClickCollect() {
    OnClickCollectX1.Invoke();
    Hide();
}

void CollectView::OnClickCollectX2Button() {
    OnClickCollectX2.Invoke();
}

}  // namespace Velmora::Engine
