/*
 * Keeps the conveyors of a location at one speed and spacing, and connects them to whichever cycle
 * loop is active. Speed changes come from the upgrade event, a new office or a short boost, and
 * all end in UpdateSpeed, which pushes the sum to the feeding and office conveyors. A change of
 * loop activates the new one, rebuilds the wiring through Rewire and then applies the speed again,
 * because the feeding list has been rebuilt. Inject must have run before Init, which uses the
 * resolved services.
 */
#include "conveyor/ConveyorManager.h"

#include <algorithm>

#include "catalogs/LocationType.h"
#include "conveyor/BeltElementsBranch.h"
#include "conveyor/ConveyorCycleManager.h"
#include "conveyor/CycleConveyor.h"
#include "conveyor/FeedingConveyor.h"
#include "conveyor/IOfficeCreatedNotifier.h"
#include "conveyor/NoMovement.h"
#include "conveyor/OfficeBranchConveyor.h"
#include "core/ILocationManager.h"
#include "economy/BalanceManager.h"
#include "economy/UpgradeLevels.h"
#include "platform/Container.h"
#include "platform/World.h"

namespace Velmora::Engine {

namespace {
// Seconds that the bigger loops stay after a switch to the small one that is not forced.
constexpr float kDeactivationDelay = 5.0f;

// Both parameters are taken by value because the coroutine outlives the call that starts it; a
// reference to the callback would dangle after the wait.
Platform::Routine WaitSecondsIe(float duration, std::function<void()> callback) {
    co_await Platform::WaitSeconds(duration);
    callback();
}
}  // namespace

void ConveyorManager::Inject(Platform::Container& container) {
    _locationManager = container.Resolve<Core::ILocationManager>();
    _officesManager = container.Resolve<IOfficeCreatedNotifier>();
    _upgradeLevels = container.Resolve<UpgradeLevels>();
    _balanceManager = container.Resolve<BalanceManager>();
}

void ConveyorManager::Init() {
    _upgradeLevels->OnChangedBeltSpeedLevel.Subscribe(this, &ConveyorManager::OnChangedBeltSpeedLevel);
    _officesManager->OnCreatedOffice.Subscribe(this, &ConveyorManager::OnCreatedOffice);
    UpdateSpeedInElements();
}

// The checks let OnDestroy run even when the services were not resolved.
void ConveyorManager::Unsubscribe() {
    if (_upgradeLevels) {
        _upgradeLevels->OnChangedBeltSpeedLevel.Unsubscribe(this, &ConveyorManager::OnChangedBeltSpeedLevel);
    }
    if (_officesManager) {
        _officesManager->OnCreatedOffice.Unsubscribe(this, &ConveyorManager::OnCreatedOffice);
    }
}

void ConveyorManager::OnDestroy() {
    Unsubscribe();
}

// Wires the feeding conveyors to the small loop as a start; _currentTypeId stays 0 until
// SetCycleConveyorType is called.
void ConveyorManager::Awake() {
    UpdateListBeltElements(1);
}

void ConveyorManager::UpdateSpeedInElements() {
    OnChangedBeltSpeedLevel(_upgradeLevels->Get(LocationUpgrade::BeltSpeed, -1));
}

// Serves both as the event handler and as the last step of UpdateSpeedInElements. The balance
// value multiplies the base speed and the boost is added on top: base 2, value 1.5 and boost 1
// give 4.
void ConveyorManager::OnChangedBeltSpeedLevel(int level) {
    _speed = _balanceManager->GetBeltSpeedPercent(_locationManager->LocationType()->ID(), level);
    UpdateSpeed();
}

void ConveyorManager::UpdateSpeed() {
    const float speed = Speed();
    for (const auto& conveyer : _beltElements) {
        if (conveyer) {
            conveyer->SetSpeed(speed);
        }
    }
    for (const auto& conveyer : _beltElementsOffices) {
        if (conveyer) {
            conveyer->SetSpeed(speed);
        }
    }
}

// Boosts given between two Updates add up, and each is pushed to the conveyors at once.
void ConveyorManager::PlusSpeedOnOneFrame(float plusSpeed) {
    _plusSpeed += plusSpeed;
    UpdateSpeed();
}

void ConveyorManager::Update() {
    // A boost stays applied until a frame step finds no new boost since the previous one.
    if (_valueStepForPlusSpeed == 1 && _plusSpeed <= kNoMovement) {
        _valueStepForPlusSpeed = 0;
        UpdateSpeed();
    }
    // Clears the sum but leaves the conveyors at the boosted speed until the next Update. At a
    // normal speed of 2, a boost of 3 sets them to 5; this Update clears the 3, and the next one,
    // finding no new boost, sets them back to 2. With this block placed first, the boost would be
    // dropped within the same Update.
    if (_plusSpeed > kNoMovement) {
        _plusSpeed = 0.0f;
        _valueStepForPlusSpeed = 1;
    }
}

// Before the first choice of a loop the type is 0, so the office is only listed here;
// UpdateListBeltElements connects it when a loop is chosen.
void ConveyorManager::OnCreatedOffice(IOfficeStockRoom& office) {
    OfficeBranchConveyor& conveyer = *office.Conveyer();
    _beltElementsOffices.emplace_back(conveyer);
    UpdateSpeedInElements();
    SubscribeOnTransferGet(conveyer, _currentTypeId);
}

void ConveyorManager::SubscribeOnTransferGet(OfficeBranchConveyor& conveyer, int typeId) {
    if (ConveyorCycleManager* holder = Holder(typeId)) {
        holder->Conveyer().SubscribeOnTakeElement(conveyer);
    }
}

// Gives null for type 0 and other unknown types, which the wiring methods take as having no loop
// to connect to.
ConveyorCycleManager* ConveyorManager::Holder(int typeId) const {
    switch (typeId) {
        case 1:
            return _smallConveyor.Get();
        case 2:
            return _mediumConveyor.Get();
        case 3:
            return _largeConveyor.Get();
        default:
            return nullptr;
    }
}

// The feeding list is collected afresh from the children, while the office list is kept, as it
// grows only through OnCreatedOffice. Without a holder the spacing is still set but nothing is
// connected.
void ConveyorManager::UpdateListBeltElements(int typeId) {
    _beltElements.clear();
    for (FeedingConveyor* conveyer : Owner().GetComponentsInChildren<FeedingConveyor>()) {
        _beltElements.emplace_back(conveyer);
    }
    ConveyorCycleManager* holder = Holder(typeId);
    for (const auto& conveyer : _beltElements) {
        conveyer->SetDistanceBetweenElements(_distanceBetweenPostSubjects);
        if (conveyer->NeedSetNextConveyerFromCode() && holder != nullptr) {
            conveyer->SetNextConveyer(&holder->Conveyer());
        }
    }
    for (const auto& conveyer : _beltElementsOffices) {
        if (conveyer) {
            conveyer->SetDistanceBetweenElements(_distanceBetweenPostSubjects);
            SubscribeOnTransferGet(*conveyer, typeId);
        }
    }
    // Belt-element roads leave whichever loop runs: they are authored where the loops overlap.
    if (holder != nullptr) {
        for (BeltElementsBranch* road : Owner().GetComponentsInChildren<BeltElementsBranch>()) {
            holder->Conveyer().SubscribeOnTakeBeltElements(*road);
        }
    }
}

void ConveyorManager::SetHolderActive(const Platform::Ref<ConveyorCycleManager>& holder, bool active) {
    if (holder) {
        holder->Owner().SetActive(active);
    }
}

// The type must be 1, 2 or 3 with its holder set, since the result of Holder is used unchecked.
// The curve is refreshed before other conveyors are connected to the loop.
void ConveyorManager::Rewire(int typeId) {
    CycleConveyor& loop = Holder(typeId)->Conveyer();
    loop.Spline().SetDirty();
    loop.Spline().Refresh();
    UpdateListBeltElements(typeId);
    UpdateSpeedInElements();
}

void ConveyorManager::GrowTo(int typeId, int carriedFrom, const Platform::Ref<ConveyorCycleManager>& offFirst,
                             const Platform::Ref<ConveyorCycleManager>& offSecond) {
    SetHolderActive(*Holder(typeId), true);
    Rewire(typeId);
    // _currentTypeId still holds the old type here. Going from 2 to 3 carries the parcels over;
    // going from 1 to 3 does not, as 3 takes them only from 2. The old loop is switched off after
    // the transfer.
    if (_currentTypeId == carriedFrom) {
        TransferDataFromTo(*Holder(carriedFrom), *Holder(typeId));
    }
    SetHolderActive(offFirst, false);
    SetHolderActive(offSecond, false);
}

void ConveyorManager::SetCycleConveyorType(int typeId, bool forcibly) {
    switch (typeId) {
        case 3:
            GrowTo(3, 2, _smallConveyor, _mediumConveyor);
            break;
        case 2:
            GrowTo(2, 1, _smallConveyor, _largeConveyor);
            break;
        case 1:
            SetHolderActive(_smallConveyor, true);
            // The bigger loops stay active during the delay, while the feeding and office
            // conveyors are connected to the small one right away. When forced, the zero duration
            // switches them off before Rewire runs.
            WaitSeconds(forcibly ? 0.0f : kDeactivationDelay, [this] {
                SetHolderActive(_mediumConveyor, false);
                SetHolderActive(_largeConveyor, false);
            });
            Rewire(1);
            break;
        default:
            break;
    }
    // Stored last because GrowTo compares the previous type with the one it carries parcels from.
    _currentTypeId = typeId;
}

// Hands the parcels over in the reverse of the order Items() gives, adding each to the new loop
// before removing it from the old one.
void ConveyorManager::TransferDataFromTo(ConveyorCycleManager& from, ConveyorCycleManager& to) {
    auto items = from.Conveyer().Items();
    std::reverse(items.begin(), items.end());
    for (const auto& item : items) {
        to.Conveyer().AddItem(item, false);
        from.Conveyer().RemoveItem(item);
    }
}

// A duration no greater than kNoMovement runs the callback before this returns, so callers must
// not count on it being deferred.
void ConveyorManager::WaitSeconds(float duration, std::function<void()> callback) {
    if (duration > kNoMovement) {
        StartRoutine(WaitSecondsIe(duration, std::move(callback)));
    } else {
        callback();
    }
}

}  // namespace Velmora::Engine
