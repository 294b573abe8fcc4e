#include "ui/CollectView.h"

#include <string>

#include "economy/AbbreviationMoney.h"
#include "platform/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/View.h"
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

// The back event closes the window on top of the back stack, which is this one when it was opened
// last. A window opened earlier can still be drawn over a later one (a restored golden parcel's
// window covers the offline earnings opened after it): then the back event would close the window
// beneath, so this window closes itself.
void CollectView::Hide() {
    Platform::UiSystem& ui = Platform::UiSystem::Of(GetWorld());
    if (Platform::View* window = GetComponent<Platform::View>();
        window != nullptr && window->IsOpen() && ui.TopView() != window) {
        window->Hide();
        return;
    }
    ui.Send(Platform::UiSystem::kBackEvent);
}

void CollectView::OnClickCollect() {
    OnClickCollectX1.Invoke();
    Hide();
}

void CollectView::OnClickCollectX2Button() {
    OnClickCollectX2.Invoke();
}

}  // namespace Velmora::Engine
