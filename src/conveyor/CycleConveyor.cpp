/*
 * Moves parcels round a closed curve and offers each one to the branches whose start it passes.
 * Branches register through the two Subscribe methods, which work out where each leaves the loop.
 * Each Move first rereads those positions into _branches and a sorted _branchPoints, so most
 * parcels need just one binary search and only those passing a branch point are offered to the
 * roads. Feeding conveyors come in from the other side: CanTakeElement reserves the start point
 * through _takingItem, and a later TakeElement puts the parcel there and ends the reservation.
 */
#include "conveyor/CycleConveyor.h"

#include <algorithm>
#include <cmath>

#include "conveyor/BeltElementsBranch.h"
#include "conveyor/ConveyorBeltElementController.h"
#include "conveyor/GroundCrossing.h"
#include "conveyor/OfficeBranchConveyor.h"
#include "platform/MatrixProducts.h"
#include "platform/SameBits.h"
#include "platform/World.h"

namespace Velmora::Engine {

// A parcel in the first half of the loop counts as ahead of the start, so the newcomer's remaining
// distance adds to the gap; one in the second half is coming up behind, so that distance is taken
// off. With a spacing of 1 and a newcomer 0.4 away, a parcel 0.5 past the start gives 0.9 and
// blocks, 0.7 past gives 1.1 and does not, and one 1.3 short of the start gives 0.9 and blocks.
bool CycleConveyor::CanTakeElement(const ConveyerItemPtr& itemTake, float distForFirstPoint) {
    auto tooClose = [&](const ConveyerItem& x) {
        const float room = x.TF < 0.5f ? _spline.TFToDistance(x.TF) + distForFirstPoint
                                       : _spline.TFToDistance(1.0f - x.TF) - distForFirstPoint;
        return room <= _distanceBetweenElements;
    };
    for (const ConveyerItemPtr& x : _items) {
        if (tooClose(*x)) {
            return false;
        }
    }
    // The reserved parcel still rides its feeding conveyor: it counts with that position value.
    if (_takingItem && _takingItem != itemTake && _takingItem->Transform && tooClose(*_takingItem)) {
        return false;
    }
    // The holder of the reservation may ask again without blocking itself, and a successful
    // request replaces the previous reservation. A refused one leaves it untouched.
    _takingItem = itemTake;
    return true;
}

void CycleConveyor::TakeElement(const ConveyerItemPtr& item) {
    AddItem(item, true);
    item->TF = 0.0f;
    _takingItem.reset();
}

void CycleConveyor::SubscribeOnTakeElement(OfficeBranchConveyor& officeConveyer) {
    StartRoutine(SubscribeOnTakeElementIe(Platform::Ref<OfficeBranchConveyor>(officeConveyer)));
}

std::vector<OfficeBranchConveyor*> CycleConveyor::SubscribesOnTake() const {
    std::vector<OfficeBranchConveyor*> live;
    for (const auto& office : _subscribesOnTake) {
        if (office) {
            live.push_back(office.Get());
        }
    }
    return live;
}

// The Ref is taken by value because the routine outlives the call that started it, and the office
// may disappear during a wait. The first loop ends in that case too, so the office is checked
// again before its curve is read.
Platform::Routine CycleConveyor::SubscribeOnTakeElementIe(
    Platform::Ref<OfficeBranchConveyor> officeConveyer) {
    while (officeConveyer && officeConveyer->Spline().Count() < 1) {
        co_await Platform::NextFrame();
    }
    while (_spline.Count() < 1) {
        co_await Platform::NextFrame();
    }
    if (!officeConveyer) {
        co_return;
    }
    // Checked after the waits, since two routines for the same office can be waiting at once and a
    // check made earlier would let both add it.
    if (std::find(_subscribesOnTake.begin(), _subscribesOnTake.end(), officeConveyer) !=
        _subscribesOnTake.end()) {
        co_return;
    }
    _subscribesOnTake.push_back(officeConveyer);
    const Platform::SceneObject& branch = officeConveyer->Owner();
    const Platform::Curve& branchCurve = officeConveyer->Spline();
    officeConveyer->StartThisConveyerOnParentTF =
        BranchPointOf(branch.TransformPoint(branchCurve.SegmentPoint(0)),
                      branch.TransformPoint(branchCurve.SegmentPoint(1)));
}

// Every segment of the loop is searched, the closing one included, and a crossing is placed by its
// share of the segment's chord within that segment's 1 / n of the position range, so a loop of any
// number of points finds its branches.
float CycleConveyor::BranchPointOf(const glm::vec3& from, const glm::vec3& to) const {
    const int segments = _spline.Count();
    if (segments <= 1) {
        return 0.0f;
    }
    const glm::vec2 p = Ground(from);
    const glm::vec2 q = Ground(to);
    const Platform::SceneObject& self = Owner();
    // Segments are tried from the start point on and the first crossing wins. With 4 segments, a
    // crossing halfway along the third adds 0.5 / 4 = 0.125 to that segment's start value, so a
    // start of 0.5 gives 0.625.
    for (int j = 1; j <= segments; ++j) {
        const glm::vec2 a = Ground(self.TransformPoint(_spline.SegmentPoint(j - 1)));
        const glm::vec2 b = Ground(self.TransformPoint(_spline.SegmentPoint(j)));
        if (const auto crossing = CrossGroundSegments(p, q, a, b)) {
            return _spline.SegmentTF(j - 1) + crossing->alongAB / static_cast<float>(segments);
        }
    }
    // Branches are entered only when prevTF is strictly below their position, so for parcels at 0
    // or above a branch left at 0 receives nothing.
    return 0.0f;
}

// Nothing is awaited here, unlike for an office: the loop's curve must already have its points. A
// road without a first element is not registered, so it can be offered again later.
void CycleConveyor::SubscribeOnTakeBeltElements(BeltElementsBranch& road) {
    const Platform::Ref<BeltElementsBranch> ref(road);
    if (!road._firstElement ||
        std::find(_beltElementsRoads.begin(), _beltElementsRoads.end(), ref) != _beltElementsRoads.end()) {
        return;
    }
    _beltElementsRoads.push_back(ref);
    road.StartThisConveyerOnParentTF = BranchPointOf(road._firstElement->PositionInStartCenterLine(),
                                                     road._firstElement->PositionInEndCenterLine());
}

bool CycleConveyor::CrossesBranchPoint(float prevTF, float newTF) const {
    const auto next = std::upper_bound(_branchPoints.begin(), _branchPoints.end(), prevTF);
    return next != _branchPoints.end() && *next < newTF;
}

// On true the parcel already belongs to the branch, so the caller must drop it from this loop. A
// refusal does not end the search: another branch passed in the same step may still accept.
bool CycleConveyor::TryTakeItemToOffice(const ConveyerItemPtr& item, float prevTF, float newTF) {
    for (const Branch& branch : _branches) {
        if (!(prevTF < branch.tf) || !(branch.tf < newTF)) {
            continue;
        }
        // The road takes parcels off the loop itself; the loop's reservation for a feeding
        // conveyor is never one of its own parcels, so it stays as it is.
        if (branch.road != nullptr) {
            if (branch.road->CanTakeElement(item)) {
                return true;
            }
            continue;
        }
        OfficeBranchConveyor& office = *branch.conveyer;
        const float distance = glm::distance(office.Owner().TransformPoint(office.Spline().SegmentPoint(0)),
                                             item->Transform->Position());
        if (office.CanTakeElement(item, distance)) {
            return true;
        }
    }
    return false;
}

// The raw pointers in _branches are only good for the step that read them, which is why Move calls
// this before touching a parcel.
void CycleConveyor::RefreshBranches() {
    _branchesNow.clear();
    for (const auto& subscribed : _subscribesOnTake) {
        if (OfficeBranchConveyor* office = subscribed.Get()) {
            _branchesNow.push_back(Branch{office->StartThisConveyerOnParentTF, office, nullptr});
        }
    }
    for (const auto& subscribed : _beltElementsRoads) {
        if (BeltElementsBranch* road = subscribed.Get()) {
            _branchesNow.push_back(Branch{road->StartThisConveyerOnParentTF, nullptr, road});
        }
    }
    const auto same = [](const Branch& a, const Branch& b) {
        // With ==, a NaN position would differ from itself and the points would be sorted again on
        // each step.
        return Platform::SameBits(a.tf, b.tf) && a.conveyer == b.conveyer && a.road == b.road;
    };
    if (std::equal(_branchesNow.begin(), _branchesNow.end(), _branches.begin(), _branches.end(), same)) {
        return;
    }
    _branches.swap(_branchesNow);
    _branchPoints.clear();
    for (const Branch& branch : _branches) {
        // NaN has no place in an ordering, so one in the list would break both the sort and the
        // binary search. Its branch stays in _branches, where the comparisons with NaN fail and it
        // is passed over.
        if (!std::isnan(branch.tf)) {
            _branchPoints.push_back(branch.tf);
        }
    }
    std::sort(_branchPoints.begin(), _branchPoints.end());
}

// This override reads neither _state nor GetStep, so stopping the loop through SetState affects
// the slats but not the parcels.
void CycleConveyor::Move() {
    RefreshBranches();
    const float step = _moveSpeed * GetWorld().Time().DeltaTime();
    const glm::mat4& toWorld = Owner().LocalToWorld();
    for (std::size_t i = 0; i < _items.size();) {
        const ConveyerItemPtr& item = _items[i];
        Platform::SceneObject* parcel = item->Transform.Get();
        if (parcel == nullptr) {
            // After an erase the next parcel sits at index i, so i must not advance, and the item
            // reference must not be used again.
            _items.erase(_items.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        const float prevTF = item->TF;
        const glm::vec3 local = _spline.Move(item->TF, _direction, step, _clamping);
        Platform::KinematicBody* body = item->Body.Get();
        // Most steps cross no branch point: the parcel goes straight to where its body would be put.
        if (!CrossesBranchPoint(prevTF, item->TF)) {
            if (body != nullptr) {
                body->MoveNow(glm::vec3(Platform::Multiply(toWorld, glm::vec4(local, 1.0f))));
            } else {
                parcel->SetLocalPosition(local);
            }
            ++i;
            continue;
        }
        // An office measures the parcel where the curve put it, and its body follows in the physics
        // step unless the office takes it.
        parcel->SetLocalPosition(local);
        if (body != nullptr) {
            body->MovePosition(glm::vec3(Platform::Multiply(toWorld, glm::vec4(local, 1.0f))));
        }
        if (TryTakeItemToOffice(item, prevTF, item->TF)) {
            _items.erase(_items.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        ++i;
    }
}

}  // namespace Velmora::Engine
