#pragma once

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Ref.h"

namespace Velmora {
class SceneObjectDragController;
}
namespace Velmora::Platform {
struct PointerEventData;
}
namespace Velmora::Core {
class IVibrationManager;
}

namespace Velmora::Engine {

class ConveyorManager;

// Turns drags over the conveyor into a short speed boost of the whole network, with a light
// vibration tick at most every `interval` seconds.
class ConveyerCycleSwipeController : public Platform::Component {
public:
    // Authored configuration.
    float _speed = 1.0f;  // boost per unit of drag
    Platform::Ref<ConveyorManager> _conveyorManager;
    Platform::Ref<SceneObjectDragController> _dragController;
    float _interval = 0.1f;

    Platform::Event<> OnSwiped;

    void OnDrag(const Platform::PointerEventData& pointerEventData);

    void Inject(Platform::Container& container) override;
    void Awake() override;

private:
    Platform::Ref<Core::IVibrationManager> _vibrationManager;
    float _lastTime = 0.0f;
};

}  // namespace Velmora::Engine
