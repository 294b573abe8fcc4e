#include "offices/Office.h"

#include <stdexcept>
#include <string>

#include "catalogs/LocationType.h"
#include "catalogs/OfficeType.h"
#include "conveyor/PostSubjectsCollector.h"
#include "core/ILevelManager.h"
#include "core/ILocationManager.h"
#include "core/IVibrationManager.h"
#include "core/StoredValuesOfCore.h"
#include "offices/BuildingClicker.h"
#include "offices/OfficesManager.h"
#include "offices/Truck.h"
#include "platform/SceneObject.h"
#include "platform/ui/Text.h"

namespace Velmora::Engine {

void Office::Awake() {
    if (buildingClicker) {
        buildingClicker->OnClick.Subscribe(this, &Office::OnClickBuilding);
    }
    if (postSubjectsCollector) {
        postSubjectsCollector->OnCollect.Subscribe(this, &Office::CollectPostSubject);
    }
}

void Office::OnDestroy() {
    if (buildingClicker) {
        buildingClicker->OnClick.Unsubscribe(this, &Office::OnClickBuilding);
    }
    if (postSubjectsCollector) {
        postSubjectsCollector->OnCollect.Unsubscribe(this, &Office::CollectPostSubject);
    }
}

void Office::SetLocationManager(Platform::Ref<Core::ILocationManager> value) {
    _locationManager = std::move(value);
}
void Office::SetLevelManager(Platform::Ref<Core::ILevelManager> value) {
    _levelManager = std::move(value);
}
void Office::SetOfficesManager(Platform::Ref<OfficesManager> value) {
    _officesManager = std::move(value);
}
void Office::SetStoredValuesOfCore(Platform::Ref<Core::StoredValuesOfCore> value) {
    _storedValuesOfCore = std::move(value);
}
void Office::SetBalanceManager(Platform::Ref<BalanceManager> value) {
    _balanceManager = std::move(value);
}
void Office::SetWarningUI(Platform::Ref<Platform::SceneObject> value) {
    _warningUI = std::move(value);
}

void Office::SetVibrationManager(Platform::Ref<Core::IVibrationManager> value) {
    _vibrationManager = value;
    if (truck) {
        truck->SetVibrationManager(std::move(value));
    }
}

void Office::CollectPostSubject(const CollectedPostSubject& collected) {
    AddItem(collected.priceType);
    if (Occupancy() >= MaxStockOccupancy()) {
        _state = OfficeState::Stoped;
    }
    OnCollectPostSubject.Invoke(collected);
}

const Velmora::PostSubjectType* Office::StockedPostSubjectType() const {
    return officeType != nullptr ? officeType->PostSubjectType() : nullptr;
}

void Office::AddItem(PostSubjectPriceType priceType) {
    _items.push_back(priceType);
    UpdateCapacityText();
}

PostSubjectPriceType Office::TakeItem() {
    const PostSubjectPriceType oldest = _items.front();
    _items.erase(_items.begin());
    UpdateCapacityText();
    CheckOccupancyFree();
    return oldest;
}

void Office::CheckOccupancyFree() {
    if (Occupancy() < MaxStockOccupancy()) {
        _state = OfficeState::Work;
    }
}

void Office::OnTruckShiped(const std::vector<PostSubjectPriceType>& items) {
    Money sum = 0;
    for (const PostSubjectPriceType priceType : items) {
        const int level = officeType != nullptr ? officeType->Level() : 0;
        const Money profit = Balance().GetProfitProduct(_idInLocation, level, LocationId())[0];
        if (priceType == PostSubjectPriceType::Default) {
            sum += profit;
        } else if (priceType == PostSubjectPriceType::Gold) {
            sum += 2 * profit;
        }
    }
    OnGetProfit.Invoke(sum);
}

void Office::UpdateCapacityText() {
    if (capacityText) {
        capacityText->text = std::to_string(Occupancy());
    }
}

int Office::ReadLevel(const char* key, int officeTypeID) const {
    const int id = officeTypeID == -1 ? (officeType != nullptr ? officeType->ID() : 0) : officeTypeID;
    return Store().GetID<int>(key + std::to_string(id));
}

void Office::WriteLevel(const char* key, int level) {
    Store().SetID<int>(key + std::to_string(officeType != nullptr ? officeType->ID() : 0), level);
}

int Office::GetMaxStockLevel(int officeTypeID) const {
    return ReadLevel(kMaxStockLevelKey, officeTypeID);
}
int Office::GetTruckCapacityLevel(int officeTypeID) const {
    return ReadLevel(kTruckCapacityLevelKey, officeTypeID);
}
int Office::GetTruckSpeedLevel(int officeTypeID) const {
    return ReadLevel(kTruckSpeedLevelKey, officeTypeID);
}

void Office::UpgradeMaxStock() {
    WriteLevel(kMaxStockLevelKey, GetMaxStockLevel() + 1);
    CheckOccupancyFree();
}

void Office::UpgradeTruckCapacity() {
    WriteLevel(kTruckCapacityLevelKey, GetTruckCapacityLevel() + 1);
}

void Office::UpgradeTruckSpeed() {
    WriteLevel(kTruckSpeedLevelKey, GetTruckSpeedLevel() + 1);
}

Money Office::GetPriceMaxStock() const {
    return Balance().GetPriceOfficeMaxStock(GetMaxStockLevel() + 1, LocationId(), UpgradeCostLevel(),
                                            _idInLocation);
}

Money Office::GetPriceTruckCapacity() const {
    return Balance().GetPriceOfficeTruckCapacity(GetTruckCapacityLevel() + 1, LocationId(),
                                                 UpgradeCostLevel(), _idInLocation);
}

Money Office::GetPriceTruckSpeed() const {
    return Balance().GetPriceOfficeTruckSpeed(GetTruckSpeedLevel() + 1, LocationId(), UpgradeCostLevel(),
                                              _idInLocation);
}

IntPair Office::GetProfitOfficeMaxStock() const {
    return Balance().GetProfitOfficeMaxStock(GetMaxStockLevel());
}

IntPair Office::GetProfitOfficeTruckCapacity() const {
    return Balance().GetProfitOfficeTruckCapacity(GetTruckCapacityLevel());
}

IntPair Office::GetProfitOfficeTruckSpeed() const {
    return Balance().GetProfitOfficeTruckSpeed(GetTruckSpeedLevel());
}

void Office::OnChangedCoins(Money coins) {
    _lastCoins = coins;
    Platform::SceneObject* marker = _warningUI.Get();
    if (marker == nullptr) {
        return;
    }
    if (coins < GetPriceMaxStock() && coins < GetPriceTruckCapacity() && coins < GetPriceTruckSpeed()) {
        marker->SetActive(false);
        return;
    }
    // Only the turn from hidden to shown is announced.
    if (!marker->ActiveInHierarchy()) {
        OnAvailableUpgrades.Invoke();
    }
    marker->SetActive(true);
}

void Office::OnClickBuilding() {
    if (_officesManager) {
        _officesManager->ShowOfficeView(*this);
    }
}

int Office::LocationId() const {
    const Core::ILocationManager* locations = _locationManager.Get();
    const Velmora::LocationType* location = locations != nullptr ? locations->LocationType() : nullptr;
    return location != nullptr ? location->ID() : 0;
}

// A level never bought reads 1; so does the discount when no offices manager is there to ask.
int Office::UpgradeCostLevel() const {
    return _officesManager ? _officesManager->GetUpgradeCostLevel(-1) : 1;
}

Core::StoredValuesOfCore& Office::Store() const {
    if (!_storedValuesOfCore) {
        throw std::logic_error("office '" + Owner().Name() + "': no stored values were given to it");
    }
    return *_storedValuesOfCore;
}

const BalanceManager& Office::Balance() const {
    if (!_balanceManager) {
        throw std::logic_error("office '" + Owner().Name() + "': no balance manager was given to it");
    }
    return *_balanceManager;
}

}  // namespace Velmora::Engine
