/*
 * Shows the wallet's balance as abbreviated text and spawns the arrival effect at the coin icon.
 * Inject finds the wallet, ReInjectInstaller subscribes to its changes, and each change or
 * UpdateUI call redraws the text from the wallet itself. Awake has to take the text's pattern
 * before the first redraw.
 */
#include "ui/CoinsView.h"

#include "economy/AbbreviationMoney.h"
#include "economy/BusinessOwner.h"
#include "platform/Container.h"
#include "platform/Resources.h"
#include "platform/World.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/UiPlacement.h"

namespace Velmora::Engine {

void CoinsView::Inject(Platform::Container& container) {
    _businessOwner = container.TryResolve<BusinessOwner>();
}

void CoinsView::Awake() {
    if (_coinsText) {
        _coinsTextForReplace.Take(*_coinsText);
    }
}

void CoinsView::OnDestroy() {
    // The wallet may be gone before the view, hence the test before unsubscribing.
    if (BusinessOwner* owner = _businessOwner.Get()) {
        owner->OnChangedCoins.Unsubscribe(this, &CoinsView::OnChangedCoins);
    }
}

void CoinsView::InstallBindings(Platform::Container& container) {
    (void)container;
}

void CoinsView::ReInjectInstaller(Platform::Container& container) {
    (void)container;
    // Needs Inject to have run first; with no wallet found, nothing is subscribed.
    if (BusinessOwner* owner = _businessOwner.Get()) {
        owner->OnChangedCoins.Subscribe(this, &CoinsView::OnChangedCoins);
    }
}

void CoinsView::UpdateUI() {
    UpdateCoinsText();
}

void CoinsView::OnChangedCoins(Money coins) {
    (void)coins;
    UpdateCoinsText();
}

void CoinsView::UpdateCoinsText() {
    if (_businessOwner && _coinsText) {
        _coinsTextForReplace.Fill(*_coinsText, {AbbreviationMoney::ConvertToKMT(_businessOwner->Coins())});
    }
}

void CoinsView::RunAddedCoinEffect() {
    if (!_addedCoinEffectTemplate || !_iconRt) {
        return;
    }
    Platform::SceneObject& effect =
        GetWorld().GetResources().Instantiate(*_addedCoinEffectTemplate, &_iconRt->Owner());
    // The effect is a child of the icon and is then put at the icon's canvas position; one without
    // a rectangle stays where it was created.
    if (auto* rect = effect.GetComponent<Platform::RectTransform>()) {
        SetCanvasPosition(*rect, CanvasPosition(*_iconRt));
    }
}

}  // namespace Velmora::Engine
