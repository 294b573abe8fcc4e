#pragma once

#include <vector>

#include "conveyor/FeedingConveyor.h"
#include "platform/Routine.h"

namespace Velmora::Engine {

class BeltElementsBranch;
class OfficeBranchConveyor;

// The cycle conveyor: a closed loop that always turns. It takes a parcel from a feeding conveyor
// at its start point only when no parcel is too close to that point, and hands a parcel to an
// office conveyor when the parcel crosses that office's branch point and the office accepts it.
class CycleConveyor : public FeedingConveyor {
public:
    CycleConveyor() { _clamping = Platform::CurveClamping::Loop; }

    // Room test at the start point for a parcel `distForFirstPoint` before it; reserves the room
    // for `itemTake` when there is some.
    bool CanTakeElement(const ConveyerItemPtr& itemTake, float distForFirstPoint);
    // The parcel joins at the start point; the reservation ends.
    void TakeElement(const ConveyerItemPtr& item);
    void SetTakingElement(ConveyerItemPtr item) { _takingItem = std::move(item); }
    const ConveyerItemPtr& TakingElement() const { return _takingItem; }
    // Computes the office conveyor's branch point once both curves have a shape (over frames).
    void SubscribeOnTakeElement(OfficeBranchConveyor& officeConveyer);
    std::vector<OfficeBranchConveyor*> SubscribesOnTake() const;
    // A belt-element road leaving this loop; its branch point is where its first element starts.
    void SubscribeOnTakeBeltElements(BeltElementsBranch& road);

    // The position value on this loop where a branch whose first two points are `from` and `to`
    // (world positions) leaves it; 0 when it crosses no segment of the loop.
    float BranchPointOf(const glm::vec3& from, const glm::vec3& to) const;

    void Move() override;

private:
    Platform::Routine SubscribeOnTakeElementIe(Platform::Ref<OfficeBranchConveyor> officeConveyer);
    // Whether a step from prevTF to newTF passes some branch point (strictly between the two).
    bool CrossesBranchPoint(float prevTF, float newTF) const;
    bool TryTakeItemToOffice(const ConveyerItemPtr& item, float prevTF, float newTF);
    // Reads the branches of this step (see _branches).
    void RefreshBranches();

    // A branch as one step sees it: read once per step, not once per parcel.
    struct Branch {
        float tf = 0.0f;
        OfficeBranchConveyor* conveyer = nullptr;
        BeltElementsBranch* road = nullptr;
    };

    std::vector<Platform::Ref<OfficeBranchConveyor>> _subscribesOnTake;
    std::vector<Platform::Ref<BeltElementsBranch>> _beltElementsRoads;
    // The branches read this step; their points are sorted again only when they differ from the
    // last step's.
    std::vector<Branch> _branches;
    std::vector<Branch> _branchesNow;
    std::vector<float> _branchPoints;  // the branches' position values, sorted
    ConveyerItemPtr _takingItem;
};

}  // namespace Velmora::Engine
