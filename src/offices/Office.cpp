/*
 * Keeps a queue of parcels between the collector and the truck, and handles the office's upgrades
 * and profit. A collected parcel goes into _items and may stop the office; TakeItem removes the
 * oldest and may set it to work again. A shipped load comes back through OnTruckShiped, which
 * turns it into a sum of money. Levels, prices and profits are not stored here but read from the
 * objects handed in by the setters, and these must be given before such a call, since the
 * accessors at the end throw without them.
 */
#include "offices/Office.h"

#include <stdexcept>
#include <string>

#include "catalogs/LocationType.h"
#include "catalogs/OfficeType.h"
#include "conveyor/PostSubjectsCollector.h"
#include "core/ILevelManager.h"
#include "core/ILocationManager.h"
#include "core/IVibrationManager.h"
#include "offices/BuildingClicker.h"
#include "offices/OfficesManager.h"
#include "offices/Truck.h"
#include "platform/SceneObject.h"
#include "platform/ui/Text.h"

namespace Velmora::Engine {

void Office::Awake() {
    if (_buildingClicker) {
        _buildingClicker->OnClick.Subscribe(this, &Office::OnClickBuilding);
    }
    if (_postSubjectsCollector) {
        _postSubjectsCollector->OnCollect.Subscribe(this, &Office::CollectPostSubject);
    }
}

void Office::OnDestroy() {
    // The event sources may outlive the office, so each subscription still held is taken back.
    if (_upgradeLevels) {
        _upgradeLevels->OnChangedOfficeLevel.Unsubscribe(this, &Office::OnChangedOfficeLevel);
    }
    if (_buildingClicker) {
        _buildingClicker->OnClick.Unsubscribe(this, &Office::OnClickBuilding);
    }
    if (_postSubjectsCollector) {
        _postSubjectsCollector->OnCollect.Unsubscribe(this, &Office::CollectPostSubject);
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
// A bigger stock may make room at once, whoever raised it.
void Office::SetUpgradeLevels(Platform::Ref<UpgradeLevels> value) {
    // Leaves the old source first, so a replaced one no longer triggers stock checks.
    if (_upgradeLevels) {
        _upgradeLevels->OnChangedOfficeLevel.Unsubscribe(this, &Office::OnChangedOfficeLevel);
    }
    _upgradeLevels = std::move(value);
    if (_upgradeLevels) {
        _upgradeLevels->OnChangedOfficeLevel.Subscribe(this, &Office::OnChangedOfficeLevel);
    }
}
void Office::SetUpgrades(Platform::Ref<Engine::Upgrades> value) {
    _upgrades = std::move(value);
}
void Office::SetBalanceManager(Platform::Ref<BalanceManager> value) {
    _balanceManager = std::move(value);
}
void Office::SetWarningUI(Platform::Ref<Platform::SceneObject> value) {
    _warningUI = std::move(value);
}

void Office::SetVibrationManager(Platform::Ref<Core::IVibrationManager> value) {
    _vibrationManager = value;
    if (_truck) {
        _truck->SetVibrationManager(std::move(value));
    }
}

void Office::CollectPostSubject(const CollectedPostSubject& collected) {
    AddItem(collected.priceType);
    // Tested after adding: with a limit of 5, the fifth parcel stops the office.
    if (Occupancy() >= MaxStockOccupancy()) {
        _state = OfficeState::Stoped;
    }
    // Raised last, so listeners see the stock and state already updated.
    OnCollectPostSubject.Invoke(collected);
}

const Velmora::PostSubjectType* Office::StockedPostSubjectType() const {
    return _officeType != nullptr ? _officeType->PostSubjectType() : nullptr;
}

void Office::AddItem(PostSubjectPriceType priceType) {
    _items.push_back(priceType);
    UpdateCapacityText();
}

PostSubjectPriceType Office::TakeItem() {
    // The stock must not be empty, as front() of an empty vector is undefined; the forklift waits
    // for Occupancy() above 0 first.
    const PostSubjectPriceType oldest = _items.front();
    _items.erase(_items.begin());
    UpdateCapacityText();
    CheckOccupancyFree();
    return oldest;
}

void Office::CheckOccupancyFree() {
    // Only ever switches to Work; a stock that is still full leaves the state as it is.
    if (Occupancy() < MaxStockOccupancy()) {
        _state = OfficeState::Work;
    }
}

void Office::OnTruckShiped(const std::vector<PostSubjectPriceType>& items) {
    // With a profit of 10 per parcel, a load of Default, Gold, Default gives 10 + 20 + 10 = 40. An
    // empty load still raises the event, with 0.
    Money sum = 0;
    for (const PostSubjectPriceType priceType : items) {
        const int level = _officeType != nullptr ? _officeType->Level() : 0;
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
    if (_capacityText) {
        _capacityText->text = std::to_string(Occupancy());
    }
}

int Office::KindId(int officeTypeID) const {
    // -1 stands for the office's own kind, or 0 when it has no type. Levels are kept per kind, so
    // offices of the same kind that share the levels object also share their upgrades.
    return officeTypeID != -1 ? officeTypeID : (_officeType != nullptr ? _officeType->ID() : 0);
}

int Office::GetMaxStockLevel(int officeTypeID) const {
    return Levels().Get(OfficeUpgrade::MaxStock, KindId(officeTypeID));
}
int Office::GetTruckCapacityLevel(int officeTypeID) const {
    return Levels().Get(OfficeUpgrade::TruckCapacity, KindId(officeTypeID));
}
int Office::GetTruckSpeedLevel(int officeTypeID) const {
    return Levels().Get(OfficeUpgrade::TruckSpeed, KindId(officeTypeID));
}

void Office::UpgradeMaxStock() {
    // Raises the level by one without checking a price or a limit here.
    Levels().Set(OfficeUpgrade::MaxStock, KindId(-1), GetMaxStockLevel() + 1);
}
void Office::UpgradeTruckCapacity() {
    Levels().Set(OfficeUpgrade::TruckCapacity, KindId(-1), GetTruckCapacityLevel() + 1);
}
void Office::UpgradeTruckSpeed() {
    Levels().Set(OfficeUpgrade::TruckSpeed, KindId(-1), GetTruckSpeedLevel() + 1);
}

void Office::OnChangedOfficeLevel(OfficeUpgrade upgrade, int officeTypeId, int level) {
    (void)level;
    // Only a bigger stock of this office's own kind can make room, so other upgrades and kinds are
    // skipped.
    if (upgrade == OfficeUpgrade::MaxStock && officeTypeId == KindId(-1)) {
        CheckOccupancyFree();
    }
}

Money Office::GetPriceMaxStock() const {
    return Table().Price(UpgradeKind::MaxStock, Target());
}
Money Office::GetPriceTruckCapacity() const {
    return Table().Price(UpgradeKind::TruckCapacity, Target());
}
Money Office::GetPriceTruckSpeed() const {
    return Table().Price(UpgradeKind::TruckSpeed, Target());
}

namespace {
// The casts do not check the range, so the table's values must fit an int.
IntPair Narrow(const MoneyPair& pair) {
    return {static_cast<int>(pair[0]), static_cast<int>(pair[1])};
}
}  // namespace

IntPair Office::GetProfitOfficeMaxStock() const {
    return Narrow(Table().Profit(UpgradeKind::MaxStock, Target()));
}
IntPair Office::GetProfitOfficeTruckCapacity() const {
    return Narrow(Table().Profit(UpgradeKind::TruckCapacity, Target()));
}
IntPair Office::GetProfitOfficeTruckSpeed() const {
    return Narrow(Table().Profit(UpgradeKind::TruckSpeed, Target()));
}

void Office::OnChangedCoins(Money coins) {
    // Stored before the marker is looked at, so the amount is kept even without one.
    _lastCoins = coins;
    Platform::SceneObject* marker = _warningUI.Get();
    if (marker == nullptr) {
        return;
    }
    // One affordable upgrade is enough: at prices of 100, 200 and 300 the marker shows from 100
    // coins on.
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

// Falls back to 0 when the location manager or its location type is not set.
int Office::LocationId() const {
    const Core::ILocationManager* locations = _locationManager.Get();
    const Velmora::LocationType* location = locations != nullptr ? locations->LocationType() : nullptr;
    return location != nullptr ? location->ID() : 0;
}

UpgradeLevels& Office::Levels() const {
    // Throwing with the office's name tells which one was not set up, where following an empty
    // reference would not.
    if (!_upgradeLevels) {
        throw std::logic_error("office '" + Owner().Name() + "': no upgrade levels were given to it");
    }
    return *_upgradeLevels;
}

const Engine::Upgrades& Office::Table() const {
    if (!_upgrades) {
        throw std::logic_error("office '" + Owner().Name() + "': no upgrade table was given to it");
    }
    return *_upgrades;
}

const BalanceManager& Office::Balance() const {
    if (!_balanceManager) {
        throw std::logic_error("office '" + Owner().Name() + "': no balance manager was given to it");
    }
    return *_balanceManager;
}

}  // namespace Velmora::Engine
