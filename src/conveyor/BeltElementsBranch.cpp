#include "conveyor/BeltElementsBranch.h"

#include "conveyor/ConveyorBeltElementController.h"
#include "conveyor/OfficeConveyorBeltElementController.h"
#include "conveyor/PostSubject.h"

namespace Velmora::Engine {

bool BeltElementsBranch::CanTakeElement(const ConveyerItemPtr& item) {
    Platform::SceneObject* parcel = item->Transform.Get();
    PostSubject* postSubject = parcel != nullptr ? parcel->GetComponent<PostSubject>() : nullptr;
    ConveyorBeltElementController* first = _firstElement.Get();
    // A stopped element ignores a parcel put on it: asking first keeps the parcel on the loop.
    if (postSubject == nullptr || first == nullptr || first->State() != ConveyorBeltState::Work ||
        !first->KeepsDistanceAt(first->PositionInStartCenterLine())) {
        return false;
    }
    for (const auto& office : _officeElements) {
        if (office && office->Claim(*postSubject)) {
            // The road, not the loop, carries it now: a switch of loops leaves it where it is.
            parcel->SetParent(&Owner(), true);
            first->AddPostSubject(*postSubject, true, false);
            return true;
        }
    }
    return false;
}

}  // namespace Velmora::Engine
