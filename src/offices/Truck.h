#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "conveyor/PostSubjectPriceType.h"
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Ref.h"

namespace Velmora {
class SceneObjectClickController;
}
namespace Velmora::Platform {
struct PointerEventData;
}
namespace Velmora::Core {
class IVibrationManager;
}

namespace Velmora::Engine {

class Office;
class Progressor3D;

enum class TruckState : int { Passive = 0, Loading = 1, TravellingForward = 2, TravellingBack = 3 };

// An office's truck: parked at the dock, loaded box by box by the forklift, it departs when full
// or when the office has nothing more to load (the office is paid at that moment), drives straight
// ahead until its destination's trigger turns it back, and parks behind its starting line again.
class Truck : public Platform::Component {
public:
    // Authored configuration.
    Platform::Ref<Office> _office;
    Platform::Ref<Progressor3D> _progressor3D;
    Platform::Ref<SceneObjectClickController> _sceneObjectClickController;
    float _speed = 1.0f;          // scene units per second
    float _lengthSpeedUp = 0.3f;  // seconds that a tap's burst lasts

    Platform::Event<> OnReadyForLoading;
    Platform::Event<float> OnSpeedUpLoading;  // seconds to add to the current box
    Platform::Event<> OnSpeedUpMoving;
    Platform::Event<TruckState> OnChangedState;

    float Speed() const { return _speed + _speedUp; }
    int MaxCapacity() const;
    int Capacity() const { return static_cast<int>(_items.size()); }
    TruckState State() const { return _state; }
    const std::vector<PostSubjectPriceType>& Items() const { return _items; }

    void BeginLoading();
    void AddItem(PostSubjectPriceType priceType);
    void SetProgressAddingItem(float progressAddingItem);
    void SetState(TruckState value);
    void Ship();
    // The destination was reached: turn back, without the side effects of SetState.
    void OnReachedDestination();
    void MoveDirection(const glm::vec3& direction, float speed);

    void OnPointerClickEvent(const Platform::PointerEventData& eventData);
    void OnClickSpeedUpLoading();
    void OnClickSpeedUpMoving();
    void RunVibro();
    void SetVibrationManager(Platform::Ref<Core::IVibrationManager> vibrationManager);

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    friend Platform::Routine TripToAddress(Truck& self);

    void ShowProgress(bool shown);
    void SetProgress(float value);
    bool Driving() const;

    TruckState _state = TruckState::Passive;
    std::vector<PostSubjectPriceType> _items;
    float _speedUp = 0.0f;
    double _startTimeSetSpeedUp = 0.0;
    bool _isSpeedUp = false;
    Platform::Ref<Core::IVibrationManager> _vibrationManager;
};

// The driving routine: one step per frame until the truck is parked again.
Platform::Routine TripToAddress(Truck& self);

}  // namespace Velmora::Engine
