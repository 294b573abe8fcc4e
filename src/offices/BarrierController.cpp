/*
 * Maps the truck's state changes, received through a subscription made in Awake, to opening or
 * closing the barrier.
 */
#include "offices/BarrierController.h"

#include "offices/Barrier.h"
#include "offices/Truck.h"

namespace Velmora::Engine {

void BarrierController::Awake() {
    if (_truck) {
        _truck->OnChangedState.Subscribe(this, &BarrierController::OnChangedStateTruck);
    }
}

void BarrierController::OnChangedStateTruck(TruckState state) {
    switch (state) {
        case TruckState::Passive:
        case TruckState::Loading:
            _barrier->Close();
            break;
        case TruckState::TravellingForward:
            _barrier->Open();
            break;
        // The way back gives no order, so the barrier stays as the departure left it.
        case TruckState::TravellingBack:
            break;
    }
}

}  // namespace Velmora::Engine
