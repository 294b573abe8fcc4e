/*
 * Checks the gate's movement between heights 0 and 2 and the two events that end it. A stocked
 * parcel opens the gate, the opened event comes one frame after the end position and coincides
 * with the start of loading, and the truck's departure closes the gate again.
 */
#include <gtest/gtest.h>

#include "DockWorld.h"

namespace Velmora::Engine {
namespace {

class GateControllerTest : public Testing::DockWorld {
protected:
    GateControllerTest() : DockWorld(Layout{.gateDuration = 0.5f}) {
        gate->OnOpened.Subscribe(this, [this] { ++opened; });
        gate->OnClosed.Subscribe(this, [this] { ++closed; });
    }

    int opened = 0;
    int closed = 0;
};

TEST_F(GateControllerTest, OpensForAParcelAndThenTheTruckLoads) {
    Stock(1);
    Frames(1);
    // Opened from the first frame of the movement.
    EXPECT_EQ(gate->State(), GateState::Opened);
    EXPECT_GT(gate->Owner().LocalPosition().y, 0.0f);
    EXPECT_LT(gate->Owner().LocalPosition().y, 2.0f);
    RunUntil([&] { return gate->Owner().LocalPosition().y >= 2.0f; });
    EXPECT_EQ(opened, 0);
    EXPECT_EQ(truck->State(), TruckState::Passive);
    // The event, and the loading, one frame after the end position.
    Frames(1);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(truck->State(), TruckState::Loading);
}

TEST_F(GateControllerTest, ClosesAsTheTruckLeaves) {
    Stock(1);
    RunUntil([&] { return truck->State() == TruckState::TravellingForward; });
    EXPECT_EQ(gate->State(), GateState::Closed);
    // One frame of closing has already run when the truck is seen travelling: 2 * (1/60) / 0.5 is
    // about 0.067, which leaves the gate at about 1.933.
    EXPECT_EQ(gate->Owner().LocalPosition().y, 2.0f - 2.0f * (1.0f / 60.0f) / 0.5f);
    RunUntil([&] { return closed == 1; });
    EXPECT_EQ(gate->Owner().LocalPosition().y, 0.0f);
}

TEST_F(GateControllerTest, OnlyADepartureClosesIt) {
    // The truck states are handed straight to the gate's handler, so each one is tried without the
    // truck having to reach it.
    gate->Open();
    gate->OnChangedStateTruck(TruckState::Loading);
    gate->OnChangedStateTruck(TruckState::TravellingBack);
    gate->OnChangedStateTruck(TruckState::Passive);
    EXPECT_EQ(gate->State(), GateState::Opened);
}

class GateControllerInstantTest : public Testing::DockWorld {};

TEST_F(GateControllerInstantTest, WithoutADurationTheMovementEndsInItsFirstStep) {
    int opened = 0;
    gate->OnOpened.Subscribe(&opened, [&] { ++opened; });
    gate->Open();
    // The end position is reached inside Open itself, before a frame has run, yet the event still
    // waits for the next frame.
    EXPECT_EQ(gate->Owner().LocalPosition().y, 2.0f);
    EXPECT_EQ(opened, 0);
    Frames(1);
    EXPECT_EQ(opened, 1);
}

}  // namespace
}  // namespace Velmora::Engine
