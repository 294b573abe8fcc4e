/*
 * Turns the length of each drag into a one-frame speed boost through the conveyor manager, then
 * reports the swipe and, if the interval has passed, runs a light vibration.
 */
#include "conveyor/ConveyerCycleSwipeController.h"

#include <glm/glm.hpp>

#include "conveyor/ConveyorManager.h"
#include "conveyor/NoMovement.h"
#include "core/IVibrationManager.h"
#include "input/SceneObjectDragController.h"
#include "platform/Container.h"
#include "platform/World.h"

namespace Velmora::Engine {

void ConveyerCycleSwipeController::Awake() {
    if (_dragController) {
        _dragController->OnDragEvent.Subscribe(this, &ConveyerCycleSwipeController::OnDrag);
    }
}

void ConveyerCycleSwipeController::Inject(Platform::Container& container) {
    // The vibration manager is optional, which is why OnDrag tests it before use.
    _vibrationManager = container.TryResolve<Core::IVibrationManager>();
}

void ConveyerCycleSwipeController::OnDrag(const Platform::PointerEventData& pointerEventData) {
    const float movement = glm::length(pointerEventData.delta);
    _conveyorManager->PlusSpeedOnOneFrame(movement * _speed);
    if (movement <= kNoMovement) {
        return;
    }
    OnSwiped.Invoke();
    const auto now = static_cast<float>(GetWorld().Time().Time());
    // With the last tick at 2.0 s and an interval of 0.1, a drag must come after 2.1 s to vibrate
    // again.
    if (now > _lastTime + _interval) {
        if (_vibrationManager) {
            _vibrationManager->RunLight();
        }
        _lastTime = now;
    }
}

}  // namespace Velmora::Engine
