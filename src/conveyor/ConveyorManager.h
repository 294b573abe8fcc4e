#pragma once

#include <functional>
#include <vector>

#include "platform/Component.h"
#include "platform/Ref.h"

namespace Velmora::Core {
class ILocationManager;
}

namespace Velmora::Engine {

class BalanceManager;
class FeedingConveyor;
class ConveyorCycleManager;
class IOfficeCreatedNotifier;
class IOfficeStockRoom;
class OfficeBranchConveyor;
class UpgradeLevels;

// Runs the location's curve conveyors as one network: one speed for all of them (the belt-speed
// upgrade plus the swipe boost), one spacing of parcels, and one active cycle loop out of three
// sizes. Switching to a bigger loop carries the parcels over and re-wires the feeding and office
// conveyors to it. Cycle types: 1 small, 2 medium, 3 large; 0 until the first choice.
class ConveyorManager : public Platform::Component {
public:
    // Authored configuration.
    Platform::Ref<ConveyorCycleManager> _smallConveyor;
    Platform::Ref<ConveyorCycleManager> _mediumConveyor;
    Platform::Ref<ConveyorCycleManager> _largeConveyor;
    float _baseSpeed = 1.0f;
    float _distanceBetweenPostSubjects = 1.0f;

    float Speed() const { return _baseSpeed * _speed + _plusSpeed; }
    ConveyorCycleManager& SmallConveyor() const { return *_smallConveyor; }
    float DistanceBetweenPostSubjects() const { return _distanceBetweenPostSubjects; }
    int CurrentTypeId() const { return _currentTypeId; }
    const std::vector<Platform::Ref<FeedingConveyor>>& BeltElements() const { return _beltElements; }

    void UpdateSpeedInElements();
    void OnChangedBeltSpeedLevel(int level);
    void UpdateSpeed();
    void OnCreatedOffice(IOfficeStockRoom& office);
    void SetCycleConveyorType(int typeId, bool forcibly);
    void TransferDataFromTo(ConveyorCycleManager& from, ConveyorCycleManager& to);
    void UpdateListBeltElements(int typeId);
    void SubscribeOnTransferGet(OfficeBranchConveyor& conveyer, int typeId);
    void PlusSpeedOnOneFrame(float plusSpeed);
    void WaitSeconds(float duration, std::function<void()> callback);

    void Inject(Platform::Container& container) override;
    void Init() override;
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    ConveyorCycleManager* Holder(int typeId) const;
    void SetHolderActive(const Platform::Ref<ConveyorCycleManager>& holder, bool active);
    // Refreshes the loop's curve and points the network at it.
    void Rewire(int typeId);
    // A switch to a bigger loop, carrying the parcels over from the one before it.
    void GrowTo(int typeId, int carriedFrom, const Platform::Ref<ConveyorCycleManager>& offFirst,
                const Platform::Ref<ConveyorCycleManager>& offSecond);
    void Unsubscribe();

    Platform::Ref<Core::ILocationManager> _locationManager;
    Platform::Ref<IOfficeCreatedNotifier> _officesManager;
    Platform::Ref<UpgradeLevels> _upgradeLevels;
    Platform::Ref<BalanceManager> _balanceManager;
    std::vector<Platform::Ref<FeedingConveyor>> _beltElements;
    std::vector<Platform::Ref<OfficeBranchConveyor>> _beltElementsOffices;
    float _speed = 0.0f;
    float _plusSpeed = 0.0f;
    int _currentTypeId = 0;
    int _valueStepForPlusSpeed = 0;
};

}  // namespace Velmora::Engine
