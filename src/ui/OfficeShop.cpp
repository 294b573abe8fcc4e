#include "ui/OfficeShop.h"

#include "catalogs/LocationType.h"
#include "core/ILevelManager.h"
#include "core/ILocationManager.h"
#include "core/IVibrationManager.h"
#include "core/StoredValuesOfCore.h"
#include "economy/BusinessOwner.h"
#include "offices/OfficesManager.h"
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
    _officesManager = container.TryResolve<OfficesManager>();
    _balanceManager = container.TryResolve<BalanceManager>();
}

void OfficeShop::Awake() {
    _beltSpeedItem->OnClick.Subscribe(this, &OfficeShop::OnClickBeltSpeed);
    _upgradeCostItem->OnClick.Subscribe(this, &OfficeShop::OnClickUpgradeCost);
    _goldenPackageItem->OnClick.Subscribe(this, &OfficeShop::OnClickGoldenPackage);
    _offlineEarningsItem->OnClick.Subscribe(this, &OfficeShop::OnClickOfflineEarnings);
    for (ItemShopOffice* row : {_beltSpeedItem.Get(), _upgradeCostItem.Get(), _goldenPackageItem.Get(),
                                _offlineEarningsItem.Get()}) {
        row->Init();
    }
}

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
        owner->OnChangedCoins.Unsubscribe(this, &OfficeShop::OnChangedCoins);
        owner->OnChangedCoins.Subscribe(this, &OfficeShop::OnChangedCoins);
    }
}

// The formulas and the wallet come with the location; before it loads there is nothing to show.
bool OfficeShop::Ready() const {
    return _locationManager && _locationManager->LocationType() != nullptr && _officesManager &&
           _balanceManager && _businessOwner;
}

int OfficeShop::LocationId() const {
    return _locationManager->LocationType()->ID();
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

void OfficeShop::UpdateRow(ItemShopOffice& row, int level, Money price, const IntPair& profit, int maxLevel) {
    row.SetPrice(price);
    row.SetProfit(profit);
    if (level >= maxLevel) {
        row.SetState(ItemShopState::MaxLevel);
        row.SetProfitMatLevel(profit[0]);
        return;
    }
    if (_businessOwner->Coins() < price) {
        row.SetState(ItemShopState::NotEnoughFunds);
        return;
    }
    if (row.State() == ItemShopState::NotEnoughFunds) {
        row.RunOnAvailableUpgrade();
    }
    row.SetState(ItemShopState::Available);
}

void OfficeShop::UpdateBeltSpeed() {
    const int level = _officesManager->GetBeltSpeedLevel(-1);
    UpdateRow(*_beltSpeedItem, level, GetPriceBeltSpeed(),
              _balanceManager->GetProfitBeltSpeed(LocationId(), level),
              _balanceManager->GetBeltSpeedMaxLevel());
}

void OfficeShop::UpdateUpgradeCost() {
    const int level = _officesManager->GetUpgradeCostLevel(-1);
    UpdateRow(*_upgradeCostItem, level, GetPriceUpgradeCost(),
              _balanceManager->GetProfitUpgradeCost(LocationId(), level),
              _balanceManager->GetUpgradeCostMaxLevel());
}

void OfficeShop::UpdateGoldenPackage() {
    const int level = _officesManager->GetGoldenPackageLevel(-1);
    UpdateRow(*_goldenPackageItem, level, GetPriceGoldenPackage(),
              _balanceManager->GetProfitGoldenPackage(LocationId(), level),
              _balanceManager->GetlGoldenPackageMaxLevel());
}

void OfficeShop::UpdateOfflineEarnings() {
    const int level = _officesManager->GetOfflineEarningsLevel(-1);
    UpdateRow(*_offlineEarningsItem, level, GetPriceOfflineEarnings(),
              _balanceManager->GetProfitOfflineEarnings(LocationId(), level),
              _balanceManager->GetOfflineEarningsMaxLevel());
}

Money OfficeShop::GetPriceBeltSpeed() const {
    return _balanceManager->GetPriceBeltSpeed(LocationId(), _officesManager->GetBeltSpeedLevel(-1),
                                              _officesManager->GetUpgradeCostLevel(-1));
}

Money OfficeShop::GetPriceUpgradeCost() const {
    return _balanceManager->GetPriceUpgradeCost(LocationId(), _officesManager->GetUpgradeCostLevel(-1));
}

Money OfficeShop::GetPriceGoldenPackage() const {
    return _balanceManager->GetPriceGoldenPackage(LocationId(), _officesManager->GetGoldenPackageLevel(-1),
                                                  _officesManager->GetUpgradeCostLevel(-1));
}

Money OfficeShop::GetPriceOfflineEarnings() const {
    return _balanceManager->GetPriceOfflineEarnings(
        LocationId(), _officesManager->GetOfflineEarningsLevel(-1), _officesManager->GetUpgradeCostLevel(-1));
}

bool OfficeShop::CheckAndBuy(Money price) {
    if (_businessOwner->TakeCoins(price)) {
        return true;
    }
    UpdateUI();
    return false;
}

void OfficeShop::OnChangedCoins(Money coins) {
    (void)coins;
    UpdateUI();
}

void OfficeShop::Vibro() {
    if (_vibrationManager) {
        _vibrationManager->RunMedium();
    }
}

void OfficeShop::OnClickBeltSpeed() {
    if (!Ready()) {
        return;
    }
    const int level = _officesManager->GetBeltSpeedLevel(-1);
    if (CheckAndBuy(GetPriceBeltSpeed())) {
        _officesManager->SetBeltSpeedLevel(level + 1);
        UpdateBeltSpeed();
        Vibro();
    }
}

// The discount is raised before the price is taken, so the balance change that follows refreshes
// every row with the new discount.
void OfficeShop::OnClickUpgradeCost() {
    if (!Ready()) {
        return;
    }
    const int level = _officesManager->GetUpgradeCostLevel(-1);
    const Money price = GetPriceUpgradeCost();
    if (_businessOwner->Coins() < price) {
        UpdateUI();
        return;
    }
    _officesManager->SetUpgradeCostLevel(level + 1);
    UpdateUpgradeCost();
    Vibro();
    _businessOwner->TakeCoins(price);
}

void OfficeShop::OnClickGoldenPackage() {
    if (!Ready()) {
        return;
    }
    const int level = _officesManager->GetGoldenPackageLevel(-1);
    if (CheckAndBuy(GetPriceGoldenPackage())) {
        _officesManager->SetGoldenPackageLevel(level + 1);
        UpdateGoldenPackage();
        Vibro();
    }
}

void OfficeShop::OnClickOfflineEarnings() {
    if (!Ready()) {
        return;
    }
    const int level = _officesManager->GetOfflineEarningsLevel(-1);
    if (CheckAndBuy(GetPriceOfflineEarnings())) {
        _officesManager->SetOfflineEarningsLevel(level + 1);
        UpdateOfflineEarnings();
        Vibro();
    }
}

}  // namespace Velmora::Engine
