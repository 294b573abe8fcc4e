/*
 * Steps a simulated dock frame by frame to check how long the forklift carries each box and what
 * the departing truck pays. The tests stock parcels and call FramesToDeparture, which waits for
 * loading to start and counts frames until the truck leaves that state. The payments list is read
 * only after that.
 */
#include <gtest/gtest.h>

#include <vector>

#include "DockWorld.h"
#include "platform/ui/PointerEvents.h"

namespace Velmora::Engine {
namespace {

using Testing::DockWorld;

class ForkliftTest : public DockWorld {
protected:
    // Frames from the start of loading to the truck's departure.
    int FramesToDeparture(const std::function<void(int frame)>& eachFrame = {}) {
        RunUntil([&] { return truck->State() == TruckState::Loading; });
        int frames = 0;
        // The cap of 600 frames, ten seconds at 60 a second, ends the loop when the truck stays in
        // loading, so a stuck truck fails an expectation instead of hanging the run.
        while (truck->State() == TruckState::Loading && frames < 600) {
            if (eachFrame) {
                eachFrame(frames);
            }
            Frames(1);
            ++frames;
        }
        return frames;
    }
};

struct DurationCase {
    int truckSpeedLevel;
    float expected;
};

class ForkliftDurationTest : public ForkliftTest, public ::testing::WithParamInterface<DurationCase> {};

TEST_P(ForkliftDurationTest, TheTruckSpeedLevelShortensEachBox) {
    SetLevel(OfficeUpgrade::TruckSpeed, GetParam().truckSpeedLevel);
    EXPECT_FLOAT_EQ(forklift->Duration(), GetParam().expected);
    Stock(1);
    // One frame to set the box down, then Duration seconds of carrying.
    const int frames = FramesToDeparture();
    // At level 1 the box takes 0.990 s, or 59.4 frames, plus one: 60.4. With the tolerance of 1.5
    // frames, counts from 59 to 61 pass.
    EXPECT_NEAR(frames / 60.0, GetParam().expected + 1.0 / 60.0, 1.5 / 60.0);
}

INSTANTIATE_TEST_SUITE_P(Levels, ForkliftDurationTest,
                         ::testing::Values(DurationCase{1, 1.0f / 1.01f}, DurationCase{100, 0.5f}));

TEST_F(ForkliftTest, ThreeTapsLeaveATenthOfASecondOfTheBox) {
    Stock(1);
    RunUntil([&] { return truck->State() == TruckState::Loading; });
    forklift->_duration = 1.01f;  // at truck speed level 1: exactly 1 second
    ASSERT_FLOAT_EQ(forklift->Duration(), 1.0f);
    // The tenth of a second left is 6 frames and setting the box down adds one, hence the range of
    // 5 to 8 below.
    for (int i = 0; i < 3; ++i) {
        truck->OnPointerClickEvent(Platform::PointerEventData{});
    }
    const int frames = FramesToDeparture();
    EXPECT_GE(frames, 5);
    EXPECT_LE(frames, 8);
}

TEST_F(ForkliftTest, AParcelCollectedDuringTheLastBoxRidesAlong) {
    SetLevel(OfficeUpgrade::TruckCapacity, 3);
    SetLevel(OfficeUpgrade::MaxStock, 3);
    Stock(1);
    FramesToDeparture([&](int frame) {
        // Frame 20 falls well inside the roughly 60 frames of the first box, so the second parcel
        // arrives while the forklift is still carrying.
        if (frame == 20) {
            Stock(1);
        }
    });
    EXPECT_EQ(payments, std::vector<Money>{2});
}

TEST_F(ForkliftTest, WithoutNewParcelsThePartLoadLeaves) {
    SetLevel(OfficeUpgrade::TruckCapacity, 3);
    Stock(1);
    FramesToDeparture();
    EXPECT_EQ(payments, std::vector<Money>{1});
}

TEST_F(ForkliftTest, GoldParcelsPayDouble) {
    SetLevel(OfficeUpgrade::TruckCapacity, 3);
    SetLevel(OfficeUpgrade::MaxStock, 3);
    Stock(1);
    Stock(1, PostSubjectPriceType::Gold);
    Stock(1);
    FramesToDeparture();
    // One, two for the gold parcel and one again make 4, paid as a single sum for the whole load.
    EXPECT_EQ(payments, std::vector<Money>{4});
}

TEST_F(ForkliftTest, TheGateStaysShutWhileTheStockIsEmpty) {
    Seconds(2.0);
    EXPECT_EQ(gate->State(), GateState::Closed);
    EXPECT_EQ(truck->State(), TruckState::Passive);
}

}  // namespace
}  // namespace Velmora::Engine
