/*
 * Shows one office's three upgrades with their prices and sells them on a tap. Init listens for
 * the office to show and for balance changes; OnShowOfficeView stores the office, fills the title,
 * sends the show event and then raises OnShown. UpdateUI fills the rows from the stored office and
 * the wallet, and it runs when the window is enabled, when the coins change and after a purchase
 * attempt. The three click handlers differ only in the upgrade kind they hand to Buy. Until an
 * office has been set, the rows are left alone.
 */
#include "ui/OfficeView.h"

#include "catalogs/OfficeType.h"
#include "catalogs/PostSubjectType.h"
#include "core/IVibrationManager.h"
#include "economy/BalanceManager.h"
#include "economy/BusinessOwner.h"
#include "offices/Office.h"
#include "offices/OfficesManager.h"
#include "platform/Container.h"
#include "platform/World.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "ui/ItemInOfficeView.h"

namespace Velmora::Engine {

void OfficeView::Inject(Platform::Container& container) {
    _vibrationManager = container.TryResolve<Core::IVibrationManager>();
    _balanceManager = container.TryResolve<BalanceManager>();
    _officesManager = container.TryResolve<OfficesManager>();
    _businessOwner = container.TryResolve<BusinessOwner>();
    _upgrades = container.TryResolve<Upgrades>();
}

// Uses the services that Inject resolved; one that is missing is skipped, and Unsubscribe mirrors
// the same two events.
void OfficeView::Init() {
    if (OfficesManager* manager = _officesManager.Get()) {
        manager->OnShowOfficeView.Subscribe(this, &OfficeView::OnShowOfficeView);
    }
    if (BusinessOwner* owner = _businessOwner.Get()) {
        owner->OnChangedCoins.Subscribe(this, &OfficeView::OnChangedCoins);
    }
}

void OfficeView::Unsubscribe() {
    if (OfficesManager* manager = _officesManager.Get()) {
        manager->OnShowOfficeView.Unsubscribe(this, &OfficeView::OnShowOfficeView);
    }
    if (BusinessOwner* owner = _businessOwner.Get()) {
        owner->OnChangedCoins.Unsubscribe(this, &OfficeView::OnChangedCoins);
    }
}

void OfficeView::Awake() {
    _titleTextForReplace.Take(*_titleText);
    _maxStock->OnClick.Subscribe(this, &OfficeView::OnClickMaxStock);
    _truckCapacity->OnClick.Subscribe(this, &OfficeView::OnClickTruckCapacity);
    _truckSpeed->OnClick.Subscribe(this, &OfficeView::OnClickTruckSpeed);
}

void OfficeView::OnEnable() {
    Vibro();
    if (_office) {
        UpdateUI();
    }
}

void OfficeView::OnDestroy() {
    Unsubscribe();
}

void OfficeView::OnShowOfficeView(Engine::Office& office) {
    // The office is set before the event goes out, so a window enabled by it draws the new office
    // in OnEnable, not the previous one.
    SetOffice(office);
    Platform::UiSystem::Of(GetWorld()).Send(kShowEvent);
    OnShown.Invoke();
}

void OfficeView::SetOffice(Engine::Office& office) {
    _office = &office;
    const Velmora::OfficeType* officeType = office.OfficeType();
    // An office without a type keeps the title as it was; a type without a parcel kind gets its id
    // and an empty name.
    if (officeType != nullptr) {
        const Velmora::PostSubjectType* parcel = officeType->PostSubjectType();
        SetTitleWindow(officeType->ID(), parcel != nullptr ? parcel->Name() : std::string());
    }
}

void OfficeView::SetTitleWindow(int officeTypeId, const std::string& title) {
    _titleTextForReplace.Fill(*_titleText, {std::to_string(officeTypeId), title});
}

void OfficeView::UpdateUI() {
    Engine::Office* office = _office.Get();
    if (office == nullptr) {
        return;
    }
    _maxStock->SetProfit(office->GetProfitOfficeMaxStock());
    _maxStock->SetPrice(office->GetPriceMaxStock());
    _truckCapacity->SetProfit(office->GetProfitOfficeTruckCapacity());
    _truckCapacity->SetPrice(office->GetPriceTruckCapacity());
    _truckSpeed->SetProfit(office->GetProfitOfficeTruckSpeed());
    _truckSpeed->SetPrice(office->GetPriceTruckSpeed());
    // Without a wallet the balance counts as 0, so a row with a price above 0 is Locked.
    const Money coins = _businessOwner ? _businessOwner->Coins() : 0;
    // The balance is captured once for all three rows. With 500 coins, a price of 500 is Available
    // and 501 is Locked.
    const auto stateFor = [coins](Money price) {
        return coins >= price ? ItemInOfficeViewState::Available : ItemInOfficeViewState::Locked;
    };
    _maxStock->SetState(stateFor(office->GetPriceMaxStock()));
    _truckCapacity->SetState(stateFor(office->GetPriceTruckCapacity()));
    _truckSpeed->SetState(stateFor(office->GetPriceTruckSpeed()));
}

void OfficeView::OnChangedCoins(Money coins) {
    (void)coins;
    if (_office) {
        UpdateUI();
    }
}

void OfficeView::Vibro() {
    if (_vibrationManager) {
        _vibrationManager->RunMedium();
    }
}

void OfficeView::Buy(UpgradeKind kind) {
    Engine::Office* office = _office.Get();
    if (office == nullptr) {
        return;
    }
    if (!_upgrades || !_upgrades->Buy(kind, office->Target())) {
        UpdateUI();
        return;
    }
    // All three rows are redrawn, because spending coins can lock the other two as well.
    UpdateUI();
    Vibro();
}

void OfficeView::OnClickMaxStock() {
    Buy(UpgradeKind::MaxStock);
}

void OfficeView::OnClickTruckCapacity() {
    Buy(UpgradeKind::TruckCapacity);
}

void OfficeView::OnClickTruckSpeed() {
    Buy(UpgradeKind::TruckSpeed);
}

}  // namespace Velmora::Engine
