#pragma once

#include "conveyor/CollectedPostSubject.h"
#include "platform/Event.h"

namespace Velmora {
class OfficeType;
}

namespace Velmora::Engine {

class OfficeBranchConveyor;

// What the conveyor needs of an office: the kind whose parcels it takes, the room in its stock,
// its branch of the conveyor, and the news that a parcel joined the stock. The offices implement
// it, so the conveyor does not depend on them.
class IOfficeStockRoom {
public:
    virtual ~IOfficeStockRoom() = default;

    virtual Velmora::OfficeType* OfficeType() const = 0;
    virtual int Occupancy() const = 0;
    virtual int MaxStockOccupancy() const = 0;
    virtual OfficeBranchConveyor* Conveyer() const = 0;

    // Raised after a parcel joined the stock.
    Platform::Event<const CollectedPostSubject&> OnCollectPostSubject;
};

}  // namespace Velmora::Engine
