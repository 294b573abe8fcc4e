#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "conveyor/ConveyorBeltState.h"
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Ref.h"

namespace Velmora::Engine {

class ConveyorBeltLinesElementController;
class PostSubject;

// One straight piece of a belt-element conveyor. It moves the parcels on it along its centre line
// at its own speed, pulls stray parcels back onto that line, offers its last parcel to the element
// after it once that parcel reaches the end, takes parcels offered from before only when they keep
// the spacing, and diverts passing parcels onto the branch elements that want them. The belt is
// this object's parent: it starts at the parent's position, runs along its forward axis, and is as
// long as its local scale along that axis.
class ConveyorBeltElementController : public Platform::Component {
public:
    // Authored.
    bool _alwaysWork = false;
    Platform::Ref<ConveyorBeltLinesElementController> _conveyorBeltLinesElementController;
    float _speed = 1.0f;     // world units per second
    float _distance = 1.0f;  // spacing a parcel must keep to be taken over
    ConveyorBeltState _state = ConveyorBeltState::Work;
    bool _notNeedUpdate = false;
    Platform::Ref<ConveyorBeltElementController> _nextBeltElement;
    Platform::Ref<ConveyorBeltElementController> _previousBeltElement;
    std::vector<Platform::Ref<ConveyorBeltElementController>> _beltElementsTransferGet;

    Platform::Event<ConveyorBeltState> OnChangedState;
    Platform::Event<PostSubject&> OnReadyTransferPostSubject;

    float Speed() const { return _speed; }
    ConveyorBeltState State() const { return _state; }
    bool AlwaysWork() const { return _alwaysWork; }
    float Distance() const { return _distance; }
    // Index 0 is the parcel added last (start side), the last index the one nearest the end.
    std::vector<PostSubject*> Items() const;
    std::vector<PostSubject*> QueuePostSubjectsOnTransfer() const;
    void ClearQueuePostSubjectsOnTransfer() { _queuePostSubjectsOnTransfer.clear(); }

    void SetSpeed(float value);
    void SetDistance(float value) { _distance = value; }
    virtual void SetSpeedBeltLines(float value);
    void SetState(ConveyorBeltState value);

    // Takes a parcel; ignored while stopped unless forced. `forceToBegin` puts it at the start.
    virtual void AddPostSubject(PostSubject& postSubject, bool forceToBegin, bool forceAdd);
    bool RemovePostSubject(PostSubject& postSubject);
    bool RemovePostSubjectAt(int index);
    // Asked of a branch whether it takes a passing parcel; a plain element never does.
    virtual bool CanTransferPostSubject(PostSubject& postSubject);
    void SubscribeOnTransferSet(ConveyorBeltElementController& beltElementController);
    void SubscribeOnTransferGet(ConveyorBeltElementController& beltElementController);

    // The move that every parcel on the centre line makes this frame; offers the last parcel when
    // it reaches the end.
    glm::vec3 GetNextMoveByLastElement();
    glm::vec3 GetPositionInCenterOnBeltLineFromPoint(const glm::vec3& point) const;
    void MovePostSubject(PostSubject& postSubject, const glm::vec3& moveDirection);
    float GetPositionY(const glm::vec3& pos) const;
    // Distances from `position` to the parcels on this element (and, asked for, the nearest ones
    // on the neighbours), largest first.
    std::vector<float> GetMinAndMaxDistancesOnBeltByPosition(const glm::vec3& position,
                                                             bool withPrevNextBelts,
                                                             bool queryFromOtherBelt) const;
    // Every spacing at `position` is at least this element's `distance`.
    bool KeepsDistanceAt(const glm::vec3& position) const;

    glm::vec3 PositionInStartCenterLine() const;
    glm::vec3 PositionInEndCenterLine() const;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

protected:
    // The engine's vector equality: below this squared length a move is no move.
    static constexpr float kZeroSquared = 9.9999994e-11f;
    static constexpr float kNoStep = 1.4e-45f;

    static bool IsZero(const glm::vec3& move) { return glm::dot(move, move) < kZeroSquared; }
    int IndexOf(const PostSubject& postSubject) const;
    void OnDestroyPostSubject(PostSubject& postSubject);
    // Drops the parcel from its holder for a take-over: the parcel, or none if the holder no longer
    // has it.
    PostSubject* RunTransferPostSubject(PostSubject& postSubject);

private:
    void ReadyTransferPostSubject(PostSubject& postSubject);
    void OnReadyTransferPostSubjectMe(PostSubject& postSubject);
    void CheckPostSubjectForTransferSubscribesSet();
    bool CheckPostSubjectForTransferSubscribesGet(PostSubject& postSubject, const glm::vec3& moveDirection);
    std::vector<ConveyorBeltElementController*> GetSubscribeBeltsBetweenStartAndEndPositionsPostSubject(
        const glm::vec3& position, const glm::vec3& moveDirection) const;
    float GetMinDistanceOnEndFromPreviousBelt(bool queryFromOtherBelt) const;
    float GetMinDistanceOnStartFromNextBelt(bool queryFromOtherBelt) const;
    bool GetDirectionPositionOnBeltLineByOtherPosition(const glm::vec3& other,
                                                       const glm::vec3& position) const;
    const Platform::SceneObject& Belt() const;
    float BeltLength() const;

    std::vector<Platform::Ref<PostSubject>> _items;
    std::vector<Platform::Ref<ConveyorBeltElementController>> _beltElementsTransferSet;
    std::vector<Platform::Ref<PostSubject>> _queuePostSubjectsOnTransfer;
};

}  // namespace Velmora::Engine
