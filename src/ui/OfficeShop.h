#pragma once

#include "core/IInstallerUI.h"
#include "core/IUpdateUI.h"
#include "economy/Money.h"
#include "economy/Upgrades.h"
#include "platform/Component.h"
#include "platform/Ref.h"

namespace Velmora::Core {
class ILevelManager;
class ILocationManager;
class IVibrationManager;
class StoredValuesOfCore;
}  // namespace Velmora::Core

namespace Velmora::Engine {

class BusinessOwner;
class ItemShopOffice;

// Sells the four location-wide upgrades of the current location: belt speed, upgrade cost (a
// discount on the other prices), golden package (chance) and offline earnings. Every refresh reads
// levels, prices and coins anew from the upgrade table, which also performs the purchases; the shop
// keeps no state of its own.
class OfficeShop : public Platform::Component, public Core::IInstallerUI, public Core::IUpdateUI {
public:
    // Authored configuration.
    Platform::Ref<ItemShopOffice> _beltSpeedItem;
    Platform::Ref<ItemShopOffice> _upgradeCostItem;
    Platform::Ref<ItemShopOffice> _goldenPackageItem;
    Platform::Ref<ItemShopOffice> _offlineEarningsItem;

    const Platform::Ref<ItemShopOffice>& BeltSpeedItem() const { return _beltSpeedItem; }

    void InstallBindings(Platform::Container& container) override;
    void ReInjectInstaller(Platform::Container& container) override;
    void UpdateUI() override;
    Platform::SceneObject& ViewObject() const override { return Owner(); }

    void UpdateBeltSpeed();
    void UpdateUpgradeCost();
    void UpdateGoldenPackage();
    void UpdateOfflineEarnings();
    // The price of each row's next level.
    Money GetPriceBeltSpeed() const;
    Money GetPriceUpgradeCost() const;
    Money GetPriceGoldenPackage() const;
    Money GetPriceOfflineEarnings() const;
    void OnChangedCoins(Money coins);
    void Vibro();

    void Inject(Platform::Container& container) override;
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;

private:
    bool Ready() const;
    void UpdateRow(ItemShopOffice& row, UpgradeKind kind);
    // A refused purchase refreshes every row; a purchase refreshes its own and gives a pulse.
    void Buy(UpgradeKind kind, void (OfficeShop::*updateRow)());

    Platform::Ref<Core::IVibrationManager> _vibrationManager;
    Platform::Ref<Core::ILocationManager> _locationManager;
    Platform::Ref<Core::ILevelManager> _levelManager;
    Platform::Ref<Core::StoredValuesOfCore> _storedValuesOfCore;
    Platform::Ref<BusinessOwner> _businessOwner;
    Platform::Ref<Upgrades> _upgrades;
};

}  // namespace Velmora::Engine
