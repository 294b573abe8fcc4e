/*
 * Shrinks parcels that reach the end of an office branch, then reports and removes them. Each
 * arrival starts its own routine, which carries its own record of the parcel, kind and price, so
 * overlapping collections share no state.
 */
#include "conveyor/PostSubjectsCollector.h"

#include <algorithm>

#include "conveyor/OfficeBranchConveyor.h"
#include "conveyor/PostSubject.h"
#include "platform/World.h"

namespace Velmora::Engine {

void PostSubjectsCollector::Awake() {
    if (_officeConveyer) {
        _officeConveyer->OnEndPathPostSubject.Subscribe(this, &PostSubjectsCollector::OnEndPathPostSubject);
    }
}

void PostSubjectsCollector::OnDestroy() {
    if (_officeConveyer) {
        _officeConveyer->OnEndPathPostSubject.Unsubscribe(this, &PostSubjectsCollector::OnEndPathPostSubject);
    }
}

void PostSubjectsCollector::OnEndPathPostSubject(PostSubject& postSubject) {
    // Kind and price are copied now, because the report must still carry them if the parcel
    // disappears midway.
    StartRoutine(CollectingPostSubject(CollectedPostSubject{
        Platform::Ref<PostSubject>(postSubject), postSubject.PostSubjectType(), postSubject.PriceType()}));
}

Platform::Routine PostSubjectsCollector::CollectingPostSubject(CollectedPostSubject collected) {
    for (;;) {
        // Looked up again after each frame, as the parcel may have been destroyed during the wait.
        PostSubject* postSubject = collected.postSubject.Get();
        if (postSubject == nullptr) {
            break;
        }
        Platform::SceneObject& parcel = postSubject->Owner();
        const float scale = parcel.LocalScale().x;
        if (scale <= 0.0f) {
            break;
        }
        // The price type may still change while it shrinks (the all-gold booster ending).
        collected.priceType = postSubject->PriceType();
        // From scale 1 at speed 1 with 0.25 s frames: 0.75, 0.5, 0.25, 0; the next pass ends the
        // loop.
        const float shrunk = std::max(0.0f, scale - _speedScaling * GetWorld().Time().DeltaTime());
        parcel.SetLocalScale(glm::vec3(shrunk));
        co_await Platform::NextFrame();
    }
    // A parcel tapped while it shrank is gone, yet still reported: its office stocks it.
    OnCollect.Invoke(collected);
    // Destroyed only after the report, so listeners can still reach the parcel; checked again in
    // case one of them removed it.
    if (PostSubject* postSubject = collected.postSubject.Get()) {
        GetWorld().Destroy(postSubject->Owner());
    }
}

}  // namespace Velmora::Engine
