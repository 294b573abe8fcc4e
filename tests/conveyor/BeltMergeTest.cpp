// The merging element: both sides move in step, the three elements share one state, and the
// element after the merge takes from both sides through one queue.
#include <gtest/gtest.h>

#include "conveyor/BeltElementWorld.h"

namespace Velmora::Testing {
namespace {

using Engine::ConveyorBeltElementController;
using Engine::ConveyorBeltState;
using Merge = Engine::ConveyorBeltElementFromSidesToCenterMoveController;

// Two side belts along +z at x = -2 and x = 2 that end at z 10, a merge, and the belt after it.
class BeltMergeTest : public BeltElementWorld {
protected:
    void Build(float leftSpeed, float rightSpeed, float mergeSpeed = 1.0f) {
        world->BeginConstruction();
        left = &MakeElement("Left", glm::vec3(-2.0f, 0.0f, 0.0f), glm::vec3(-2.0f, 0.0f, 10.0f), leftSpeed);
        right = &MakeElement("Right", glm::vec3(2.0f, 0.0f, 0.0f), glm::vec3(2.0f, 0.0f, 10.0f), rightSpeed);
        left->_notNeedUpdate = true;
        right->_notNeedUpdate = true;
        after = &MakeElement("After", glm::vec3(0.0f, 0.0f, 10.0f), glm::vec3(0.0f, 0.0f, 20.0f), 1.0f, 0.5f);
        merge = &MakeElement<Merge>("Merge", glm::vec3(0.0f, 0.0f, 9.0f), glm::vec3(0.0f, 0.0f, 10.0f),
                                    mergeSpeed);
        merge->_left = *left;
        merge->_right = *right;
        merge->_nextBeltElement = *after;
        world->EndConstruction();
    }

    ConveyorBeltElementController* left = nullptr;
    ConveyorBeltElementController* right = nullptr;
    ConveyorBeltElementController* after = nullptr;
    Merge* merge = nullptr;
};

struct StepCase {
    const char* what;
    float leftSpeed;  // a frame is 0.1 s: speed 0.2 moves 0.02 a frame
    float rightSpeed;
    bool leftParcel;
    bool rightParcel;
    float leftStep;
    float rightStep;
};

TEST_F(BeltMergeTest, BothSidesMoveByTheSmallerCommonMove) {
    const StepCase cases[] = {
        {"left slower", 0.2f, 0.3f, true, true, 0.02f, 0.02f},
        {"right slower", 0.3f, 0.2f, true, true, 0.02f, 0.02f},
        {"right empty", 0.3f, 0.2f, true, false, 0.03f, 0.0f},
        {"left empty", 0.3f, 0.2f, false, true, 0.0f, 0.02f},
        {"equal moves: the merge's own step", 0.2f, 0.2f, true, true, 0.1f, 0.1f},
    };
    for (const StepCase& c : cases) {
        Build(c.leftSpeed, c.rightSpeed);
        Engine::PostSubject* l = c.leftParcel ? &OnElement(*left, glm::vec3(-2.0f, 0.0f, 3.0f)) : nullptr;
        Engine::PostSubject* r = c.rightParcel ? &OnElement(*right, glm::vec3(2.0f, 0.0f, 3.0f)) : nullptr;
        Frames(1);
        if (l != nullptr) {
            EXPECT_NEAR(At(*l).z, 3.0f + c.leftStep, 1e-5f) << c.what;
        }
        if (r != nullptr) {
            EXPECT_NEAR(At(*r).z, 3.0f + c.rightStep, 1e-5f) << c.what;
        }
        for (auto* element : {left, right, after, static_cast<ConveyorBeltElementController*>(merge)}) {
            world->Destroy(*element->Owner().Parent());
        }
        Frames(1);
    }
}

TEST_F(BeltMergeTest, AStrayParcelOnASideIsPulledBackWithinTheSharedBudget) {
    Build(1.0f, 1.0f, 1.0f);
    auto& straight = OnElement(*left, glm::vec3(-2.0f, 0.0f, 5.0f));
    auto& stray = OnElement(*right, glm::vec3(2.3f, 0.0f, 5.0f));
    Frames(1);
    EXPECT_NEAR(At(stray).x, 2.2f, 1e-5f) << "sideways by the merge's step of 0.1";
    EXPECT_NEAR(At(stray).z, 5.0f, 1e-5f);
    EXPECT_GT(At(straight).z, 5.0f);
}

TEST_F(BeltMergeTest, TheThreeElementsShareOneState) {
    Build(1.0f, 1.0f);
    Frames(1);  // a frame's time, for the moves below
    left->SetState(ConveyorBeltState::Stoped);
    EXPECT_EQ(merge->State(), ConveyorBeltState::Stoped);
    EXPECT_EQ(right->State(), ConveyorBeltState::Stoped);
    right->SetState(ConveyorBeltState::Work);
    EXPECT_EQ(merge->State(), ConveyorBeltState::Work);
    EXPECT_EQ(left->State(), ConveyorBeltState::Work);

    // The merge's own change reaches the sides only while both move at least 0.05 a frame.
    merge->SetState(ConveyorBeltState::Stoped);
    EXPECT_EQ(left->State(), ConveyorBeltState::Work) << "empty sides do not move";
    merge->SetState(ConveyorBeltState::Work);
    OnElement(*left, glm::vec3(-2.0f, 0.0f, 1.0f));
    OnElement(*right, glm::vec3(2.0f, 0.0f, 1.0f));
    left->_speed = 0.6f;  // 0.06 a frame
    right->_speed = 0.6f;
    merge->SetState(ConveyorBeltState::Stoped);
    EXPECT_EQ(left->State(), ConveyorBeltState::Stoped);
    EXPECT_EQ(right->State(), ConveyorBeltState::Stoped);
}

TEST_F(BeltMergeTest, TheElementAfterTakesFromBothSidesThroughOneQueueInOrder) {
    Build(1.0f, 1.0f);
    auto& fromLeft = OnElement(*left, glm::vec3(-2.0f, 0.0f, 9.95f));
    auto& fromRight = OnElement(*right, glm::vec3(2.0f, 0.0f, 9.95f));
    Frames(1);
    // Both reached their ends in the same frame: both are offered as the merge's own, left first.
    EXPECT_EQ(merge->State(), ConveyorBeltState::Stoped);
    EXPECT_EQ(left->State(), ConveyorBeltState::Stoped);
    EXPECT_EQ(right->State(), ConveyorBeltState::Stoped);
    const auto queued = after->QueuePostSubjectsOnTransfer();
    ASSERT_EQ(queued.size(), 2u);
    EXPECT_EQ(queued[0], &fromLeft);
    EXPECT_EQ(queued[1], &fromRight);

    Frames(1);
    EXPECT_TRUE(Holds(*after, fromLeft));
    EXPECT_TRUE(Holds(*right, fromRight)) << "one take-over a frame";
    Frames(12);
    EXPECT_TRUE(Holds(*after, fromRight)) << "taken once the first has moved half a unit on";
    EXPECT_TRUE(left->Items().empty());
    EXPECT_TRUE(right->Items().empty());
    EXPECT_EQ(merge->State(), ConveyorBeltState::Work);
    EXPECT_EQ(left->State(), ConveyorBeltState::Work);
}

}  // namespace
}  // namespace Velmora::Testing
