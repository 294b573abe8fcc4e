#pragma once

#include "conveyor/CollectedPostSubject.h"
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Ref.h"
#include "platform/Routine.h"

namespace Velmora::Engine {

class OfficeBranchConveyor;
class PostSubject;

// The sink of an office branch: a parcel that reaches the end shrinks away and is reported to the
// office, then removed. Several parcels may shrink at once.
class PostSubjectsCollector : public Platform::Component {
public:
    // Authored.
    Platform::Ref<OfficeBranchConveyor> _officeConveyer;
    float _speedScaling = 1.0f;  // scale units per second

    Platform::Event<const CollectedPostSubject&> OnCollect;

    void OnEndPathPostSubject(PostSubject& postSubject);
    Platform::Routine CollectingPostSubject(CollectedPostSubject collected);

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace Velmora::Engine
