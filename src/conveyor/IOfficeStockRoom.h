#pragma once

#include "conveyor/CollectedPostSubject.h"
#include "platform/Event.h"

namespace Velmora {
class PostSubjectType;
}

namespace Velmora::Engine {

class OfficeBranchConveyor;
class PostSubjectsOnTheirWay;

// What a road to an office needs of it: the kind it stocks, how full its stock is, the parcels
// already on their way to it, the notice that a parcel joined the stock, and (for the conveyor
// manager, which wires it to the active loop) the office's branch of the curve conveyor. The office lives in
// a higher folder; the conveyors see it only through this.
class IOfficeStockRoom {
public:
    virtual ~IOfficeStockRoom() = default;

    virtual int Occupancy() const = 0;
    virtual int MaxStockOccupancy() const = 0;
    // The parcel kind of the office's type; none while it has no type.
    virtual const Velmora::PostSubjectType* StockedPostSubjectType() const = 0;
    virtual PostSubjectsOnTheirWay& PostSubjectsOnWay() = 0;
    virtual Platform::Event<const CollectedPostSubject&>& CollectPostSubjectEvent() = 0;
    virtual OfficeBranchConveyor* Conveyer() const = 0;
};

}  // namespace Velmora::Engine
