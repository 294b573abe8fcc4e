#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"

namespace Velmora::Engine {

class Barrier;
class Truck;
enum class TruckState : int;

// Opens the road barrier as the truck leaves and closes it when the truck is parked again.
class BarrierController : public Platform::Component {
public:
    // Authored configuration.
    Platform::Ref<Barrier> _barrier;
    Platform::Ref<Truck> _truck;

    void OnChangedStateTruck(TruckState state);

    void Awake() override;
};

}  // namespace Velmora::Engine
