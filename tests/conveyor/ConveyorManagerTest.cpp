/*
 * Checks how the conveyor manager rules the whole location: one speed for feeder, loops, office
 * branches and slats, a short boost from swipes, and the switch between three loop sizes. Start()
 * builds the location and steps two frames, so stored levels have to be written before it and
 * scene fields set in its configure callback. The loop tests put parcels on the small loop at
 * known TF values and follow them as SetCycleConveyorType hands them to another loop.
 */
#include <gtest/gtest.h>

#include <vector>

#include "conveyor/ConveyerCycleSwipeController.h"
#include "conveyor/ConveyorBeltLinesElementController.h"
#include "conveyor/ConveyorManager.h"
#include "offices/LocationWorld.h"
#include "platform/ui/PointerEvents.h"

namespace Velmora::Engine {
namespace {

class ConveyorManagerTest : public Testing::LocationWorld {
protected:
    // Immediate loading must be chosen before BuildLocation, since it decides whether offices
    // already exist when the loop size is first picked.
    void Start(bool immediateLoads = false, const std::function<void()>& configure = {}) {
        resources().SetImmediateLoads(immediateLoads);
        BuildLocation(configure);
        Frames(2);
    }

    // Five parcels riding the small loop at known position values, newest first.
    std::vector<ConveyerItemPtr> RideSmallLoop() {
        std::vector<ConveyerItemPtr> items;
        for (int i = 0; i < 5; ++i) {
            Platform::SceneObject& parcel = Make("Parcel");
            parcel.AddComponent<Platform::KinematicBody>();
            ConveyerItemPtr item = MakeConveyerItem(parcel);
            Loop(1).AddItem(item, false);
            // TF is written after AddItem, so the known value is the one that stays: 0.1, 0.25,
            // 0.4, 0.55, 0.7. Inserting at the front gives the order that Items() is compared with
            // later, 0.7 first.
            item->TF = 0.1f + 0.15f * static_cast<float>(i);
            items.insert(items.begin(), item);
        }
        return items;
    }
};

TEST_F(ConveyorManagerTest, OneSpeedForEveryConveyorAndItsSlats) {
    stored->SetID<int>("1BeltSpeedLevel", 50);  // multiplier 2
    ConveyorBeltLinesElementController* slats = nullptr;
    Start(false, [&] {
        conveyor->_baseSpeed = 1.5f;
        // The slats get their speed through the feeder's list, so they have to be entered there
        // while the location is still being configured.
        slats = &Make("Slats", &feeder->Owner()).AddComponent<ConveyorBeltLinesElementController>();
        feeder->_conveyorBeltLinesElementController.emplace_back(*slats);
    });
    EXPECT_FLOAT_EQ(conveyor->Speed(), 3.0f);
    EXPECT_FLOAT_EQ(feeder->MoveSpeed(), 3.0f);
    EXPECT_FLOAT_EQ(Loop(1).MoveSpeed(), 3.0f);
    EXPECT_FLOAT_EQ(slats->Speed(), 3.0f);
    for (const Office* office : offices->Offices()) {
        EXPECT_FLOAT_EQ(office->Conveyer()->MoveSpeed(), 3.0f);
    }
    offices->SetBeltSpeedLevel(100);  // multiplier 3
    // The new level reaches the feeder without a frame step: 1.5 * 3 = 4.5.
    EXPECT_FLOAT_EQ(feeder->MoveSpeed(), 4.5f);
}

TEST_F(ConveyorManagerTest, ASwipeBoostLastsUntilAFrameStepWithoutDrag) {
    stored->SetID<int>("1BeltSpeedLevel", 50);
    Start(false, [&] { conveyor->_baseSpeed = 1.5f; });
    auto& swipe = Make("Swipe").AddComponent<ConveyerCycleSwipeController>();
    swipe._conveyorManager = *conveyor;
    swipe._speed = 0.05f;
    Platform::PointerEventData drag;
    // The boost is the drag length times _speed, 40 * 0.05 = 2, on top of the plain 1.5 * 2 = 3.
    drag.delta = glm::vec2(40.0f, 0.0f);
    swipe.OnDrag(drag);
    EXPECT_FLOAT_EQ(feeder->MoveSpeed(), 5.0f);
    Frames(1);  // the boost is taken up and stays applied
    EXPECT_FLOAT_EQ(feeder->MoveSpeed(), 5.0f);
    swipe.OnDrag(drag);  // a drag every frame keeps it up, without adding up across frames
    Frames(1);
    EXPECT_FLOAT_EQ(feeder->MoveSpeed(), 5.0f);
    Frames(1);  // no drag since the last frame step: back to the plain speed
    EXPECT_FLOAT_EQ(feeder->MoveSpeed(), 3.0f);
}

TEST_F(ConveyorManagerTest, ASwipeWithoutMovementBoostsNothingAndTicksNot) {
    Start();
    auto& swipe = Make("Swipe").AddComponent<ConveyerCycleSwipeController>();
    swipe._conveyorManager = *conveyor;
    int swiped = 0;
    swipe.OnSwiped.Subscribe(this, [&] { ++swiped; });
    // The default event has a zero delta, which must leave the speed exactly as it was, raise no
    // OnSwiped and send no pulse.
    const float before = feeder->MoveSpeed();
    swipe.OnDrag(Platform::PointerEventData{});
    EXPECT_EQ(feeder->MoveSpeed(), before);
    EXPECT_EQ(swiped, 0);
    EXPECT_EQ(backend.Pulses().Total(), 0);
}

TEST_F(ConveyorManagerTest, VibrationTicksComeAtMostEveryInterval) {
    Start();
    auto& swipe = Make("Swipe").AddComponent<ConveyerCycleSwipeController>();
    swipe._conveyorManager = *conveyor;
    swipe._interval = 0.1f;
    // Haptic pulses are expected here, so this swipe is injected, unlike the ones in the other
    // tests.
    container.Inject(swipe);
    Platform::PointerEventData drag;
    drag.delta = glm::vec2(1.0f, 0.0f);
    int swiped = 0;
    swipe.OnSwiped.Subscribe(this, [&] { ++swiped; });
    for (int frame = 0; frame < 60; ++frame) {
        swipe.OnDrag(drag);
        Frames(1);
    }
    // OnSwiped comes with every drag, while pulses are held back by the interval. A pulse can only
    // fall on a drag, so the count is given as a range: 8 to 10 in 60 frames is one every six to
    // seven and a half frames.
    EXPECT_EQ(swiped, 60);
    const int ticks = backend.Pulses().Count(Platform::HapticStrength::Light);
    EXPECT_GE(ticks, 8);
    EXPECT_LE(ticks, 10);
}

TEST_F(ConveyorManagerTest, ABiggerLoopTakesOverTheParcelsInOrder) {
    Start();
    ASSERT_EQ(conveyor->CurrentTypeId(), 1);
    const std::vector<ConveyerItemPtr> before = RideSmallLoop();
    std::vector<float> tfs;
    for (const auto& item : Loop(1).Items()) {
        tfs.push_back(item->TF);
    }
    // Going up in size switches the old loop off at once, even unforced. Parcels keep their TF and
    // not their distance, so order and relative spacing survive on a loop of another length.
    conveyor->SetCycleConveyorType(2, false);
    EXPECT_FALSE(Holder(1).Owner().ActiveSelf());
    EXPECT_TRUE(Holder(2).Owner().ActiveSelf());
    EXPECT_TRUE(Loop(1).Items().empty());
    const auto after = Loop(2).Items();
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < after.size(); ++i) {
        EXPECT_EQ(after[i], before[i]) << i;
        EXPECT_EQ(after[i]->TF, tfs[i]) << i;
        EXPECT_EQ(after[i]->Transform->Parent(), &Loop(2).Owner());
    }
    // The feeding conveyor now hands over to the medium loop.
    EXPECT_EQ(feeder->NextConveyer(), &Loop(2));
    // The second switch shows that parcels which were themselves handed over can be handed on
    // again without losing one.
    conveyor->SetCycleConveyorType(3, false);
    EXPECT_EQ(Loop(3).Items().size(), before.size());
    EXPECT_FALSE(Holder(2).Owner().ActiveSelf());
    // At its next step each carried parcel rides the large loop at its position value.
    Frames(1);
    for (const auto& item : Loop(3).Items()) {
        const glm::vec3 onLoop = Loop(3).Owner().TransformPoint(Loop(3).Spline().Interpolate(item->TF));
        EXPECT_NEAR(glm::distance(item->Transform->Position(), onLoop), 0.0f, 1e-4f);
    }
}

TEST_F(ConveyorManagerTest, BackToTheSmallLoopTheOthersStayFiveSecondsUnlessForced) {
    Start();
    conveyor->SetCycleConveyorType(3, true);
    // The flag is what differs from the forced case below: unforced, the large loop stays on
    // beside the small one. 4.9 s is just short of the delay and 4.9 + 0.2 = 5.1 s just past it.
    conveyor->SetCycleConveyorType(1, false);
    EXPECT_TRUE(Holder(1).Owner().ActiveSelf());
    EXPECT_TRUE(Holder(3).Owner().ActiveSelf());
    Seconds(4.9);
    EXPECT_TRUE(Holder(3).Owner().ActiveSelf());
    Seconds(0.2);
    EXPECT_FALSE(Holder(3).Owner().ActiveSelf());
    EXPECT_FALSE(Holder(2).Owner().ActiveSelf());

    conveyor->SetCycleConveyorType(2, true);
    conveyor->SetCycleConveyorType(1, true);
    EXPECT_FALSE(Holder(2).Owner().ActiveSelf());
}

// With immediate template loads the first offices exist before the loop size is chosen.
TEST_F(ConveyorManagerTest, AnOfficeCreatedBeforeTheFirstChoiceGetsItsBranchPointThen) {
    Start(true);
    Frames(3);
    ASSERT_EQ(offices->Offices().size(), 2u);
    // Exactly one subscription per office: fewer would mean an early office was missed, more that
    // it was entered twice.
    const auto subscribed = Loop(1).SubscribesOnTake();
    EXPECT_EQ(subscribed.size(), 2u);
    for (const Office* office : offices->Offices()) {
        // StartThisConveyerOnParentTF starts the branch at a place on the loop, so a value above 0
        // shows it was worked out once the loop was known.
        EXPECT_GT(office->Conveyer()->StartThisConveyerOnParentTF, 0.0f) << office->IdInLocation();
    }
}

TEST_F(ConveyorManagerTest, ReInjectionKeepsOneSubscriptionEach) {
    Start();
    // Each injection goes over the same events again, so a handler added without replacing the
    // earlier one would bring the counts to 2 or 3.
    InjectLocation();
    InjectLocation();
    EXPECT_EQ(upgradeLevels->OnChangedBeltSpeedLevel.Count(), 1u);
    EXPECT_EQ(offices->OnCreatedOffice.Count(), 1u);
}

}  // namespace
}  // namespace Velmora::Engine
