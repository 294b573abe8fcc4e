#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "conveyor/CollectedPostSubject.h"
#include "conveyor/IOfficeStockRoom.h"
#include "conveyor/PostSubjectPriceType.h"
#include "conveyor/PostSubjectsOnTheirWay.h"
#include "economy/BalanceManager.h"
#include "economy/Money.h"
#include "economy/UpgradeLevels.h"
#include "economy/Upgrades.h"
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Ref.h"

namespace Velmora {
class OfficeType;
}
namespace Velmora::Core {
class ILevelManager;
class ILocationManager;
class IVibrationManager;
}  // namespace Velmora::Core
namespace Velmora::Platform {
class SceneObject;
class Text;
}  // namespace Velmora::Platform

namespace Velmora::Engine {

class BuildingClicker;
class OfficeBranchConveyor;
class OfficesManager;
class PostSubjectsCollector;
class Truck;

// Work: the stock has room; Stoped: it is full.
enum class OfficeState : std::int32_t { Work = 0, Stoped = 1 };

// One building of a location: it takes the parcels of its kind from the end of its branch into a
// first-in first-out stock, hands them to the forklift, and turns a shipped truckload into coins.
// Its three upgrades (maximum stock, truck capacity, truck speed) are kept per office kind in the
// upgrade levels and priced by the upgrade table; it shows a marker over the building while the
// player can afford one of them.
class Office : public Platform::Component, public IOfficeStockRoom {
public:
    // Authored (the office template); officeType is replaced when the office is created.
    Platform::Ref<OfficeBranchConveyor> _conveyer;
    Platform::Ref<PostSubjectsCollector> _postSubjectsCollector;
    Platform::Ref<Platform::SceneObject> _postSubjectTitleContent;
    Platform::Ref<Engine::Truck> _truck;
    Platform::Ref<Platform::Text> _capacityText;
    Platform::Ref<BuildingClicker> _buildingClicker;
    Velmora::OfficeType* _officeType = nullptr;

    Platform::Event<Money> OnGetProfit;
    Platform::Event<const CollectedPostSubject&> OnCollectPostSubject;
    Platform::Event<> OnAvailableUpgrades;

    int Occupancy() const override { return static_cast<int>(_items.size()); }
    int MaxStockOccupancy() const override { return GetProfitOfficeMaxStock()[0]; }
    const Velmora::PostSubjectType* StockedPostSubjectType() const override;
    // Parcels accepted by any of the office's roads and not yet collected.
    PostSubjectsOnTheirWay& PostSubjectsOnWay() override { return _postSubjectsOnWay; }
    Platform::Event<const CollectedPostSubject&>& CollectPostSubjectEvent() override {
        return OnCollectPostSubject;
    }
    Engine::Truck* Truck() const { return _truck.Get(); }
    int IdInLocation() const { return _idInLocation; }
    OfficeState State() const { return _state; }
    Velmora::OfficeType* OfficeType() const { return _officeType; }
    OfficeBranchConveyor* Conveyer() const override { return _conveyer.Get(); }
    // The stock, oldest first.
    const std::vector<PostSubjectPriceType>& Items() const { return _items; }
    const Platform::Ref<Core::IVibrationManager>& VibrationManager() const { return _vibrationManager; }

    void SetOfficeType(Velmora::OfficeType* value) { _officeType = value; }
    void SetLocationManager(Platform::Ref<Core::ILocationManager> value);
    void SetLevelManager(Platform::Ref<Core::ILevelManager> value);
    void SetOfficesManager(Platform::Ref<OfficesManager> value);
    void SetUpgradeLevels(Platform::Ref<UpgradeLevels> value);
    void SetUpgrades(Platform::Ref<Engine::Upgrades> value);
    void SetBalanceManager(Platform::Ref<BalanceManager> value);
    void SetWarningUI(Platform::Ref<Platform::SceneObject> value);
    void SetIdInLocation(int value) { _idInLocation = value; }
    void SetState(OfficeState value) { _state = value; }
    // Kept here and given to the truck.
    void SetVibrationManager(Platform::Ref<Core::IVibrationManager> value);

    void CollectPostSubject(const CollectedPostSubject& collected);
    void AddItem(PostSubjectPriceType priceType);
    // The forklift takes the oldest parcel; it only asks while the stock is not empty.
    PostSubjectPriceType TakeItem();
    bool HaveFreeSpace() const { return Occupancy() < MaxStockOccupancy(); }
    void CheckOccupancyFree();
    void OnTruckShiped(const std::vector<PostSubjectPriceType>& items);
    void UpdateCapacityText();

    // −1 reads this office's own kind.
    int GetMaxStockLevel(int officeTypeID = -1) const;
    int GetTruckCapacityLevel(int officeTypeID = -1) const;
    int GetTruckSpeedLevel(int officeTypeID = -1) const;
    // They raise the stored level and take no coins: buying goes through the upgrade table.
    void UpgradeMaxStock();
    void UpgradeTruckCapacity();
    void UpgradeTruckSpeed();
    Money GetPriceMaxStock() const;
    Money GetPriceTruckCapacity() const;
    Money GetPriceTruckSpeed() const;
    IntPair GetProfitOfficeMaxStock() const;
    IntPair GetProfitOfficeTruckCapacity() const;
    IntPair GetProfitOfficeTruckSpeed() const;
    bool CanUpgradeMaxStock() const { return _lastCoins >= GetPriceMaxStock(); }
    bool CanUpgradeTruckCapacity() const { return _lastCoins >= GetPriceTruckCapacity(); }
    bool CanUpgradeTruckSpeed() const { return _lastCoins >= GetPriceTruckSpeed(); }

    // The player's balance changed: the marker follows what can be afforded.
    void OnChangedCoins(Money coins);
    void OnClickBuilding();

    void Awake() override;
    void OnDestroy() override;

    // The table's target for this office's upgrades.
    UpgradeTarget Target() const { return {_officeType, _idInLocation}; }

private:
    int KindId(int officeTypeID) const;
    int LocationId() const;
    UpgradeLevels& Levels() const;
    const Engine::Upgrades& Table() const;
    const BalanceManager& Balance() const;
    void OnChangedOfficeLevel(OfficeUpgrade upgrade, int officeTypeId, int level);

    Platform::Ref<Core::IVibrationManager> _vibrationManager;
    std::vector<PostSubjectPriceType> _items;
    PostSubjectsOnTheirWay _postSubjectsOnWay;
    Platform::Ref<UpgradeLevels> _upgradeLevels;
    Platform::Ref<Engine::Upgrades> _upgrades;
    Platform::Ref<BalanceManager> _balanceManager;
    Platform::Ref<OfficesManager> _officesManager;
    Platform::Ref<Core::ILevelManager> _levelManager;
    Platform::Ref<Core::ILocationManager> _locationManager;
    Platform::Ref<Platform::SceneObject> _warningUI;
    OfficeState _state = OfficeState::Work;
    int _idInLocation = 0;
    Money _lastCoins = 0;
};

}  // namespace Velmora::Engine
