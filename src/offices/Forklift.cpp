#include "offices/Forklift.h"

#include <algorithm>

#include "offices/GateController.h"
#include "offices/Office.h"
#include "offices/Truck.h"
#include "platform/Resources.h"
#include "platform/World.h"

namespace Velmora::Engine {

float Forklift::Duration() const {
    const auto level = static_cast<float>(office->GetProfitOfficeTruckSpeed()[0]);
    return duration / (level / 100.0f + 1.0f);
}

void Forklift::Awake() {
    if (truck) {
        truck->OnReadyForLoading.Subscribe(this, &Forklift::OnReadyForLoading);
        truck->OnSpeedUpLoading.Subscribe(this, &Forklift::OnSpeedUpLoading);
    }
}

void Forklift::Start() {
    if (!boxTemplate.empty()) {
        _boxRequest = GetWorld().GetResources().LoadTemplateAsync(boxTemplate);
    }
}

void Forklift::Update() {
    if (truck->State() == TruckState::Passive && office->Occupancy() > 0 &&
        gateController->State() == GateState::Closed) {
        gateController->Open();
    }
}

void Forklift::OnReadyForLoading() {
    StartRoutine(LoadingIntoTruck(*this));
}

void Forklift::OnSpeedUpLoading(float speedUpInSeconds) {
    _elapsedTime += speedUpInSeconds;
}

Platform::SceneObject* Forklift::CreateBox() {
    if (!_boxRequest || !_boxRequest->IsDone() || _boxRequest->Result() == nullptr) {
        return nullptr;
    }
    return &GetWorld().GetResources().Instantiate(*_boxRequest->Result(), &Owner());
}

Platform::Routine LoadingIntoTruck(Forklift& self) {
    Platform::World& world = self.GetWorld();
    for (;;) {
        while (self.office->Occupancy() <= 0) {
            co_await Platform::NextFrame();
            if (self.truck->State() != TruckState::Loading) {
                co_return;
            }
        }
        self._elapsedTime = 0.0f;
        Platform::Ref<Platform::SceneObject> box(self.CreateBox());
        const glm::vec3 origin = self.Owner().Position();
        glm::vec3 target = origin;
        if (box) {
            const float distance = glm::distance(box->Position(), self.truck->Owner().Position());
            target = origin + self.Owner().Forward() * distance;
        }
        co_await Platform::NextFrame();
        do {
            const float duration = self.Duration();
            self._elapsedTime += world.Time().DeltaTime();
            const float progress = std::min(self._elapsedTime / duration, 1.0f);
            if (box) {
                box->SetPosition(origin + (target - origin) * std::clamp(progress, 0.0f, 1.0f));
            }
            self.truck->SetProgressAddingItem(progress);
            if (self._elapsedTime < self.Duration()) {
                co_await Platform::NextFrame();
            } else {
                break;
            }
        } while (true);
        if (box) {
            world.Destroy(*box);
        }
        self.truck->AddItem(self.office->TakeItem());
        if (self.truck->State() != TruckState::Loading) {
            co_return;
        }
    }
}

}  // namespace Velmora::Engine
