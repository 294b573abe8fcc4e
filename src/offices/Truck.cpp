/*
 * Takes a truck through loading, the drive out and the drive back. BeginLoading starts a round and
 * AddItem fills the truck; the last parcel makes SetState ship the load to the office and start
 * TripToAddress, which moves the truck frame by frame. OnReachedDestination turns it round, and
 * the trip ends in the Passive state. Clicks speed up the loading or the drive, depending on
 * _state.
 */
#include "offices/Truck.h"

#include <algorithm>

#include "core/IVibrationManager.h"
#include "input/SceneObjectClickController.h"
#include "offices/Office.h"
#include "offices/Progressor3D.h"
#include "platform/Camera.h"
#include "platform/World.h"

namespace Velmora::Engine {

namespace {
constexpr float kSpeedUpLoadingSeconds = 0.3f;

glm::vec3 MoveTowards(const glm::vec3& current, const glm::vec3& target, float maxDistance) {
    const glm::vec3 offset = target - current;
    const float distance = glm::length(offset);
    // Ends exactly on the target instead of passing it; the zero test also keeps the division
    // below from dividing by zero.
    if (distance <= maxDistance || distance == 0.0f) {
        return target;
    }
    return current + offset / distance * maxDistance;
}
}  // namespace

int Truck::MaxCapacity() const {
    return _office->GetProfitOfficeTruckCapacity()[0];
}

bool Truck::Driving() const {
    return _state == TruckState::TravellingForward || _state == TruckState::TravellingBack;
}

void Truck::Awake() {
    if (_sceneObjectClickController) {
        _sceneObjectClickController->OnPointerClickEvent.Subscribe(this, &Truck::OnPointerClickEvent);
    }
}

void Truck::Start() {
    if (_progressor3D) {
        _progressor3D->SetCamera(GetWorld().MainCamera());
    }
}

void Truck::Update() {
    // The boost is only ended while driving, so one left over from a finished trip lasts until the
    // truck drives again.
    if (Driving() && _isSpeedUp && GetWorld().Time().Time() > _startTimeSetSpeedUp + _lengthSpeedUp) {
        _isSpeedUp = false;
        _speedUp = 0.0f;
    }
}

void Truck::BeginLoading() {
    SetState(TruckState::Loading);
    OnReadyForLoading.Invoke();
}

void Truck::AddItem(PostSubjectPriceType priceType) {
    const int max = MaxCapacity();
    _items.push_back(priceType);
    // A part-full truck leaves too once the office's stock is empty. The new parcel is already in
    // _items, so it ships with the rest.
    if (Capacity() >= max || _office->Occupancy() == 0) {
        SetState(TruckState::TravellingForward);
    }
    SetProgress(static_cast<float>(Capacity()) / static_cast<float>(max));
}

void Truck::SetProgressAddingItem(float progressAddingItem) {
    const auto max = static_cast<float>(MaxCapacity());
    // Counts the parcel being loaded as a fraction: with 2 of 4 aboard and half of the next done,
    // 0.125 + 0.5 gives 0.625.
    SetProgress(progressAddingItem / max + static_cast<float>(Capacity()) / max);
}

// The effects of the new state run before _state changes, so the office is paid while the old
// state still stands; listeners are told last and read the new one.
void Truck::SetState(TruckState value) {
    switch (value) {
        case TruckState::TravellingForward:
            Ship();
            ShowProgress(false);
            StartRoutine(TripToAddress(*this));
            break;
        case TruckState::Loading:
            ShowProgress(true);
            SetProgress(0.0f);
            break;
        case TruckState::Passive:
            ShowProgress(false);
            break;
        case TruckState::TravellingBack:
            break;
    }
    _state = value;
    OnChangedState.Invoke(value);
}

void Truck::Ship() {
    // The office has to receive the parcels before the list is cleared.
    _office->OnTruckShiped(_items);
    _items.clear();
}

void Truck::OnReachedDestination() {
    // Starts no second routine: the running TripToAddress reads _state each frame and reverses by
    // itself.
    _state = TruckState::TravellingBack;
    OnChangedState.Invoke(TruckState::TravellingBack);
}

void Truck::MoveDirection(const glm::vec3& direction, float speed) {
    const glm::vec3 position = Owner().Position();
    const float step = speed * GetWorld().Time().DeltaTime();
    // The target lies one second of travel ahead and the step is this frame's share: at speed 3
    // and a 0.02 s frame, 0.06 units along a unit direction.
    Owner().SetPosition(MoveTowards(position, position + direction * speed, step));
}

Platform::Routine TripToAddress(Truck& self) {
    for (;;) {
        const glm::vec3 forward = self.Owner().Forward();
        if (self._state == TruckState::TravellingBack) {
            self.MoveDirection(-forward, self._speed + self._speedUp);
            // The drive back is over once the truck passes zero on its parent's z axis; ending the
            // routine here leaves the next departure to start a new one.
            if (self.Owner().LocalPosition().z < 0.0f) {
                self.SetState(TruckState::Passive);
                co_return;
            }
        } else if (self._state == TruckState::TravellingForward) {
            self.MoveDirection(forward, self._speed + self._speedUp);
        }
        co_await Platform::NextFrame();
    }
}

void Truck::OnPointerClickEvent(const Platform::PointerEventData& eventData) {
    (void)eventData;
    if (Driving()) {
        OnClickSpeedUpMoving();
    } else if (_state == TruckState::Loading) {
        OnClickSpeedUpLoading();
    }
}

void Truck::OnClickSpeedUpLoading() {
    // Only announces the boost and its length; listeners do the speeding up.
    OnSpeedUpLoading.Invoke(kSpeedUpLoadingSeconds);
    RunVibro();
}

void Truck::OnClickSpeedUpMoving() {
    // Assigned, not added: another click restarts the time but does not stack speed.
    _speedUp = 1.0f;
    _startTimeSetSpeedUp = GetWorld().Time().Time();
    _isSpeedUp = true;
    OnSpeedUpMoving.Invoke();
    RunVibro();
}

void Truck::RunVibro() {
    if (_vibrationManager) {
        _vibrationManager->RunMedium();
    }
}

void Truck::SetVibrationManager(Platform::Ref<Core::IVibrationManager> vibrationManager) {
    _vibrationManager = std::move(vibrationManager);
}

void Truck::ShowProgress(bool shown) {
    if (_progressor3D) {
        _progressor3D->Owner().SetActive(shown);
    }
}

void Truck::SetProgress(float value) {
    if (_progressor3D) {
        _progressor3D->SetProgress(value);
    }
}

}  // namespace Velmora::Engine
