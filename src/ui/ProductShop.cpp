/*
 * Lists one row per office type of the current location and sells product upgrades from them. Init
 * builds the rows with CreateItems; after that UpdateItems redraws them in place, for example on
 * enable, on a coin change, on a level-up of an office type and on a refused purchase. UpdateItem
 * and OnClickItem both go through TargetOf, which names the office type and its id in the location
 * for the upgrade table. Handlers put on the office types are tracked in _subscribedOfficeTypes,
 * since those objects are not part of the rows and the handlers must be removed separately.
 */
#include "ui/ProductShop.h"

#include <algorithm>

#include "catalogs/LocationType.h"
#include "catalogs/OfficeType.h"
#include "core/ILevelManager.h"
#include "core/ILocationManager.h"
#include "core/IVibrationManager.h"
#include "economy/BalanceManager.h"
#include "economy/BusinessOwner.h"
#include "offices/Office.h"
#include "offices/OfficesManager.h"
#include "platform/Container.h"
#include "platform/Resources.h"
#include "platform/World.h"
#include "ui/ItemShopProduct.h"

namespace Velmora::Engine {

void ProductShop::Inject(Platform::Container& container) {
    _locationManager = container.TryResolve<Core::ILocationManager>();
    _levelManager = container.TryResolve<Core::ILevelManager>();
    _vibrationManager = container.TryResolve<Core::IVibrationManager>();
    _businessOwner = container.TryResolve<BusinessOwner>();
    _balanceManager = container.TryResolve<BalanceManager>();
    _officesManager = container.TryResolve<OfficesManager>();
    _upgrades = container.TryResolve<Upgrades>();
}

void ProductShop::Init() {
    CreateItems();
    if (OfficesManager* manager = _officesManager.Get()) {
        manager->OnOpenedOffice.Subscribe(this, &ProductShop::OnOpenedOffice);
    }
}

void ProductShop::OnEnable() {
    UpdateItems();
}

void ProductShop::OnDestroy() {
    UnsubscribeOfficeTypes();
    if (BusinessOwner* owner = _businessOwner.Get()) {
        owner->OnChangedCoins.Unsubscribe(this, &ProductShop::OnChangedCoins);
    }
    if (OfficesManager* manager = _officesManager.Get()) {
        manager->OnOpenedOffice.Unsubscribe(this, &ProductShop::OnOpenedOffice);
    }
    // An office may have opened with no level loaded since, in which case this subscription is
    // still in place.
    if (Core::ILevelManager* levels = _levelManager.Get()) {
        levels->OnLevelLoaded.Unsubscribe(this, &ProductShop::OnLevelLoaded);
    }
}

void ProductShop::UnsubscribeOfficeTypes() {
    for (OfficeType* officeType : _subscribedOfficeTypes) {
        officeType->OnLevelUp.Unsubscribe(this, &ProductShop::OnLevelUpOffice);
    }
    _subscribedOfficeTypes.clear();
}

void ProductShop::InstallBindings(Platform::Container& container) {
    (void)container;
}

void ProductShop::ReInjectInstaller(Platform::Container& container) {
    (void)container;
    if (BusinessOwner* owner = _businessOwner.Get()) {
        owner->OnChangedCoins.Subscribe(this, &ProductShop::OnChangedCoins);
    }
}

void ProductShop::UpdateUI() {
    UpdateItems();
}

// Covers what drawing and buying a row need; the vibration and offices managers are tested where
// they are used.
bool ProductShop::Ready() const {
    return _locationManager && _locationManager->LocationType() != nullptr && _levelManager &&
           _balanceManager && _businessOwner && _upgrades && _upgrades->Ready();
}

void ProductShop::Clear() {
    if (_content) {
        // Hidden at once: the rows go at the end of the frame, and the list's layout must not
        // count them until then.
        for (Platform::SceneObject* child : std::vector<Platform::SceneObject*>(_content->Children())) {
            child->SetActive(false);
            GetWorld().Destroy(*child);
        }
    }
    _items.clear();
}

void ProductShop::CreateItems() {
    Clear();
    // The old types' handlers go before the location test, so that a missing location leaves
    // neither rows nor handlers.
    UnsubscribeOfficeTypes();
    if (!_locationManager || _locationManager->LocationType() == nullptr) {
        return;
    }
    for (OfficeType* officeType : _locationManager->LocationType()->OfficeTypes()) {
        _items.emplace_back(&CreateItem(*officeType));
    }
}

ItemShopProduct& ProductShop::CreateItem(OfficeType& officeType) {
    Platform::SceneObject& object =
        GetWorld().GetResources().Instantiate(*_itemShopProductTemplate, _content.Get());
    auto* row = object.GetComponent<ItemShopProduct>();
    // A template without the component is an authoring error, so it stops here with the template's
    // name instead of yielding a row that cannot be updated.
    if (row == nullptr) {
        throw std::logic_error("product shop: the row template '" + _itemShopProductTemplate->Name() +
                               "' has no ItemShopProduct on its root");
    }
    row->SetOfficeType(&officeType);
    // The click handler keeps a Ref, not the raw pointer, so OnClickItem can find out that the row
    // is gone.
    row->OnClick.Subscribe(
        this, [this, ref = Platform::Ref<ItemShopProduct>(row)] { OnClickItem(ref); }, Token());
    officeType.OnLevelUp.Subscribe(this, &ProductShop::OnLevelUpOffice);
    // Each type is recorded once even if the location lists it twice, so UnsubscribeOfficeTypes
    // visits it once.
    if (std::find(_subscribedOfficeTypes.begin(), _subscribedOfficeTypes.end(), &officeType) ==
        _subscribedOfficeTypes.end()) {
        _subscribedOfficeTypes.push_back(&officeType);
    }
    return *row;
}

void ProductShop::UpdateItems() {
    // Goes through a copy, so the loop stays valid if a redraw leads to _items being rebuilt; rows
    // that no longer exist are skipped.
    for (const Platform::Ref<ItemShopProduct>& row : std::vector<Platform::Ref<ItemShopProduct>>(_items)) {
        if (row) {
            UpdateItem(*row);
        }
    }
}

// Needs a loaded location; UpdateItem and OnClickItem make sure of it with Ready().
UpgradeTarget ProductShop::TargetOf(OfficeType& officeType) const {
    return {&officeType, _locationManager->LocationType()->GetIdInLocationByOfficeTypeId(officeType.ID())};
}

// The price of the next level is worked out from the current one.
Money ProductShop::PriceOf(OfficeType& officeType) const {
    return _upgrades->Price(UpgradeKind::Product, TargetOf(officeType));
}

void ProductShop::UpdateItem(ItemShopProduct& row) {
    if (!Ready() || row.OfficeType() == nullptr) {
        return;
    }
    OfficeType& officeType = *row.OfficeType();
    const UpgradeTarget target = TargetOf(officeType);
    const int access =
        _balanceManager->GetAccessLevelOffice(target.idInLocation, _locationManager->LocationType()->ID());
    const Money price = _upgrades->Price(UpgradeKind::Product, target);
    if (const PostSubjectType* parcel = officeType.PostSubjectType()) {
        row.SetIcon(parcel->Icon());
        row.SetName(target.idInLocation, parcel->Name());
    }
    row.SetLevel(_upgrades->Level(UpgradeKind::Product, target));
    row.SetAccessLevel(access);
    row.SetProfit(_upgrades->Profit(UpgradeKind::Product, target));
    row.SetPrice(price);
    // Locked is tested first because a locked row is priced 0: with 50 coins, 50 < 0 is false and
    // the row would end up Available.
    if (_upgrades->IsLocked(UpgradeKind::Product, target)) {
        row.SetState(ItemShopState::Locked);
    } else if (_businessOwner->Coins() < price) {
        row.SetState(ItemShopState::NotEnoughFunds);
    } else {
        row.SetState(ItemShopState::Available);
    }
}

void ProductShop::OnClickItem(const Platform::Ref<ItemShopProduct>& row) {
    if (!row || row->OfficeType() == nullptr || !Ready()) {
        return;
    }
    // A locked row is priced 0: the table refuses it, or buying it would open the office.
    if (!_upgrades->Buy(UpgradeKind::Product, TargetOf(*row->OfficeType()))) {
        UpdateItems();
        UpdateItem(*row);
        return;
    }
    // No redraw here: that is left to the handlers of the level-up and coin events.
    Vibro();
}

void ProductShop::OnLevelUpOffice(int level) {
    (void)level;
    UpdateItems();
}

// An office opened by a level-up may change what the rows show once the next level has loaded.
void ProductShop::OnOpenedOffice(Office& office) {
    (void)office;
    if (Core::ILevelManager* levels = _levelManager.Get()) {
        levels->OnLevelLoaded.Subscribe(this, &ProductShop::OnLevelLoaded);
    }
}

void ProductShop::OnLevelLoaded(int level) {
    (void)level;
    UpdateItems();
    // One use only: the subscription ends with this load, and the next opened office makes a new
    // one.
    if (Core::ILevelManager* levels = _levelManager.Get()) {
        levels->OnLevelLoaded.Unsubscribe(this, &ProductShop::OnLevelLoaded);
    }
}

void ProductShop::OnChangedCoins(Money coins) {
    (void)coins;
    UpdateItems();
}

void ProductShop::Vibro() {
    if (_vibrationManager) {
        _vibrationManager->RunMedium();
    }
}

}  // namespace Velmora::Engine
