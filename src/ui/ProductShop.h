#pragma once

#include <memory>
#include <vector>

#include "core/IInstallerUI.h"
#include "core/IUpdateUI.h"
#include "economy/Money.h"
#include "economy/Upgrades.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Template.h"

namespace Velmora {
class OfficeType;
}

namespace Velmora::Core {
class ILevelManager;
class ILocationManager;
class IVibrationManager;
}  // namespace Velmora::Core

namespace Velmora::Engine {

class BalanceManager;
class BusinessOwner;
class ItemShopProduct;
class Office;
class OfficesManager;

// Sells office levels: one row per office kind of the current location, with the parcel icon,
// the level, the player level that opens it, the pay per parcel now and next, and the price.
class ProductShop : public Platform::Component, public Core::IInstallerUI, public Core::IUpdateUI {
public:
    // Authored configuration.
    std::shared_ptr<const Platform::Template> _itemShopProductTemplate;  // one row
    Platform::Ref<Platform::SceneObject> _content;                       // parent of the rows

    void InstallBindings(Platform::Container& container) override;
    void ReInjectInstaller(Platform::Container& container) override;
    void UpdateUI() override;
    Platform::SceneObject& ViewObject() const override { return Owner(); }

    // The rows, in creation order.
    const std::vector<Platform::Ref<ItemShopProduct>>& Items() const { return _items; }
    Money PriceOf(OfficeType& officeType) const;

    void Clear();
    void CreateItems();
    ItemShopProduct& CreateItem(OfficeType& officeType);
    void UpdateItems();
    void UpdateItem(ItemShopProduct& row);
    void OnLevelUpOffice(int level);
    void OnLevelLoaded(int level);
    void OnOpenedOffice(Office& office);
    void OnChangedCoins(Money coins);
    void Vibro();

    void Inject(Platform::Container& container) override;
    // The injection step: the rows are made anew from the current location's office kinds.
    void Init() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    bool Ready() const;
    // The row's office kind at its position in the current location.
    UpgradeTarget TargetOf(OfficeType& officeType) const;
    void OnClickItem(const Platform::Ref<ItemShopProduct>& row);
    void UnsubscribeOfficeTypes();

    Platform::Ref<Core::ILocationManager> _locationManager;
    Platform::Ref<Core::ILevelManager> _levelManager;
    Platform::Ref<Core::IVibrationManager> _vibrationManager;
    Platform::Ref<BusinessOwner> _businessOwner;
    Platform::Ref<BalanceManager> _balanceManager;
    Platform::Ref<OfficesManager> _officesManager;
    Platform::Ref<Upgrades> _upgrades;
    std::vector<Platform::Ref<ItemShopProduct>> _items;
    // Catalog entries outlive the shop: it leaves their level events when it goes.
    std::vector<OfficeType*> _subscribedOfficeTypes;
};

}  // namespace Velmora::Engine
