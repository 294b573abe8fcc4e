#pragma once

#include <vector>

#include "conveyor/CollectedPostSubject.h"
#include "conveyor/FeedingConveyor.h"
#include "conveyor/IOfficeStockRoom.h"
#include "platform/Event.h"

namespace Velmora::Engine {

class PostSubject;

// The branch from the cycle conveyor to one office. It admits only its office's parcel kind and
// only while stock plus parcels already on their way stay below the office's maximum stock; at
// its end it reports the parcel for collection.
class OfficeBranchConveyor : public FeedingConveyor {
public:
    // Authored.
    Platform::Ref<IOfficeStockRoom> _office;

    // Where this branch leaves the cycle conveyor: a position value of the cycle's curve.
    float StartThisConveyerOnParentTF = 0.0f;

    Platform::Event<PostSubject&> OnEndPathPostSubject;

    OfficeBranchConveyor() { _maxTF = 1.0f; }

    IOfficeStockRoom* Office() const { return _office.Get(); }
    // Parcels accepted and not yet collected by the office.
    std::size_t ElementsInPathCount() const { return _elementsInPath.size(); }

    bool CheckPostSubject(const PostSubject& postSubject) const;
    bool IsFull() const;
    // Admits the parcel of `transform` if it is of this office's kind and there is room.
    bool Check(Platform::SceneObject& transform);
    // Admits the parcel and places it on this branch at its straight-line distance from the first
    // point.
    bool CanTakeElement(const ConveyerItemPtr& item, float distFromFirstPoint);
    void OnCollectPostSubject(const CollectedPostSubject& collected);

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnPostSubjectDestroyed(PostSubject& postSubject);
    void Forget(const Platform::LifeTokenPtr& token);

    std::vector<Platform::Ref<PostSubject>> _elementsInPath;
};

}  // namespace Velmora::Engine
