/*
 * Plays a truck's round trip in a simulated dock: loading, driving out, turning at the
 * destination, coming back and parking. The tests put boxes in stock, run frames until the truck
 * reaches a state, and then compare payments, positions, recorded states and the barrier. Taps go
 * straight to the truck's pointer handler, and their effect shows in its events, its speed and the
 * haptic pulses counted by the backend. Upgrade levels are set before the stock is added, so the
 * first load already runs under them.
 */
#include <gtest/gtest.h>

#include <vector>

#include "DockWorld.h"
#include "offices/Progressor3D.h"
#include "platform/ui/Image.h"
#include "platform/ui/PointerEvents.h"

namespace Velmora::Engine {
namespace {

using Testing::DockWorld;

class TruckTest : public DockWorld {
protected:
    void Tap() { truck->OnPointerClickEvent(Platform::PointerEventData{}); }
    int MediumPulses() { return backend.Pulses().Count(Platform::HapticStrength::Medium); }
};

struct LoadCase {
    const char* name;
    int truckCapacityLevel;
    int maxStockLevel;
    int stock;
    // The smaller of capacity and stock in these rows: capacity 3 with 2 boxes pays 2, and
    // capacity 3 with 5 boxes pays 3.
    Money expectedPayment;
};

class TruckLoadTest : public TruckTest, public ::testing::WithParamInterface<LoadCase> {};

TEST_P(TruckLoadTest, LeavesFullOrWhenTheStockRunsOut) {
    const LoadCase& c = GetParam();
    SetLevel(OfficeUpgrade::TruckCapacity, c.truckCapacityLevel);
    // The rows keep this level at or above the stock, so the truck's capacity or the stock itself
    // decides the load.
    SetLevel(OfficeUpgrade::MaxStock, c.maxStockLevel);
    Stock(c.stock);
    RunUntil([&] { return truck->State() == TruckState::TravellingForward; });
    EXPECT_EQ(payments, std::vector<Money>{c.expectedPayment});
    EXPECT_EQ(truck->Capacity(), 0);  // the load was paid and cleared at departure
    // A box pays 1 here, so the payment is also the number of boxes taken: 5 in stock less a
    // payment of 3 leaves 2.
    EXPECT_EQ(office->Occupancy(), c.stock - static_cast<int>(c.expectedPayment));
}

INSTANTIATE_TEST_SUITE_P(Cases, TruckLoadTest,
                         ::testing::Values(LoadCase{"CapacityOne", 1, 3, 3, 1},
                                           LoadCase{"StockRunsOut", 3, 3, 2, 2},
                                           LoadCase{"FullOfThree", 3, 5, 5, 3}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TruckTest, DrivesToTheDestinationAndParksBehindItsLine) {
    Stock(1);
    RunUntil([&] { return truck->State() == TruckState::TravellingForward; });
    EXPECT_EQ(barrier->State(), BarrierState::Opening);
    // The near side of the trigger lies at 6 - 0.5 = 5.5 and the truck reaches 1 ahead of its
    // middle, so it turns near 4.5. The tolerance is one frame of travel at speed 4 and 60 frames
    // a second, plus 0.1.
    RunUntil([&] { return truck->State() == TruckState::TravellingBack; });
    // Turned by the trigger: the front of the 2-long body met the 1-long trigger at 6.
    EXPECT_NEAR(truck->Owner().LocalPosition().z, 4.5f, 4.0f / 60.0f + 0.1f);
    RunUntil([&] { return truck->State() == TruckState::Passive; });
    EXPECT_LT(truck->Owner().LocalPosition().z, 0.0f);
    EXPECT_EQ(barrier->State(), BarrierState::Closing);
    // The truck starts out Passive, but the list holds changes of state, so it begins with
    // Loading.
    const std::vector<TruckState> expected{TruckState::Loading, TruckState::TravellingForward,
                                           TruckState::TravellingBack, TruckState::Passive};
    EXPECT_EQ(states, expected);
    // Parked, it stays where it stopped.
    const float parked = truck->Owner().LocalPosition().z;
    Seconds(1.0);
    EXPECT_EQ(truck->Owner().LocalPosition().z, parked);
}

TEST_F(TruckTest, ReadyForTheNextLoadOnceBack) {
    Stock(1);
    // The truck is Passive before its first load too; without the check on states this wait would
    // end at once.
    RunUntil([&] { return truck->State() == TruckState::Passive && !states.empty(); });
    Stock(1);
    RunUntil([&] { return payments.size() == 2; });
    EXPECT_EQ(payments, (std::vector<Money>{1, 1}));
}

TEST_F(TruckTest, TheDestinationIgnoresBodiesOnOtherLayers) {
    truck->Owner().SetLayer(3);
    Stock(1);
    RunUntil([&] { return truck->State() == TruckState::TravellingForward; });
    // At speed 4 this is about 20 units of driving, far past the turning point near 4.5.
    Seconds(5.0);
    EXPECT_EQ(truck->State(), TruckState::TravellingForward);
    EXPECT_GT(truck->Owner().LocalPosition().z, 10.0f);
}

TEST_F(TruckTest, ATapWhileLoadingSpeedsUpTheBox) {
    std::vector<float> speedUps;
    truck->OnSpeedUpLoading.Subscribe(this, [&](float seconds) { speedUps.push_back(seconds); });
    Stock(1);
    RunUntil([&] { return truck->State() == TruckState::Loading; });
    Tap();
    EXPECT_EQ(speedUps, std::vector<float>{0.3f});
    EXPECT_EQ(MediumPulses(), 1);
}

TEST_F(TruckTest, ATapWhileDrivingGivesABurstFromTheLastTap) {
    Stock(1);
    RunUntil([&] { return truck->State() == TruckState::TravellingForward; });
    int moving = 0;
    // Subscribed after departure, so the count covers the two taps made while driving.
    truck->OnSpeedUpMoving.Subscribe(this, [&] { ++moving; });
    Tap();
    EXPECT_EQ(truck->Speed(), 5.0f);
    Seconds(0.2);
    Tap();  // restarts the burst
    Seconds(0.2);
    // This is 0.4 seconds after the first tap and 0.2 after the second. The next check, 0.35 after
    // the second, finds the normal speed again, so a burst counted from the first tap would be
    // over by now.
    EXPECT_EQ(truck->Speed(), 5.0f);
    Seconds(0.15);
    EXPECT_EQ(truck->Speed(), 4.0f);
    EXPECT_EQ(moving, 2);
    EXPECT_EQ(MediumPulses(), 2);
}

TEST_F(TruckTest, ATapWhileParkedChangesNothing) {
    Tap();
    EXPECT_EQ(truck->State(), TruckState::Passive);
    EXPECT_EQ(truck->Speed(), 4.0f);
    EXPECT_EQ(MediumPulses(), 0);
}

TEST_F(TruckTest, TheLoadingBarGrowsWithEachBoxAndHidesAtDeparture) {
    Platform::SceneObject& bar = Make("Loading bar", &truck->Owner());
    auto& progressor = bar.AddComponent<Progressor3D>();
    // The bar is wired by hand, with the fill image as its child, before any stock arrives to
    // start the loading.
    progressor._progressImage = &Make("Fill", &bar).AddComponent<Platform::Image>();
    truck->_progressor3D = progressor;
    SetLevel(OfficeUpgrade::TruckCapacity, 2);
    SetLevel(OfficeUpgrade::MaxStock, 2);
    Stock(2);
    RunUntil([&] { return truck->State() == TruckState::Loading; });
    EXPECT_TRUE(bar.ActiveSelf());
    EXPECT_EQ(progressor._progressImage->fillAmount, 0.0f);
    // Half-way through the second box: 0.5 / 2 + 1 / 2.
    RunUntil([&] { return truck->Capacity() == 1; });
    // The wait ends on the first frame at or past 0.75, hence the small tolerance for overshoot.
    RunUntil([&] { return progressor._progressImage->fillAmount >= 0.75f; });
    EXPECT_NEAR(progressor._progressImage->fillAmount, 0.75f, 0.02f);
    RunUntil([&] { return truck->State() == TruckState::TravellingForward; });
    EXPECT_FALSE(bar.ActiveSelf());
}

}  // namespace
}  // namespace Velmora::Engine
