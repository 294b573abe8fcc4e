#include "conveyor/OfficeConveyorBeltElementController.h"

#include <algorithm>

#include "catalogs/PostSubjectType.h"
#include "conveyor/IOfficeStockRoom.h"
#include "conveyor/PostSubject.h"
#include "conveyor/PostSubjectsOnTheirWay.h"

namespace Velmora::Engine {

using Self = OfficeConveyorBeltElementController;

void Self::Awake() {
    // No registration with a next element: the office's collection takes the parcels at the end.
    OnReadyTransferPostSubject.Subscribe(this, &Self::OnReachedEnd);
}

void Self::OnDestroy() {
    ConveyorBeltElementController::OnDestroy();
    Unsubscribe();
    for (const auto& onWay : _postSubjectsInPath) {
        if (PostSubject* postSubject = onWay.Get()) {
            postSubject->OnDestroyEvent.Unsubscribe(this, &Self::OnPostSubjectInPathDestroyed);
        }
    }
}

void Self::Unsubscribe() {
    if (IOfficeStockRoom* office = _office.Get()) {
        office->CollectPostSubjectEvent().Unsubscribe(this, &Self::OnCollectPostSubject);
    }
}

void Self::SetOffice(Platform::Ref<IOfficeStockRoom> office) {
    Unsubscribe();
    _office = std::move(office);
    if (IOfficeStockRoom* bound = _office.Get()) {
        bound->CollectPostSubjectEvent().Subscribe(this, &Self::OnCollectPostSubject);
    }
}

std::vector<PostSubject*> Self::PostSubjectsInPath() const {
    std::vector<PostSubject*> inPath;
    for (const auto& onWay : _postSubjectsInPath) {
        inPath.push_back(onWay.Get());
    }
    return inPath;
}

bool Self::CheckPostSubject(const PostSubject& postSubject) const {
    const IOfficeStockRoom* office = _office.Get();
    const Velmora::PostSubjectType* kind = office != nullptr ? office->StockedPostSubjectType() : nullptr;
    return kind != nullptr && postSubject.PostSubjectType() != nullptr &&
           postSubject.PostSubjectType()->ID() == kind->ID();
}

bool Self::IsFull() const {
    IOfficeStockRoom* office = _office.Get();
    if (office == nullptr) {
        return true;
    }
    // Every road to the office counts its parcels in one place.
    return office->Occupancy() + static_cast<int>(office->PostSubjectsOnWay().Count()) >=
           office->MaxStockOccupancy();
}

bool Self::InPath(const PostSubject& postSubject) const {
    const Platform::LifeTokenPtr& token = postSubject.Token();
    return std::any_of(_postSubjectsInPath.begin(), _postSubjectsInPath.end(),
                       [&](const auto& onWay) { return onWay.Token() == token; });
}

void Self::AddToPath(PostSubject& postSubject) {
    _postSubjectsInPath.emplace_back(postSubject);
    _office->PostSubjectsOnWay().Add(postSubject);
    // A parcel that disappears on its way (a golden tap) never reaches the office: it must stop
    // counting, or the office would refuse parcels one place early for the rest of the run.
    postSubject.OnDestroyEvent.Subscribe(this, &Self::OnPostSubjectInPathDestroyed);
}

bool Self::Claim(PostSubject& postSubject) {
    if (IsFull() || !CheckPostSubject(postSubject) || InPath(postSubject)) {
        return false;
    }
    AddToPath(postSubject);
    return true;
}

bool Self::CanTransferPostSubject(PostSubject& postSubject) {
    // A parcel claimed at its road's entry already has its place.
    const bool claimed = InPath(postSubject) && postSubject.ConveyorBeltElementController().Get() != this;
    if (!claimed && !Claim(postSubject)) {
        return false;
    }
    AddPostSubject(postSubject, false, false);
    return true;
}

void Self::AddPostSubject(PostSubject& postSubject, bool forceToBegin, bool) {
    ConveyorBeltElementController::AddPostSubject(postSubject, forceToBegin, true);
}

void Self::OnReachedEnd(PostSubject& postSubject) {
    RemovePostSubject(postSubject);
    // From here the collection reports the parcel to the office even if it is tapped while it
    // shrinks, so it counts as on its way until then.
    postSubject.OnDestroyEvent.Unsubscribe(this, &Self::OnPostSubjectInPathDestroyed);
    OnEndPathPostSubject.Invoke(postSubject);
}

void Self::OnCollectPostSubject(const CollectedPostSubject& collected) {
    Forget(collected.postSubject.Token());
    if (IsFull()) {
        SetState(ConveyorBeltState::Stoped);
    }
}

void Self::OnPostSubjectInPathDestroyed(PostSubject& postSubject) {
    Forget(postSubject.Token());
}

void Self::Forget(const Platform::LifeTokenPtr& postSubject) {
    const auto found = std::find_if(_postSubjectsInPath.begin(), _postSubjectsInPath.end(),
                                    [&](const auto& onWay) { return onWay.Token() == postSubject; });
    if (found == _postSubjectsInPath.end()) {
        return;
    }
    _postSubjectsInPath.erase(found);
    if (IOfficeStockRoom* office = _office.Get()) {
        office->PostSubjectsOnWay().Remove(postSubject);
    }
}

void Self::Update() {
    // A collection that leaves the office full stops this branch; once the forklift makes room
    // again the parcels on it must move on, or the branch would stand still for good.
    IOfficeStockRoom* office = _office.Get();
    if (_state == ConveyorBeltState::Stoped && !Items().empty() && office != nullptr &&
        office->Occupancy() < office->MaxStockOccupancy()) {
        SetState(ConveyorBeltState::Work);
    }
    ConveyorBeltElementController::Update();
}

}  // namespace Velmora::Engine
