#include "ui/CollectView.h"

#include <string>

#include "economy/AbbreviationMoney.h"
#include "platform/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"

namespace Velmora::Engine {

void CollectView::Awake() {
    if (_coinsText) {
        _coinsTextForReplace.Take(*_coinsText);
    }
    if (_collectUIButton) {
        _collectUIButton->OnClick.Subscribe(this, &CollectView::OnClickCollect);
    }
}

void CollectView::OnDestroy() {
    if (_collectUIButton) {
        _collectUIButton->OnClick.Unsubscribe(this, &CollectView::OnClickCollect);
    }
}

void CollectView::Update() {
    if (_prevState != _state) {
        _prevState = _state;
    }
}

void CollectView::SetData(Money coins) {
    SetCoins(coins);
}

void CollectView::SetCoins(Money coins) {
    _coinsTextForReplace.Fill(*_coinsText, {AbbreviationMoney::ConvertToKMT(coins)});
}

void CollectView::Hide() {
    Platform::UiSystem::Of(GetWorld()).Send(Platform::UiSystem::kBackEvent);
}

void CollectView::OnClickCollect() {
    OnClickCollectX1.Invoke();
    Hide();
}

}  // namespace Velmora::Engine
