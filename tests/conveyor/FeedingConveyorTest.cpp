/*
 * Steps a simulated world to check how parcels pass from a feeding conveyor, with one lane or two,
 * onto a loop. At a hold position near its end the feeder asks the loop for room; a yes also
 * reserves the loop for that parcel, and a no stops the feeder until a later request succeeds. The
 * tests build straight curves so that positions convert easily to distances. They mostly keep the
 * loop at speed 0, so that its parcels stay where the test put them. Blockers and reserved parcels
 * are removed by destroying them.
 */
#include <gtest/gtest.h>

#include "conveyor/ConveyorBeltLinesElementController.h"
#include "conveyor/ConveyorWorld.h"

namespace Velmora::Testing {
namespace {

using Engine::ConveyerItemPtr;
using Engine::ConveyorState;

class FeedingConveyorTest : public ConveyorWorld {
protected:
    // A loop laid out straight (0,0,0) → (0,0,length), so that lengths are position values × length.
    Engine::CycleConveyor& StraightCycle(float length, float speed) {
        // Positions on this loop convert by its length: on a loop of 15, position 0.02 is 0.3
        // units past the start and 0.98 is 0.3 units before it.
        auto& cycle = MakeCycle(Straight({0, 0, 0}, {0, 0, length}), speed);
        cycle._spline.Refresh();
        return cycle;
    }

    // A feeding conveyor of length 10 ending at the cycle's start point.
    Engine::FeedingConveyor& Feeding(Engine::CycleConveyor& cycle, float speed) {
        auto& feeding =
            MakeConveyer<Engine::FeedingConveyor>("Feeding", Straight({-10, 0, 0}, {0, 0, 0}), speed);
        feeding.SetNextConveyer(cycle);
        return feeding;
    }

    // Frames until the loop holds a reservation for a feeding conveyor's front parcel.
    int FramesToReservation(Engine::CycleConveyor& cycle, int limit = 100) {
        // The reservation is checked before each step, so 0 means it was already held on entry,
        // and -1 means it did not appear within the limit. The world stays advanced afterwards, so
        // a second call counts from where the first one ended.
        for (int frame = 0; frame < limit; ++frame) {
            if (cycle.TakingElement() != nullptr) {
                return frame;
            }
            world->Step();
        }
        return -1;
    }

    // Puts a parcel of kind 1 on the loop without a feeder. The position is written after AddItem
    // so that it is the value that stands. Only the position is set here, not the parcel's place
    // in the scene.
    ConveyerItemPtr OnCycleAt(Engine::CycleConveyor& cycle, float tf) {
        ConveyerItemPtr item = ItemFor(MakeParcel(1));
        cycle.AddItem(item, false);
        item->TF = tf;
        return item;
    }
};

TEST_F(FeedingConveyorTest, FrontParcelIsAcceptedAtTheHoldPositionRunsOutAndJoinsTheLoopAtItsStart) {
    auto& cycle = StraightCycle(15.0f, 0.0f);
    auto& feeding = Feeding(cycle, 5.0f);
    Engine::PostSubject& parcel = MakeParcel(1);
    feeding.AddItem(ItemFor(parcel), true);
    EXPECT_EQ(parcel.Owner().Position(), glm::vec3(-10, 0, 0));

    // A negative value means not seen yet, so only the first frame with the transfer flag is
    // recorded, not the later run-out positions.
    float reservedAt = -1.0f;
    ASSERT_TRUE(FramesUntil([&] {
        if (feeding.ItemCount() == 1 && feeding.Items()[0]->IsTransfering && reservedAt < 0.0f) {
            reservedAt = feeding.Items()[0]->TF;
        }
        EXPECT_EQ(feeding.State(), ConveyorState::Work);
        return cycle.ItemCount() == 1;
    }));
    // Speed 5 moves a parcel 0.1 units a step, which is 0.01 of a curve 10 long. The first
    // position checked beyond 0.92 can therefore overshoot by about one step, hence the tolerance
    // of 0.011.
    EXPECT_NEAR(reservedAt, 0.92f, 0.011f);
    EXPECT_EQ(feeding.ItemCount(), 0u);
    // The exact comparison works because the loop stands still: the parcel stays at the position
    // it was given on joining.
    EXPECT_EQ(cycle.Items()[0]->TF, 0.0f);
    EXPECT_FALSE(cycle.Items()[0]->IsTransfering);
    EXPECT_EQ(cycle.TakingElement(), nullptr);
    EXPECT_EQ(parcel.Owner().Parent(), &cycle.Owner());
    EXPECT_NEAR(glm::length(parcel.Owner().Position()), 0.0f, 1e-4f);
}

struct RoomCase {
    const char* name;
    float waitingTF;
    bool accepted;
};

TEST_F(FeedingConveyorTest, LoopTakesAParcelOnlyWithRoomAtItsStartPoint) {
    // A run-out of 10 × (1 − 0.92) = 0.8 and a parcel 0.3 past or before the start point.
    const RoomCase cases[] = {
        {"0.3 past the start: 0.3 + 0.8 > 1", 0.02f, true},
        {"0.3 before the start: 0.3 − 0.8 < 1", 0.98f, false},
        {"far along the loop", 0.5f, true},
    };
    for (const RoomCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto& cycle = StraightCycle(15.0f, 0.0f);
        OnCycleAt(cycle, c.waitingTF);
        const ConveyerItemPtr offered = ItemFor(MakeParcel(1));
        // The call is more than a query: when it accepts, it also stores the offered parcel as the
        // loop's reservation, and a refusal leaves none. In the first case 0.3 + 0.8 = 1.1 clears
        // the distance of 1; in the second the gap is |0.3 − 0.8| = 0.5.
        EXPECT_EQ(cycle.CanTakeElement(offered, 0.8f), c.accepted);
        EXPECT_EQ(cycle.TakingElement() == offered, c.accepted);
    }
}

TEST_F(FeedingConveyorTest, ReservedParcelKeepsOthersOutUntilItIsGone) {
    auto& cycle = StraightCycle(10.0f, 0.0f);
    Engine::PostSubject& first = MakeParcel(1);
    const ConveyerItemPtr reserved = ItemFor(first);
    reserved->TF = 0.92f;  // still on its feeding conveyor, at the hold position
    ASSERT_TRUE(cycle.CanTakeElement(reserved, 0.8f));

    const ConveyerItemPtr second = ItemFor(MakeParcel(2));
    second->TF = 0.92f;
    EXPECT_FALSE(cycle.CanTakeElement(second, 0.8f));
    EXPECT_EQ(cycle.TakingElement(), reserved);
    // Asking again for the reserved parcel itself is not blocked by its own reservation.
    EXPECT_TRUE(cycle.CanTakeElement(reserved, 0.8f));

    // Nothing releases the reservation explicitly. Destroying the parcel has to be enough, without
    // a step in between, or the loop would refuse other parcels for good.
    world->DestroyImmediate(first.Owner());
    EXPECT_TRUE(cycle.CanTakeElement(second, 0.8f));
    EXPECT_EQ(cycle.TakingElement(), second);
}

TEST_F(FeedingConveyorTest, FullLoopStopsTheFeedingConveyorAndItsSlatsUntilRoomIsMade) {
    auto& cycle = StraightCycle(15.0f, 0.0f);
    auto& feeding = Feeding(cycle, 5.0f);
    auto& slats = Make("Slats").AddComponent<Engine::ConveyorBeltLinesElementController>();
    feeding._conveyorBeltLinesElementController.push_back(slats);
    // The feeder already has this speed, but it was set before the slats were registered. Setting
    // it again is what passes it on to them.
    feeding.SetSpeed(5.0f);
    EXPECT_EQ(slats.Speed(), 5.0f);

    // Position 0.01 of 15 is 0.15 past the start. With the run-out of 0.8 that gives 0.95, just
    // short of the distance of 1, so the loop refuses.
    const ConveyerItemPtr blocker = OnCycleAt(cycle, 0.01f);
    Engine::PostSubject& front = MakeParcel(1);
    Engine::PostSubject& behind = MakeParcel(1);
    feeding.AddItem(ItemFor(front), true);
    Frames(20);  // two units apart along the curve
    feeding.AddItem(ItemFor(behind), true);

    ASSERT_TRUE(FramesUntil([&] { return feeding.State() == ConveyorState::Stoped; }));
    EXPECT_EQ(slats.State(), ConveyorState::Stoped);
    Frames(5);
    const glm::vec3 heldFront = front.Owner().Position();
    const glm::vec3 heldBehind = behind.Owner().Position();
    Frames(30);
    EXPECT_EQ(front.Owner().Position(), heldFront);
    EXPECT_EQ(behind.Owner().Position(), heldBehind);
    // The hold position 0.92 on a curve 10 long lies 9.2 from its beginning at x = -10, so the
    // front waits at x = -0.8.
    EXPECT_NEAR(heldFront.x, -10.0f + 9.2f, 0.02f);
    EXPECT_NEAR(heldFront.x - heldBehind.x, 2.0f, 0.02f);
    EXPECT_EQ(cycle.ItemCount(), 1u);

    world->DestroyImmediate(blocker->Transform->GetComponent<Engine::PostSubject>()->Owner());
    // The loop's count is no proof alone, since the blocker had already made it 1. The feeder
    // dropping from two parcels to one shows that the front one has crossed over.
    ASSERT_TRUE(FramesUntil([&] { return cycle.ItemCount() == 1 && feeding.ItemCount() == 1; }));
    EXPECT_EQ(feeding.State(), ConveyorState::Work);
    EXPECT_EQ(slats.State(), ConveyorState::Work);
    EXPECT_EQ(cycle.Items()[0]->Transform.Get(), &front.Owner());
}

TEST_F(FeedingConveyorTest, BeginConveyorHoldsAtTheHoldPositionAPlainOneOnlyBeyondIt) {
    // 0.5 units a step on curves of length 10: the front reaches position 0.5 after ten steps.
    auto& beginCycle = MakeCycle(Straight({0, 0, 0}, {0, 0, 15}), 0.0f);
    // The curve passed here stays empty because this conveyor moves its parcels along the two lane
    // curves set below.
    auto& begin = MakeConveyer<Engine::ConveyerBegin>("Begin", Platform::Curve(), 25.0f);
    begin._splineRight = Straight({-10, 0, 0}, {0, 0, 0});
    begin._splineLeft = Straight({-10, 0, 2}, {0, 0, 0});
    // At 0.05 of the curve a step, ten steps land on 0.5 itself. That makes the difference between
    // holding at the limit and holding only beyond it visible as one frame.
    begin._maxTF = 0.5f;
    begin.SetNextConveyer(beginCycle);

    auto& plainCycle = MakeCycle(Straight({0, 0, 20}, {0, 0, 35}), 0.0f);
    auto& plain = MakeConveyer<Engine::FeedingConveyor>("Plain", Straight({-10, 0, 20}, {0, 0, 20}), 25.0f);
    plain._maxTF = 0.5f;
    plain.SetNextConveyer(plainCycle);

    begin.AddItem(ItemFor(MakeParcel(1)), Engine::ConveyerBeginSide::Right);
    plain.AddItem(ItemFor(MakeParcel(1)), true);
    const int beginFrames = FramesToReservation(beginCycle);
    ASSERT_GT(beginFrames, 0);
    // Both conveyors started together and the first count stepped them both. A result of 1
    // therefore means that the plain one reserves exactly one frame after the begin conveyor, not
    // one frame after its start.
    EXPECT_EQ(FramesToReservation(plainCycle), 1);
}

TEST_F(FeedingConveyorTest, BothLanesOfTheBeginConveyorHoldAndGoOnTogether) {
    auto& cycle = MakeCycle(Straight({0, 0, 0}, {0, 0, 15}), 0.0f);
    auto& begin = MakeConveyer<Engine::ConveyerBegin>("Begin", Platform::Curve(), 5.0f);
    begin._splineRight = Straight({-10, 0, -3}, {0, 0, 0});
    begin._splineLeft = Straight({-10, 0, 3}, {0, 0, 0});
    begin.SetNextConveyer(cycle);
    const ConveyerItemPtr blocker = OnCycleAt(cycle, 0.01f);

    Engine::PostSubject& right = MakeParcel(1);
    Engine::PostSubject& left = MakeParcel(2);
    begin.AddItem(ItemFor(right), Engine::ConveyerBeginSide::Right);
    EXPECT_EQ(right.Owner().Position(), glm::vec3(-10, 0, -3));
    // The right parcel gets a head start of 20 steps, about 2 units, so the left one is still on
    // its way when the right one is refused. Its standing still then shows that one refusal holds
    // both lanes.
    Frames(20);
    begin.AddItem(ItemFor(left), Engine::ConveyerBeginSide::Left);
    EXPECT_EQ(left.Owner().Position(), glm::vec3(-10, 0, 3));

    ASSERT_TRUE(FramesUntil([&] { return begin.State() == ConveyorState::Stoped; }));
    Frames(3);
    const glm::vec3 heldLeft = left.Owner().Position();
    Frames(20);
    EXPECT_EQ(left.Owner().Position(), heldLeft);
    EXPECT_NEAR(begin.Items2().back().Item->TF, 0.92f, 0.01f);

    world->DestroyImmediate(blocker->Transform->GetComponent<Engine::PostSubject>()->Owner());
    // The loop has to move now: a parcel that joined a standing loop would stay at its start
    // point, and 0 + 0.8 is less than 1, so the second one could never follow.
    cycle.SetSpeed(5.0f);
    Frames(2);
    EXPECT_NE(left.Owner().Position(), heldLeft);
    ASSERT_TRUE(FramesUntil([&] { return begin.ItemCount2() == 0; }));
    EXPECT_EQ(cycle.ItemCount(), 2u);
    EXPECT_EQ(cycle.Items()[1]->Transform.Get(), &right.Owner());
}

}  // namespace
}  // namespace Velmora::Testing
