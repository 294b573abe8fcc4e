/*
 * Slides the gate between its starting and its open position. It closes when the truck leaves, and
 * a finished opening starts the loading. _movement holds the one routine under way.
 */
#include "offices/GateController.h"

#include <algorithm>

#include "offices/Truck.h"
#include "platform/World.h"

namespace Velmora::Engine {

void GateController::Awake() {
    // Taken as the closed position, so the gate must stand closed when Awake runs.
    _initPosition = Owner().LocalPosition();
    if (_truck) {
        _truck->OnChangedState.Subscribe(this, &GateController::OnChangedStateTruck);
    }
    OnOpened.Subscribe(this, &GateController::OnOpenedGate);
}

void GateController::OnOpenedGate() {
    _truck->BeginLoading();
}

void GateController::Open() {
    _state = GateState::Opened;
    StartMovement(_initPosition, _toPositionForOpen, true);
}

void GateController::Close() {
    _state = GateState::Closed;
    StartMovement(_toPositionForOpen, _initPosition, false);
}

void GateController::StartMovement(const glm::vec3& start, const glm::vec3& end, bool opening) {
    // A new movement replaces one still under way, so the two never pull the gate both ways.
    if (_movement) {
        StopRoutine(_movement);
    }
    _movement = StartRoutine(MoveGateIe(*this, start, end, opening));
}

void GateController::OnChangedStateTruck(TruckState state) {
    if (state == TruckState::TravellingForward) {
        Close();
    }
}

Platform::Routine MoveGateIe(GateController& self, glm::vec3 start, glm::vec3 end, bool opening) {
    float elapsed = 0.0f;
    float progress = 0.0f;
    do {
        elapsed += self.GetWorld().Time().DeltaTime();
        // A duration of 0 or less finishes in a single step and avoids the division.
        progress = self._duration > 0.0f ? elapsed / self._duration : 1.0f;
        self.Owner().SetLocalPosition(start + (end - start) * std::clamp(progress, 0.0f, 1.0f));
        co_await Platform::NextFrame();
    } while (progress < 1.0f);
    // Cleared before the event, so a listener that starts a new movement does not stop this
    // routine from within itself.
    self._movement = {};
    (opening ? self.OnOpened : self.OnClosed).Invoke();
}

}  // namespace Velmora::Engine
