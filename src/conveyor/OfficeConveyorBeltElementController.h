#pragma once

#include <vector>

#include "conveyor/CollectedPostSubject.h"
#include "conveyor/ConveyorBeltElementController.h"
#include "platform/Event.h"

namespace Velmora::Engine {

class IOfficeStockRoom;

// A branch element that leads to one office. Listed as a branch of a passing element, it takes
// passing parcels of its office's kind while the office has room, counting the parcels on their
// way. At its end it hands each parcel to the office's collection.
class OfficeConveyorBeltElementController : public ConveyorBeltElementController {
public:
    // Raised when a parcel reaches the end: the office's collector takes it from here.
    Platform::Event<PostSubject&> OnEndPathPostSubject;

    IOfficeStockRoom* Office() const { return _office.Get(); }
    // Binds the office at the end of this branch (offices open while the location runs).
    void SetOffice(Platform::Ref<IOfficeStockRoom> office);
    // Parcels accepted for this office and not yet collected.
    std::vector<PostSubject*> PostSubjectsInPath() const;

    bool CheckPostSubject(const PostSubject& postSubject) const;
    bool IsFull() const;
    // Counts a parcel on its way here before it reaches this branch (a road's entry does, so that
    // no parcel rides the road without a place in the office); false when it does not fit.
    bool Claim(PostSubject& postSubject);
    bool CanTransferPostSubject(PostSubject& postSubject) override;
    // Always takes the parcel, stopped or not.
    void AddPostSubject(PostSubject& postSubject, bool forceToBegin, bool forceAdd) override;
    void OnCollectPostSubject(const CollectedPostSubject& collected);

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    bool InPath(const PostSubject& postSubject) const;
    void AddToPath(PostSubject& postSubject);
    void Forget(const Platform::LifeTokenPtr& postSubject);
    void OnPostSubjectInPathDestroyed(PostSubject& postSubject);
    void OnReachedEnd(PostSubject& postSubject);
    void Unsubscribe();

    Platform::Ref<IOfficeStockRoom> _office;
    std::vector<Platform::Ref<PostSubject>> _postSubjectsInPath;
};

}  // namespace Velmora::Engine
