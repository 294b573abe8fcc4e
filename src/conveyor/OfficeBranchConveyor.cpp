/*
 * Carries parcels from the loop to one office and keeps count of those still on their way. The
 * loop calls CanTakeElement, where Check books the parcel both in _elementsInPath and in the
 * office's shared count. The inherited Move carries it along, and Update reports it once its TF
 * reaches 1. The booking ends in Forget, reached when the office has collected the parcel or when
 * the parcel is destroyed on the way.
 */
#include "conveyor/OfficeBranchConveyor.h"

#include <algorithm>

#include "catalogs/OfficeType.h"
#include "catalogs/PostSubjectType.h"
#include "conveyor/PostSubject.h"
#include "conveyor/PostSubjectsOnTheirWay.h"

namespace Velmora::Engine {

// The office must be assigned before this runs, or collected parcels would never be taken off the
// count.
void OfficeBranchConveyor::Awake() {
    if (_office) {
        _office->CollectPostSubjectEvent().Subscribe(this, &OfficeBranchConveyor::OnCollectPostSubject);
    }
}

void OfficeBranchConveyor::OnDestroy() {
    if (_office) {
        _office->CollectPostSubjectEvent().Unsubscribe(this, &OfficeBranchConveyor::OnCollectPostSubject);
    }
}

bool OfficeBranchConveyor::CheckPostSubject(const PostSubject& postSubject) const {
    const IOfficeStockRoom* served = _office.Get();
    if (served == nullptr || postSubject.PostSubjectType() == nullptr) {
        return false;
    }
    const Velmora::PostSubjectType* kind = served->StockedPostSubjectType();
    // Kinds are matched by ID, so two separate objects describing the same kind still agree.
    return kind != nullptr && postSubject.PostSubjectType()->ID() == kind->ID();
}

// With a maximum of 10 and 7 in stock, 3 on the way make the office full, while 2 leave room for
// one more. A branch without an office counts as full and so admits nothing.
bool OfficeBranchConveyor::IsFull() const {
    IOfficeStockRoom* served = _office.Get();
    if (served == nullptr) {
        return true;
    }
    // Every road to the office counts its parcels in one place.
    return served->Occupancy() + static_cast<int>(served->PostSubjectsOnWay().Count()) >=
           served->MaxStockOccupancy();
}

// More than a query: true means the parcel is booked, so call it only when the parcel will really
// be taken. A parcel already booked here is refused, or it would count twice.
bool OfficeBranchConveyor::Check(Platform::SceneObject& transform) {
    PostSubject* postSubject = transform.GetComponent<PostSubject>();
    if (postSubject == nullptr || IsFull() || !CheckPostSubject(*postSubject)) {
        return false;
    }
    const auto& token = postSubject->Token();
    if (std::any_of(_elementsInPath.begin(), _elementsInPath.end(),
                    [&](const auto& onWay) { return onWay.Token() == token; })) {
        return false;
    }
    _elementsInPath.emplace_back(postSubject);
    // IsFull returned false, so _office is known to be set here.
    _office->PostSubjectsOnWay().Add(*postSubject);
    // A parcel that disappears on the way (a golden tap) never reaches the office: it must stop
    // counting, or the office would refuse parcels one place early for the rest of the run.
    postSubject->OnDestroyEvent.Subscribe(this, &OfficeBranchConveyor::OnPostSubjectDestroyed);
    return true;
}

bool OfficeBranchConveyor::CanTakeElement(const ConveyerItemPtr& item, float distFromFirstPoint) {
    Platform::SceneObject* parcel = item->Transform.Get();
    if (parcel == nullptr || !Check(*parcel)) {
        return false;
    }
    // AddItem makes the parcel a child of this branch, which the local point used below relies on.
    // Until TF is overwritten at the end it still holds the position on the loop, which means
    // nothing on this curve.
    AddItem(item, true);
    const glm::vec3 joined = PointAt(_spline, _spline.DistanceToTF(distFromFirstPoint));
    PlaceParcel(*item, joined);
    item->TF = _spline.DistanceToTF(glm::distance(_spline.SegmentPoint(0), joined));
    return true;
}

void OfficeBranchConveyor::Update() {
    for (std::size_t i = 0; i < _items.size();) {
        if (_items[i]->TF < 1.0f) {
            ++i;
            continue;
        }
        // The copy keeps the item alive past the erase, and erasing before the event means
        // listeners find the parcel already off the branch.
        const ConveyerItemPtr item = _items[i];
        _items.erase(_items.begin() + static_cast<std::ptrdiff_t>(i));
        Platform::SceneObject* parcel = item->Transform.Get();
        PostSubject* postSubject = parcel != nullptr ? parcel->GetComponent<PostSubject>() : nullptr;
        if (postSubject == nullptr) {
            continue;
        }
        // From here the collection reports the parcel to the office even if it is tapped while it
        // shrinks, so it counts as on its way until then.
        postSubject->OnDestroyEvent.Unsubscribe(this, &OfficeBranchConveyor::OnPostSubjectDestroyed);
        OnEndPathPostSubject.Invoke(*postSubject);
    }
}

void OfficeBranchConveyor::OnCollectPostSubject(const CollectedPostSubject& collected) {
    Forget(collected.postSubject.Token());
}

void OfficeBranchConveyor::OnPostSubjectDestroyed(PostSubject& postSubject) {
    Forget(postSubject.Token());
}

// Collection notices come from the office for parcels of other roads too. Only a parcel found in
// this branch's own list lowers the shared count, so a foreign or repeated notice changes nothing.
void OfficeBranchConveyor::Forget(const Platform::LifeTokenPtr& token) {
    const auto found = std::find_if(_elementsInPath.begin(), _elementsInPath.end(),
                                    [&](const auto& onWay) { return onWay.Token() == token; });
    if (found != _elementsInPath.end()) {
        _elementsInPath.erase(found);
        if (_office) {
            _office->PostSubjectsOnWay().Remove(token);
        }
    }
}

}  // namespace Velmora::Engine
