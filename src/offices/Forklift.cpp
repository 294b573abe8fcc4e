/*
 * Moves stock from the office to the truck through a routine that runs once per loading session.
 * Update only opens the gate; the truck's OnReadyForLoading starts the routine, which carries one
 * item per pass and ends when the truck is no longer in Loading. The elapsed time is a member, not
 * a local, so that OnSpeedUpLoading can push the current carry forward.
 */
#include "offices/Forklift.h"

#include <algorithm>

#include "offices/GateController.h"
#include "offices/Office.h"
#include "offices/Truck.h"
#include "platform/Resources.h"
#include "platform/World.h"

namespace Velmora::Engine {

float Forklift::Duration() const {
    const auto level = static_cast<float>(_office->GetProfitOfficeTruckSpeed()[0]);
    // At a level value of 100 the divisor is 2, so a base of 1 second becomes 0.5; at 0 the base
    // time stands.
    return _duration / (level / 100.0f + 1.0f);
}

void Forklift::Awake() {
    if (_truck) {
        _truck->OnReadyForLoading.Subscribe(this, &Forklift::OnReadyForLoading);
        _truck->OnSpeedUpLoading.Subscribe(this, &Forklift::OnSpeedUpLoading);
    }
}

void Forklift::Start() {
    if (!_boxTemplate.empty()) {
        _boxRequest = GetWorld().GetResources().LoadTemplateAsync(_boxTemplate);
    }
}

void Forklift::Update() {
    // Open() marks the gate as opened at once, so this does not restart the movement on the
    // following frames.
    if (_truck->State() == TruckState::Passive && _office->Occupancy() > 0 &&
        _gateController->State() == GateState::Closed) {
        _gateController->Open();
    }
}

void Forklift::OnReadyForLoading() {
    StartRoutine(LoadingIntoTruck(*this));
}

void Forklift::OnSpeedUpLoading(float speedUpInSeconds) {
    _elapsedTime += speedUpInSeconds;
}

Platform::SceneObject* Forklift::CreateBox() {
    // While the template is loading or has given no result, the item is still carried, only
    // without a visible box.
    if (!_boxRequest || !_boxRequest->IsDone() || _boxRequest->Result() == nullptr) {
        return nullptr;
    }
    return &GetWorld().GetResources().Instantiate(*_boxRequest->Result(), &Owner());
}

Platform::Routine LoadingIntoTruck(Forklift& self) {
    Platform::World& world = self.GetWorld();
    for (;;) {
        while (self._office->Occupancy() <= 0) {
            co_await Platform::NextFrame();
            if (self._truck->State() != TruckState::Loading) {
                co_return;
            }
        }
        self._elapsedTime = 0.0f;
        Platform::Ref<Platform::SceneObject> box(self.CreateBox());
        const glm::vec3 origin = self.Owner().Position();
        glm::vec3 target = origin;
        if (box) {
            const float distance = glm::distance(box->Position(), self._truck->Owner().Position());
            target = origin + self.Owner().Forward() * distance;
        }
        co_await Platform::NextFrame();
        do {
            // Read each frame, so an upgrade shortens the carry already under way.
            const float duration = self.Duration();
            self._elapsedTime += world.Time().DeltaTime();
            const float progress = std::min(self._elapsedTime / duration, 1.0f);
            if (box) {
                box->SetPosition(origin + (target - origin) * std::clamp(progress, 0.0f, 1.0f));
            }
            self._truck->SetProgressAddingItem(progress);
            if (self._elapsedTime < duration) {
                co_await Platform::NextFrame();
            } else {
                break;
            }
        } while (true);
        if (box) {
            world.Destroy(*box);
        }
        // TakeItem needs a non-empty stock, which the wait at the top of the pass provides.
        self._truck->AddItem(self._office->TakeItem());
        if (self._truck->State() != TruckState::Loading) {
            co_return;
        }
    }
}

}  // namespace Velmora::Engine
