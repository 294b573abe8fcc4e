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
}

void ProductShop::Init() {
    CreateItems();
    if (OfficesManager* manager = _officesManager.Get()) {
        manager->OnOpenedOffice.Unsubscribe(this, &ProductShop::OnOpenedOffice);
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
        owner->OnChangedCoins.Unsubscribe(this, &ProductShop::OnChangedCoins);
        owner->OnChangedCoins.Subscribe(this, &ProductShop::OnChangedCoins);
    }
}

void ProductShop::UpdateUI() {
    UpdateItems();
}

bool ProductShop::Ready() const {
    return _locationManager && _locationManager->LocationType() != nullptr && _levelManager &&
           _balanceManager && _businessOwner && _officesManager;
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
    if (row == nullptr) {
        throw std::logic_error("product shop: the row template '" + _itemShopProductTemplate->Name() +
                               "' has no ItemShopProduct on its root");
    }
    row->SetOfficeType(&officeType);
    row->OnClick.Subscribe(
        this, [this, ref = Platform::Ref<ItemShopProduct>(row)] { OnClickItem(ref); }, Token());
    officeType.OnLevelUp.Unsubscribe(this, &ProductShop::OnLevelUpOffice);
    officeType.OnLevelUp.Subscribe(this, &ProductShop::OnLevelUpOffice);
    if (std::find(_subscribedOfficeTypes.begin(), _subscribedOfficeTypes.end(), &officeType) ==
        _subscribedOfficeTypes.end()) {
        _subscribedOfficeTypes.push_back(&officeType);
    }
    return *row;
}

void ProductShop::UpdateItems() {
    for (const Platform::Ref<ItemShopProduct>& row : std::vector<Platform::Ref<ItemShopProduct>>(_items)) {
        if (row) {
            UpdateItem(*row);
        }
    }
}

// The price of the next level is worked out from the current one.
Money ProductShop::PriceOf(const OfficeType& officeType) const {
    const LocationType& location = *_locationManager->LocationType();
    const int position = location.GetIdInLocationByOfficeTypeId(officeType.ID());
    return _balanceManager->GetPriceProduct(position, officeType.Level(), location.ID(),
                                            _officesManager->GetUpgradeCostLevel(-1));
}

void ProductShop::UpdateItem(ItemShopProduct& row) {
    if (!Ready() || row.OfficeType() == nullptr) {
        return;
    }
    const OfficeType& officeType = *row.OfficeType();
    const LocationType& location = *_locationManager->LocationType();
    const int level = officeType.Level();
    const int position = location.GetIdInLocationByOfficeTypeId(officeType.ID());
    const int access = _balanceManager->GetAccessLevelOffice(position, location.ID());
    const Money price = PriceOf(officeType);
    if (const PostSubjectType* parcel = officeType.PostSubjectType()) {
        row.SetIcon(parcel->Icon());
    }
    row.SetLevel(level);
    row.SetAccessLevel(access);
    row.SetProfit(_balanceManager->GetProfitProduct(position, level, location.ID()));
    row.SetPrice(price);
    if (_levelManager->CurrentLevel() < access) {
        row.SetState(ItemShopState::Locked);
    } else if (_businessOwner->Coins() < price) {
        row.SetState(ItemShopState::NotEnoughFunds);
    } else {
        row.SetState(ItemShopState::Available);
    }
}

bool ProductShop::CheckAndBuy(Money price) {
    if (_businessOwner->TakeCoins(price)) {
        return true;
    }
    UpdateItems();
    return false;
}

void ProductShop::OnClickItem(const Platform::Ref<ItemShopProduct>& row) {
    if (!row || row->OfficeType() == nullptr || !Ready()) {
        return;
    }
    OfficeType& officeType = *row->OfficeType();
    if (!CheckAndBuy(PriceOf(officeType))) {
        UpdateItem(*row);
        return;
    }
    officeType.Upgrade();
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
