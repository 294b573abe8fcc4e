/*
 * Keeps four upgrade rows in step with the upgrade table and the wallet, and turns their taps into
 * purchases. Each tap runs Buy with its upgrade kind and the method that redraws its row; all four
 * of those methods end in UpdateRow, which chooses the row's state from level, price and coins.
 * UpdateUI redraws the four together when the shop is enabled, when it starts, when the balance
 * changes and after a refused purchase. Inject has to run before ReInjectInstaller, which
 * subscribes to the wallet found there.
 */
#include "ui/OfficeShop.h"

#include "catalogs/LocationType.h"
#include "core/ILevelManager.h"
#include "core/ILocationManager.h"
#include "core/IVibrationManager.h"
#include "core/StoredValuesOfCore.h"
#include "economy/BusinessOwner.h"
#include "platform/Container.h"
#include "platform/World.h"
#include "ui/ItemShopOffice.h"

namespace Velmora::Engine {

void OfficeShop::Inject(Platform::Container& container) {
    _vibrationManager = container.TryResolve<Core::IVibrationManager>();
    _locationManager = container.TryResolve<Core::ILocationManager>();
    _levelManager = container.TryResolve<Core::ILevelManager>();
    _storedValuesOfCore = container.TryResolve<Core::StoredValuesOfCore>();
    _businessOwner = container.TryResolve<BusinessOwner>();
    _upgrades = container.TryResolve<Upgrades>();
}

void OfficeShop::Awake() {
    // Each row has its own event, so the shop is the key of all four handlers.
    _beltSpeedItem->OnClick.Subscribe(
        this, [this] { Buy(UpgradeKind::BeltSpeed, &OfficeShop::UpdateBeltSpeed); }, Token());
    _upgradeCostItem->OnClick.Subscribe(
        this, [this] { Buy(UpgradeKind::UpgradeCost, &OfficeShop::UpdateUpgradeCost); }, Token());
    _goldenPackageItem->OnClick.Subscribe(
        this, [this] { Buy(UpgradeKind::GoldenPackage, &OfficeShop::UpdateGoldenPackage); }, Token());
    _offlineEarningsItem->OnClick.Subscribe(
        this, [this] { Buy(UpgradeKind::OfflineEarnings, &OfficeShop::UpdateOfflineEarnings); }, Token());
    for (ItemShopOffice* row : {_beltSpeedItem.Get(), _upgradeCostItem.Get(), _goldenPackageItem.Get(),
                                _offlineEarningsItem.Get()}) {
        row->Init();
    }
}

// Coin changes are not drawn while the object is inactive, so the rows catch up here.
void OfficeShop::OnEnable() {
    UpdateUI();
}

void OfficeShop::Start() {
    UpdateUI();
}

void OfficeShop::OnDestroy() {
    if (BusinessOwner* owner = _businessOwner.Get()) {
        owner->OnChangedCoins.Unsubscribe(this, &OfficeShop::OnChangedCoins);
    }
}

void OfficeShop::InstallBindings(Platform::Container& container) {
    (void)container;
}

void OfficeShop::ReInjectInstaller(Platform::Container& container) {
    (void)container;
    if (BusinessOwner* owner = _businessOwner.Get()) {
        owner->OnChangedCoins.Subscribe(this, &OfficeShop::OnChangedCoins);
    }
}

// The upgrade table and the wallet come with the location; before it loads there is nothing to show.
bool OfficeShop::Ready() const {
    return _upgrades && _upgrades->Ready() && _businessOwner;
}

void OfficeShop::UpdateUI() {
    if (!Owner().ActiveInHierarchy() || !Ready()) {
        return;
    }
    UpdateBeltSpeed();
    UpdateUpgradeCost();
    UpdateGoldenPackage();
    UpdateOfflineEarnings();
}

// Expects Ready() to hold, since the table and the wallet are used unchecked; UpdateUI and Buy
// test it first.
void OfficeShop::UpdateRow(ItemShopOffice& row, UpgradeKind kind) {
    const int level = _upgrades->Level(kind);
    const Money price = _upgrades->Price(kind);
    const MoneyPair profit = _upgrades->Profit(kind);
    row.SetPrice(price);
    row.SetProfit({static_cast<int>(profit[0]), static_cast<int>(profit[1])});
    // Tested before the coins, so a finished upgrade reads as MaxLevel even when the wallet is
    // below its price.
    if (level >= _upgrades->MaxLevel(kind)) {
        row.SetState(ItemShopState::MaxLevel);
        row.SetProfitMatLevel(static_cast<int>(profit[0]));
        return;
    }
    // Coins equal to the price are enough: with a price of 100, 99 coins give NotEnoughFunds and
    // 100 give Available.
    if (_businessOwner->Coins() < price) {
        row.SetState(ItemShopState::NotEnoughFunds);
        return;
    }
    // State() still holds the previous state here, so the signal runs on the change from too few
    // coins to enough, not on each refresh. Setting Available first would make this test fail.
    if (row.State() == ItemShopState::NotEnoughFunds) {
        row.RunOnAvailableUpgrade();
    }
    row.SetState(ItemShopState::Available);
}

void OfficeShop::UpdateBeltSpeed() {
    UpdateRow(*_beltSpeedItem, UpgradeKind::BeltSpeed);
}
void OfficeShop::UpdateUpgradeCost() {
    UpdateRow(*_upgradeCostItem, UpgradeKind::UpgradeCost);
}
void OfficeShop::UpdateGoldenPackage() {
    UpdateRow(*_goldenPackageItem, UpgradeKind::GoldenPackage);
}
void OfficeShop::UpdateOfflineEarnings() {
    UpdateRow(*_offlineEarningsItem, UpgradeKind::OfflineEarnings);
}

Money OfficeShop::GetPriceBeltSpeed() const {
    return _upgrades->Price(UpgradeKind::BeltSpeed);
}
Money OfficeShop::GetPriceUpgradeCost() const {
    return _upgrades->Price(UpgradeKind::UpgradeCost);
}
Money OfficeShop::GetPriceGoldenPackage() const {
    return _upgrades->Price(UpgradeKind::GoldenPackage);
}
Money OfficeShop::GetPriceOfflineEarnings() const {
    return _upgrades->Price(UpgradeKind::OfflineEarnings);
}

// The amount is ignored because UpdateRow reads the balance from the wallet itself.
void OfficeShop::OnChangedCoins(Money coins) {
    (void)coins;
    UpdateUI();
}

void OfficeShop::Vibro() {
    if (_vibrationManager) {
        _vibrationManager->RunMedium();
    }
}

void OfficeShop::Buy(UpgradeKind kind, void (OfficeShop::*updateRow)()) {
    // Before the location has loaded a tap does nothing; the calls below would otherwise use the
    // table unchecked.
    if (!Ready()) {
        return;
    }
    if (!_upgrades->Buy(kind)) {
        UpdateUI();
        return;
    }
    (this->*updateRow)();
    Vibro();
}

}  // namespace Velmora::Engine
