// Straight belt elements: the common move, the pull back to the centre line, the spacing test of
// a take-over and the always-working exception.
#include <gtest/gtest.h>

#include "conveyor/BeltElementWorld.h"

namespace Velmora::Testing {
namespace {

using Engine::ConveyorBeltElementController;
using Engine::ConveyorBeltState;

class BeltElementTest : public BeltElementWorld {};

// At 2 units a second and 0.1 s a frame, each step is 0.2. The first parcel covers its 3 units in
// about 15 of the 40 frames, and the others stop with it, keeping their gaps of 1.
TEST_F(BeltElementTest, ParcelsMoveTogetherUntilTheLastReachesTheEndThenStandStill) {
    auto& belt = MakeElement("Belt", glm::vec3(0.0f), glm::vec3(0.0f, 0.0f, 10.0f), 2.0f);
    int offers = 0;
    belt.OnReadyTransferPostSubject.Subscribe(this, [&](Engine::PostSubject&) { ++offers; });
    auto& first = OnElement(belt, glm::vec3(0.0f, 0.0f, 7.0f));
    auto& second = OnElement(belt, glm::vec3(0.0f, 0.0f, 6.0f));
    auto& third = OnElement(belt, glm::vec3(0.0f, 0.0f, 5.0f));

    Frames(1);
    EXPECT_NEAR(At(first).z, 7.2f, 1e-4f);
    EXPECT_NEAR(At(second).z, 6.2f, 1e-4f);
    EXPECT_NEAR(At(third).z, 5.2f, 1e-4f);

    Frames(40);
    EXPECT_EQ(belt.State(), ConveyorBeltState::Stoped);
    // With no next element nobody takes the parcel, yet it is offered once and not again on every
    // frame that it waits.
    EXPECT_EQ(offers, 1);
    EXPECT_NEAR(At(first).z, 10.0f, 1e-3f);
    EXPECT_NEAR(At(second).z, 9.0f, 1e-3f);
    EXPECT_NEAR(At(third).z, 8.0f, 1e-3f);
    const glm::vec3 before = At(third);
    Frames(10);
    // Compared exactly, since a stopped belt must not move its parcels even by a rounding error.
    EXPECT_EQ(At(third), before);
}

struct StrayCase {
    float off;
    glm::vec3 expected;  // after one frame of a belt along +z at 2 units a second
};

// The step is 0.2 a frame. From 0.3 off the line the parcel gets to 0.1, from 0.05 it reaches the
// line, and in both cases z stays at 3 because the pull uses up the frame. At 0.004 it counts as
// on the line, so it moves on and keeps its small offset.
TEST_F(BeltElementTest, AStrayParcelIsPulledBackBeforeItMovesOn) {
    const StrayCase cases[] = {
        {0.004f, glm::vec3(0.004f, 0.0f, 3.2f)},  // on the line: moves with the belt
        {0.3f, glm::vec3(0.1f, 0.0f, 3.0f)},      // only sideways, by the belt's step
        {0.05f, glm::vec3(0.0f, 0.0f, 3.0f)},     // lands on the line in this frame
    };
    for (const StrayCase& stray : cases) {
        auto& belt = MakeElement("Belt", glm::vec3(0.0f), glm::vec3(0.0f, 0.0f, 10.0f), 2.0f);
        OnElement(belt, glm::vec3(0.0f, 0.0f, 5.0f));  // the last parcel, on the line, sets the move
        auto& stranger = OnElement(belt, glm::vec3(stray.off, 0.0f, 3.0f));
        Frames(1);
        EXPECT_NEAR(At(stranger).x, stray.expected.x, 1e-4f) << stray.off;
        EXPECT_NEAR(At(stranger).z, stray.expected.z, 1e-4f) << stray.off;
        // The element is a child of its belt object, so destroying the parent removes both; the
        // frame after it lets the removal happen before the next case.
        world->Destroy(*belt.Owner().Parent());
        Frames(1);
    }
}

// The step is shared and shrinks during the walk: the near parcel needs only 0.05 to reach the
// line, and that becomes the limit for the far one, which goes from 0.3 to 0.25.
TEST_F(BeltElementTest, TheNearestStrayParcelLimitsEveryLaterPullOfTheFrame) {
    auto& belt = MakeElement("Belt", glm::vec3(0.0f), glm::vec3(0.0f, 0.0f, 10.0f), 2.0f);
    auto& far = OnElement(belt, glm::vec3(0.3f, 0.0f, 5.0f));
    auto& near = OnElement(belt, glm::vec3(-0.05f, 0.0f, 3.0f));  // index 0: walked first
    Frames(1);
    EXPECT_NEAR(At(near).x, 0.0f, 1e-5f);
    EXPECT_NEAR(At(far).x, 0.25f, 1e-5f) << "pulled by 0.05, not by the full step of 0.2";
}

struct TakeOverCase {
    const char* what;
    bool upstreamAlwaysWork;
    bool downstreamAlwaysWork;
    float otherParcelAt;  // on the downstream element, which starts at z 5 and needs 0.5
    bool taken;
};

// Room is measured from the start of the taking element at z 5: a parcel at 5.2 leaves 0.2, less
// than the required 0.5, while one at 5.8 leaves 0.8. The test is skipped only if both elements
// have the always-work flag.
TEST_F(BeltElementTest, AnOfferedParcelIsTakenOnlyWithRoomUnlessBothElementsAlwaysWork) {
    const TakeOverCase cases[] = {
        {"too close", false, false, 5.2f, false},
        {"far enough", false, false, 5.8f, true},
        {"both always work", true, true, 5.2f, true},
        {"only the taker always works", false, true, 5.2f, false},
    };
    for (const TakeOverCase& c : cases) {
        // The link and the flags are set before EndConstruction, so they are in place by the time
        // the elements start to run.
        world->BeginConstruction();
        auto& up = MakeElement("Up", glm::vec3(0.0f, 0.0f, 4.0f), glm::vec3(0.0f, 0.0f, 5.0f), 2.0f);
        // A still belt: the parcel already on it stays where the case puts it.
        auto& down = MakeElement("Down", glm::vec3(0.0f, 0.0f, 5.0f), glm::vec3(0.0f, 0.0f, 10.0f), 0.0f);
        up._nextBeltElement = down;
        up._alwaysWork = c.upstreamAlwaysWork;
        down._alwaysWork = c.downstreamAlwaysWork;
        world->EndConstruction();
        OnElement(down, glm::vec3(0.0f, 0.0f, c.otherParcelAt));
        // Only 0.1 short of the end, so one step of 0.2 brings it there and it is offered at once.
        auto& offered = OnElement(up, glm::vec3(0.0f, 0.0f, 4.9f));

        Frames(3);
        EXPECT_EQ(Holds(down, offered), c.taken) << c.what;
        EXPECT_EQ(Holds(up, offered), !c.taken) << c.what;
        // A parcel remembers the element it came from only after a take-over; a refused one must
        // not point at `up`.
        EXPECT_EQ(offered.PreviousConveyorBeltElementController().Get() == &up, c.taken) << c.what;
        // A refused parcel stops the upstream element unless that element always works, and a
        // take-over sets it working again.
        EXPECT_EQ(up.State(),
                  c.taken || c.upstreamAlwaysWork ? ConveyorBeltState::Work : ConveyorBeltState::Stoped)
            << c.what;
        // A refused offer stays in the taker's queue, while a successful one has to leave it.
        EXPECT_EQ(down.QueuePostSubjectsOnTransfer().size(), c.taken ? 0u : 1u) << c.what;
        world->Destroy(*up.Owner().Parent());
        world->Destroy(*down.Owner().Parent());
        Frames(1);
    }
}

// The parcel is offered once, so the taker's queue is what keeps the request alive through the
// five blocked frames.
TEST_F(BeltElementTest, ARefusedParcelWaitsQueuedUntilTheWayIsClear) {
    world->BeginConstruction();
    auto& up = MakeElement("Up", glm::vec3(0.0f, 0.0f, 4.0f), glm::vec3(0.0f, 0.0f, 5.0f), 2.0f);
    auto& down = MakeElement("Down", glm::vec3(0.0f, 0.0f, 5.0f), glm::vec3(0.0f, 0.0f, 10.0f), 0.0f);
    up._nextBeltElement = down;
    world->EndConstruction();
    auto& blocker = OnElement(down, glm::vec3(0.0f, 0.0f, 5.2f));
    auto& offered = OnElement(up, glm::vec3(0.0f, 0.0f, 4.9f));
    Frames(5);
    ASSERT_TRUE(Holds(up, offered));

    // The gap grows from 0.2 to 1.0, and a single frame is then enough for the queued parcel to be
    // taken and `up` to restart.
    blocker.Owner().SetPosition(glm::vec3(0.0f, 0.0f, 6.0f));
    Frames(1);
    EXPECT_TRUE(Holds(down, offered));
    EXPECT_EQ(up.State(), ConveyorBeltState::Work);
    EXPECT_TRUE(down.QueuePostSubjectsOnTransfer().empty());
}

// The belt has no next element, so a take-over can't restart it. The parcel's destruction must do
// that, or the empty belt would stand still for good.
TEST_F(BeltElementTest, AParcelDestroyedOnAnElementLeavesItAndRestartsIt) {
    auto& belt = MakeElement("Belt", glm::vec3(0.0f), glm::vec3(0.0f, 0.0f, 1.0f), 2.0f);
    auto& parcel = OnElement(belt, glm::vec3(0.0f, 0.0f, 0.9f));
    Frames(2);
    ASSERT_EQ(belt.State(), ConveyorBeltState::Stoped);
    world->Destroy(parcel.Owner());
    Frames(1);
    EXPECT_TRUE(belt.Items().empty());
    EXPECT_EQ(belt.State(), ConveyorBeltState::Work);
}

}  // namespace
}  // namespace Velmora::Testing
