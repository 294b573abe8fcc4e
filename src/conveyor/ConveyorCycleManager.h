#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"

namespace Velmora::Engine {

class CycleConveyor;

// Holds one of the three cycle loops. Activating the holder's object activates the loop and the
// parcels riding it.
class ConveyorCycleManager : public Platform::Component {
public:
    // Authored configuration.
    Platform::Ref<CycleConveyor> _conveyer;

    CycleConveyor& Conveyer() const { return *_conveyer; }
};

}  // namespace Velmora::Engine
