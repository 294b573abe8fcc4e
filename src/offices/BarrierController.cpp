#include "offices/BarrierController.h"

#include "offices/Barrier.h"
#include "offices/Truck.h"

namespace Velmora::Engine {

void BarrierController::Awake() {
    if (truck) {
        truck->OnChangedState.Subscribe(this, &BarrierController::OnChangedStateTruck);
    }
}

void BarrierController::OnChangedStateTruck(TruckState state) {
    switch (state) {
        case TruckState::Passive:
        case TruckState::Loading:
            barrier->Close();
            break;
        case TruckState::TravellingForward:
            barrier->Open();
            break;
        case TruckState::TravellingBack:
            break;
    }
}

}  // namespace Velmora::Engine
