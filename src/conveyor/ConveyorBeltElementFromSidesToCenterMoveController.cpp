#include "conveyor/ConveyorBeltElementFromSidesToCenterMoveController.h"

#include <algorithm>

#include "conveyor/PostSubject.h"
#include "platform/SceneObject.h"
#include "platform/World.h"

namespace Velmora::Engine {

namespace {
// A side parcel this close to its centre line counts as on it.
constexpr float kOnCentreLine = 0.01f;
// Below this a side's move has no direction.
constexpr float kNoDirection = 1e-5f;
// The merge passes its own state on only while both sides move at least this much a frame.
constexpr float kMovingSide = 0.05f;
}  // namespace

using Self = ConveyorBeltElementFromSidesToCenterMoveController;

void Self::Awake() {
    ConveyorBeltElementController::Awake();
    OnChangedState.Subscribe(this, &Self::OnChangedStateE);
    if (_left) {
        _left->OnChangedState.Subscribe(this, &Self::ChangeStateLeft);
        _left->OnReadyTransferPostSubject.Subscribe(this, &Self::OnReadyTransferPostSubjectSide);
    }
    if (_right) {
        _right->OnChangedState.Subscribe(this, &Self::ChangeStateRight);
        _right->OnReadyTransferPostSubject.Subscribe(this, &Self::OnReadyTransferPostSubjectSide);
    }
}

void Self::OnDestroy() {
    ConveyorBeltElementController::OnDestroy();
    for (const auto* side : {&_left, &_right}) {
        if (*side) {
            (*side)->OnChangedState.Unsubscribe(this, &Self::ChangeStateLeft);
            (*side)->OnChangedState.Unsubscribe(this, &Self::ChangeStateRight);
            (*side)->OnReadyTransferPostSubject.Unsubscribe(this, &Self::OnReadyTransferPostSubjectSide);
        }
    }
}

void Self::SetSpeedBeltLines(float value) {
    if (_left) {
        _left->SetSpeedBeltLines(value);
    }
    if (_right) {
        _right->SetSpeedBeltLines(value);
    }
}

void Self::OnReadyTransferPostSubjectSide(PostSubject& postSubject) {
    postSubject.IsTransfering = true;
    SetState(ConveyorBeltState::Stoped);
    OnReadyTransferPostSubject.Invoke(postSubject);
}

void Self::ChangeStateOfOthers(ConveyorBeltElementController& other,
                               void (Self::*otherHandler)(ConveyorBeltState), ConveyorBeltState value) {
    // Unsubscribed while the requests run, so that they do not echo back.
    OnChangedState.Unsubscribe(this, &Self::OnChangedStateE);
    other.OnChangedState.Unsubscribe(this, otherHandler);
    SetState(value);
    other.SetState(value);
    other.OnChangedState.Subscribe(this, otherHandler);
    OnChangedState.Subscribe(this, &Self::OnChangedStateE);
}

void Self::ChangeStateLeft(ConveyorBeltState value) {
    if (_right) {
        ChangeStateOfOthers(*_right, &Self::ChangeStateRight, value);
    }
}

void Self::ChangeStateRight(ConveyorBeltState value) {
    if (_left) {
        ChangeStateOfOthers(*_left, &Self::ChangeStateLeft, value);
    }
}

void Self::OnChangedStateE(ConveyorBeltState value) {
    if (!_left || !_right) {
        return;
    }
    if (glm::length(_left->GetNextMoveByLastElement()) < kMovingSide) {
        return;
    }
    if (glm::length(_right->GetNextMoveByLastElement()) < kMovingSide) {
        return;
    }
    _left->SetState(value);
    _right->SetState(value);
}

void Self::Update() {
    if (!_left || !_right) {
        return;
    }
    const bool leftEmpty = _left->Items().empty();
    const bool rightEmpty = _right->Items().empty();
    if (_state == ConveyorBeltState::Stoped || (leftEmpty && rightEmpty)) {
        return;
    }
    const glm::vec3 leftMove = _left->GetNextMoveByLastElement();
    const glm::vec3 rightMove = _right->GetNextMoveByLastElement();
    const float a = glm::length(leftMove);
    const float b = glm::length(rightMove);
    const float ownStep = _speed * GetWorld().Time().DeltaTime();
    // An empty side sets no limit: were the left one empty, its zero move would be the smaller one
    // and hold the right side's parcels still for good.
    float shared = ownStep;
    if (rightEmpty || (!leftEmpty && a < b)) {
        shared = a;
    } else if (leftEmpty || a > b) {
        shared = b;
    }
    float budget = ownStep;
    MoveSide(*_left, leftMove, shared, budget);
    MoveSide(*_right, rightMove, shared, budget);
}

void Self::MoveSide(ConveyorBeltElementController& side, const glm::vec3& sideMove, float sharedStep,
                    float& budget) {
    const float length = glm::length(sideMove);
    const glm::vec3 along = length > kNoDirection ? sharedStep * sideMove / length : glm::vec3(0.0f);
    for (PostSubject* postSubject : side.Items()) {
        if (postSubject == nullptr) {
            // Gone: its entry is the first empty one left in the side's list.
            const std::vector<PostSubject*> now = side.Items();
            side.RemovePostSubjectAt(
                static_cast<int>(std::find(now.begin(), now.end(), nullptr) - now.begin()));
            continue;
        }
        const glm::vec3 position = postSubject->Owner().Position();
        const glm::vec3 centre = side.GetPositionInCenterOnBeltLineFromPoint(position);
        const float off = glm::distance(position, centre);
        if (off > kOnCentreLine) {
            budget = std::min(off, budget);
            side.MovePostSubject(*postSubject, budget * (centre - position) / off);
        } else {
            side.MovePostSubject(*postSubject, along);
        }
    }
}

}  // namespace Velmora::Engine
