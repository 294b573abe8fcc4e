#pragma once

#include <vector>

#include "conveyor/ConveyerItem.h"
#include "platform/Component.h"
#include "platform/Ref.h"

namespace Velmora::Engine {

class ConveyorBeltElementController;
class OfficeConveyorBeltElementController;

// Where a belt-element road leaves the cycle conveyor. A parcel crossing the branch point is
// taken onto the road's first element only when one of the office elements the road leads to
// counts it on its way there, and the first element runs and has room at its start: so no parcel
// is dropped at the entry, and none rides the road without a place at its end.
class BeltElementsBranch : public Platform::Component {
public:
    // Authored.
    Platform::Ref<ConveyorBeltElementController> _firstElement;
    std::vector<Platform::Ref<OfficeConveyorBeltElementController>> _officeElements;

    // Where this road leaves the cycle conveyor: a position value of the cycle's curve.
    float StartThisConveyerOnParentTF = 0.0f;

    // Takes the parcel off the loop onto the road; false leaves it on the loop.
    bool CanTakeElement(const ConveyerItemPtr& item);
};

}  // namespace Velmora::Engine
