#pragma once

#include "conveyor/ConveyorBeltElementController.h"

namespace Velmora::Engine {

// Where two side elements (left and right) join. It moves the parcels of both sides in step by
// the smaller of their moves, keeps the three elements in one state, and offers the sides' parcels
// as its own, so that the element after it takes from both sides through one queue. Its own list
// stays empty; the sides have `_notNeedUpdate` set and no next element.
class ConveyorBeltElementFromSidesToCenterMoveController : public ConveyorBeltElementController {
public:
    // Authored.
    Platform::Ref<ConveyorBeltElementController> _left;
    Platform::Ref<ConveyorBeltElementController> _right;

    // The sides' slats show the speed; this element's own are not touched.
    void SetSpeedBeltLines(float value) override;

    // A side offers its last parcel: offered on as this element's own.
    void OnReadyTransferPostSubjectSide(PostSubject& postSubject);
    void OnChangedStateE(ConveyorBeltState value);
    void ChangeStateLeft(ConveyorBeltState value);
    void ChangeStateRight(ConveyorBeltState value);

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    // Moves one side's parcels: off-line ones back towards the line within the shared budget,
    // the others by the shared step along the side's own move.
    void MoveSide(ConveyorBeltElementController& side, const glm::vec3& sideMove, float sharedStep,
                  float& budget);
    void ChangeStateOfOthers(
        ConveyorBeltElementController& other,
        void (ConveyorBeltElementFromSidesToCenterMoveController::*otherHandler)(ConveyorBeltState),
        ConveyorBeltState value);
};

}  // namespace Velmora::Engine
