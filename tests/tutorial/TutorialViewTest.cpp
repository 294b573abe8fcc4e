/*
 * Plays the real game headless and checks when tutorial hints show, where the finger points and
 * what ends them. A test writes a save with Prepare, starts the game on it, brings about a hint's
 * condition and then compares the shown step, the number of fingers and the stored state. The save
 * must be ready before Start, because the game runs on it. A step is typically InProcess while its
 * hint shows, Complete once the player has done what it asks, and NotComplete again when the
 * chance passes unused.
 */
#include <algorithm>
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "catalogs/LocationType.h"
#include "economy/BusinessOwner.h"
#include "input/LocationScrollController.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "support/LogCapture.h"
#include "tutorial/TutorialGame.h"
#include "ui/GameView.h"
#include "ui/LevelView.h"
#include "ui/OfficeView.h"
#include "ui/ShopPanel.h"

namespace Velmora {
namespace {

namespace Keys = Engine::TutorialKeys;
using State = Engine::TutorialState;
using Testing::TutorialGame;

// The finger's point and the button's rectangle are both in screen coordinates, so they compare
// directly. The button's object must have a RectTransform.
bool Inside(const glm::vec2& point, const Platform::Button& button) {
    const Platform::ScreenRect rect = button.Owner().GetComponent<Platform::RectTransform>()->GetScreenRect();
    return Platform::Contains(rect, point);
}

class TutorialTest : public TutorialGame {
protected:
    // Truck() goes through office 1 without a check, so these helpers are for use after Start,
    // which waits for that office.
    bool Loading() { return Truck().State() == Engine::TruckState::Loading; }
    bool Travelling() {
        return Truck().State() == Engine::TruckState::TravellingForward ||
               Truck().State() == Engine::TruckState::TravellingBack;
    }
    // The next loading of office 1's truck, from a moment it is not loading.
    bool NextLoading() {
        // Waiting for the current loading to end keeps it from passing as the next one. Each wait
        // has its own limit of 60 seconds, and if the first runs out the second is not tried.
        return Until([this] { return !Loading(); }) && Until([this] { return Loading(); });
    }
    // Either direction counts as travelling, so this may end on an outward or a return leg.
    bool NextTrip() {
        return Until([this] { return !Travelling(); }) && Until([this] { return Travelling(); });
    }
    void TapTruck() { TapWorld(Truck().Owner().Position()); }
};

TEST_F(TutorialTest, TheSwipeHintGoesRoundTheLoopAfterFifteenSecondsAndHoldsTheOthersOffUntilTheSwipe) {
    Prepare({{Keys::kConveyerSwipe, State::NotComplete}, {Keys::kTutorialCanRaiseLevel, State::NotComplete}});
    Start();
    // Start has already used some of the world's time, so the wait goes by the clock and not by a
    // length: 14.8 s here and 0.4 s more bracket the fifteen-second mark.
    Until([this] { return World().Time().Time() >= 14.8; });
    EXPECT_EQ(Fingers(), 0);
    Seconds(0.4);
    ASSERT_EQ(Shown(), Keys::kConveyerSwipe);
    EXPECT_EQ(Fingers(), 1);

    // The finger glides round the loop, always over its belt: a press where it shows swipes the
    // belt, where a press on the ground would scroll the map.
    const glm::vec2 start = Tutorial().ShownFinger()->ScreenPoint();
    // Measured from the start and kept as a maximum, because a finger that goes round a loop comes
    // back near to where it began.
    float farthest = 0.0f;
    for (int sample = 0; sample < 24; ++sample) {
        Seconds(0.25);
        const glm::vec2 point = Tutorial().ShownFinger()->ScreenPoint();
        farthest = std::max(farthest, glm::distance(start, point));
        // The ray tests the Belt layer alone, so ground under the finger does not count as a hit.
        EXPECT_TRUE(
            World().GetPhysics().Raycast(World().MainCamera()->ScreenPointToRay(point, backend.ScreenSize()),
                                         1e6f, Platform::LayerMask::Of(Core::Layers::Belt), true))
            << "the finger left the belt at " << point.x << "," << point.y;
    }
    EXPECT_GT(farthest, 100.0f) << "the finger stayed in place";

    // An open panel covers the loop: the finger waits hidden, and shows again once it closes.
    auto* panel = World().FindComponent<Engine::ShopPanel>();
    ASSERT_NE(panel, nullptr);
    // The same call opens the panel and, further down, closes it; the 0.6 s after each lets the
    // change take effect.
    panel->Toggle(1);
    Seconds(0.6);
    EXPECT_FALSE(Tutorial().ShownFinger()->Shown()) << "the finger points at the panel over the loop";
    panel->Toggle(1);
    Seconds(0.6);
    EXPECT_TRUE(Tutorial().ShownFinger()->Shown());

    // The level hint is dropped, not queued, while the swipe hint shows.
    LevelController().SetProgress(1.0f);
    Frames(2);
    EXPECT_EQ(Shown(), Keys::kConveyerSwipe);
    EXPECT_EQ(Fingers(), 1);
    // NotComplete and not InProcess: the level hint was never put up.
    EXPECT_EQ(Stored(Keys::kTutorialCanRaiseLevel), State::NotComplete);

    DragAlongFinger(30);
    EXPECT_EQ(Stored(Keys::kConveyerSwipe), State::Complete);
    EXPECT_EQ(Shown(), "");
    EXPECT_EQ(Fingers(), 0);
}

TEST_F(TutorialTest, TheLoadingHintComesBackAfterALoadingWithoutSpeedUpAndATapCompletesIt) {
    Prepare({{Keys::kTruckLoadingUp, State::NotComplete}});
    Start();
    ASSERT_TRUE(Until([this] { return Loading(); }));
    ASSERT_EQ(Shown(), Keys::kTruckLoadingUp);
    EXPECT_EQ(Stored(Keys::kTruckLoadingUp), State::InProcess);
    Frames(1);
    EXPECT_LT(
        glm::distance(Tutorial().ShownFinger()->ScreenPoint(), ScreenPointOf(Truck().Owner().Position())),
        1.0f);

    // The loading runs out without a tap, so the step falls back from InProcess to NotComplete and
    // can be offered again.
    ASSERT_TRUE(Until([this] { return !Loading(); }));
    Frames(2);
    EXPECT_EQ(Stored(Keys::kTruckLoadingUp), State::NotComplete);
    EXPECT_EQ(Fingers(), 0);

    ASSERT_TRUE(NextLoading());
    ASSERT_EQ(Shown(), Keys::kTruckLoadingUp);
    TapTruck();
    EXPECT_EQ(Stored(Keys::kTruckLoadingUp), State::Complete);
    EXPECT_EQ(Fingers(), 0);
}

// The loading hint must have shown once, in the first loading. The level hint then holds the
// screen through the second loading, and the tap has to count although no loading hint is up.
TEST_F(TutorialTest, ASpeedUpWithoutTheHintStillCompletesTheLoadingStepOfferedBefore) {
    Prepare(
        {{Keys::kTruckLoadingUp, State::NotComplete}, {Keys::kTutorialCanRaiseLevel, State::NotComplete}});
    Start();
    ASSERT_TRUE(Until([this] { return Loading(); }));
    ASSERT_EQ(Shown(), Keys::kTruckLoadingUp);
    ASSERT_TRUE(Until([this] { return !Loading(); }));
    Frames(1);
    // Another hint takes the screen, so the next loading shows none.
    LevelController().SetProgress(1.0f);
    Frames(2);
    ASSERT_EQ(Shown(), Keys::kTutorialCanRaiseLevel);
    ASSERT_TRUE(Until([this] { return Loading(); }));
    EXPECT_EQ(Shown(), Keys::kTutorialCanRaiseLevel);
    // Still NotComplete during the second loading, so the tap below completes the step without it
    // passing through InProcess again.
    EXPECT_EQ(Stored(Keys::kTruckLoadingUp), State::NotComplete);
    TapTruck();
    EXPECT_EQ(Stored(Keys::kTruckLoadingUp), State::Complete);
}

// Completing the loading hint does not open the trip hint at once: the trip that follows the same
// loading stays without one, and a later trip brings it.
TEST_F(TutorialTest, TheTripHintWaitsForALoadingThatBeganAfterTheLoadingHintWasDone) {
    Prepare({{Keys::kTruckLoadingUp, State::NotComplete}, {Keys::kTruckSpeedUp, State::NotComplete}});
    Start();
    ASSERT_TRUE(Until([this] { return Loading(); }));
    TapTruck();
    ASSERT_EQ(Stored(Keys::kTruckLoadingUp), State::Complete);

    // The trip after the loading in which the hint was done is not eligible.
    ASSERT_TRUE(Until([this] { return Travelling(); }));
    Frames(2);
    EXPECT_EQ(Shown(), "");
    EXPECT_EQ(Stored(Keys::kTruckSpeedUp), State::NotComplete);

    // The truck is under way here, so NextTrip first waits for this trip to end.
    ASSERT_TRUE(NextTrip());
    ASSERT_EQ(Shown(), Keys::kTruckSpeedUp);
    EXPECT_EQ(Stored(Keys::kTruckSpeedUp), State::InProcess);
    Frames(5);
    TapTruck();
    EXPECT_EQ(Stored(Keys::kTruckSpeedUp), State::Complete);
    EXPECT_EQ(Fingers(), 0);
}

TEST_F(TutorialTest, TheLevelHintPointsAtTheLevelUpButtonOnlyAtLevelsOneAndTwo) {
    for (const int level : {1, 2, 3, 10}) {
        SCOPED_TRACE("level " + std::to_string(level));
        // The game of the round before must be gone before Prepare deletes its save folder.
        game.reset();
        Prepare({{Keys::kTutorialCanRaiseLevel, State::NotComplete}}, level);
        Start();
        LevelController().SetProgress(1.0f);
        Frames(2);
        // Levels 1 and 2 get the hint, 3 and 10 do not.
        const bool offered = level <= 2;
        EXPECT_EQ(Shown(), offered ? Keys::kTutorialCanRaiseLevel : "");
        if (!offered) {
            continue;
        }
        const auto* button = World().FindComponent<Engine::LevelView>()->LevelUpUIButton().Get();
        EXPECT_TRUE(Inside(Tutorial().ShownFinger()->ScreenPoint(), *button));
        EXPECT_EQ(Stored(Keys::kTutorialCanRaiseLevel), State::InProcess);
        // The finger takes no press: the tap goes through to the button.
        Tap(Tutorial().ShownFinger()->ScreenPoint());
        EXPECT_EQ(Stored(Keys::kTutorialCanRaiseLevel), State::Complete);
        // The tap did the real level-up too, for example from 2 to 3, and not just the tutorial
        // step.
        EXPECT_EQ(Level(), level + 1);
    }
}

TEST_F(TutorialTest, TheNextLocationHintComesOnlyInLocationOneOnceAnotherLocationIsWithinReach) {
    // LevelUp adds one before the check, so the limit lies at 25: 23 becomes 24 and gives no hint,
    // 24 becomes 25 and does. The last case reaches 26 but is in location 2.
    struct Case {
        int location;
        int levelBefore;
        bool offered;
    } cases[] = {{1, 23, false}, {1, 24, true}, {1, 40, true}, {2, 25, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE("location " + std::to_string(c.location) + ", level " + std::to_string(c.levelBefore));
        game.reset();
        Prepare({{Keys::kAvailableNextLocation, State::NotComplete}}, c.levelBefore, c.location);
        Start();
        LevelUp();
        ASSERT_EQ(Level(), c.levelBefore + 1);
        EXPECT_EQ(Shown(), c.offered ? Keys::kAvailableNextLocation : "");
        if (!c.offered) {
            continue;
        }
        // The window lies over the map button, and the tap below would land on it.
        CloseLevelUpWindow();
        const auto& map = World().FindComponent<Engine::GameView>()->OpenChangeLocationViewUIBUtton();
        EXPECT_TRUE(Inside(Tutorial().ShownFinger()->ScreenPoint(), *map));
        EXPECT_EQ(Stored(Keys::kAvailableNextLocation), State::NotComplete)
            << "this step is not marked InProcess";
        Tap(Tutorial().ShownFinger()->ScreenPoint());
        EXPECT_EQ(Stored(Keys::kAvailableNextLocation), State::Complete);
    }
}

TEST_F(TutorialTest, TheOfficeHintIsDoneOnlyByTheWindowOfOfficeTwo) {
    Prepare({{Keys::kAvailableUpgradesOffice, State::NotComplete}}, 3);
    Start();
    ASSERT_NE(Office(2), nullptr);
    auto* owner = World().FindComponent<Engine::BusinessOwner>();
    owner->AddCoins(1000000, false, false);  // office 2 can afford an upgrade: its marker shows
    Frames(2);
    ASSERT_EQ(Shown(), Keys::kAvailableUpgradesOffice);
    EXPECT_EQ(Stored(Keys::kAvailableUpgradesOffice), State::InProcess);
    // The finger aims at a point 0.65 along z from the office's position, not at the position
    // itself.
    const glm::vec3 over = Office(2)->Owner().Position() + glm::vec3(0.0f, 0.0f, 0.65f);
    EXPECT_LT(glm::distance(Tutorial().ShownFinger()->ScreenPoint(), ScreenPointOf(over)), 1.0f);

    // Opening the window of office 1 must leave the hint and its InProcess state alone; only
    // office 2's window, opened next, ends it.
    Offices()->ShowOfficeView(*Office(1));
    Frames(2);
    EXPECT_EQ(Shown(), Keys::kAvailableUpgradesOffice);
    EXPECT_EQ(Stored(Keys::kAvailableUpgradesOffice), State::InProcess);

    Offices()->ShowOfficeView(*Office(2));
    Frames(2);
    EXPECT_EQ(Stored(Keys::kAvailableUpgradesOffice), State::Complete);
    EXPECT_EQ(Fingers(), 0);
}

TEST_F(TutorialTest, AGoldenParcelThatRidesIntoItsOfficeEndsTheHintAndTheNextOneOffersItAgain) {
    // At golden-package level 100 every parcel is golden.
    Prepare({{Keys::kAvailablePostSubjectGold, State::NotComplete}}, 1, 1, {{"1GoldenPackageLevel", 99}});
    Start();
    ASSERT_TRUE(Until([this] { return Shown() == Keys::kAvailablePostSubjectGold; }));
    // A Ref turns false once its object is destroyed, which is how the wait below learns that the
    // parcel is gone. A plain pointer could not tell.
    Platform::Ref<Platform::SceneObject> first(Tutorial().ShownTarget());
    ASSERT_TRUE(Until([&first] { return !first; }));
    Frames(1);
    // The parcel left untapped, so the step is open again for the next golden one.
    EXPECT_EQ(Stored(Keys::kAvailablePostSubjectGold), State::NotComplete);

    ASSERT_TRUE(Until([this] { return Shown() == Keys::kAvailablePostSubjectGold; }));
    Platform::SceneObject* second = Tutorial().ShownTarget();
    ASSERT_NE(second, nullptr);
    // It enters under the shop tabs; a player taps it once it is out on the map.
    ASSERT_TRUE(Until([this, second] {
        return !Platform::UiSystem::Of(World()).IsOverUi(ScreenPointOf(second->Position()));
    }));
    TapWorld(second->Position());
    EXPECT_EQ(Stored(Keys::kAvailablePostSubjectGold), State::Complete);
}

// The save and the events below set up the conditions of several hints at once: golden parcels,
// coins for upgrades and a newly reached location. That all steps are Complete is what must keep
// the fingers away.
TEST_F(TutorialTest, WithEveryStepCompleteNoFingerIsEverMade) {
    Prepare({}, 24, 1, {{"1GoldenPackageLevel", 99}});
    Start();
    World().FindComponent<Engine::BusinessOwner>()->AddCoins(1000000, false, false);
    int most = 0;
    for (int second = 0; second < 40; ++second) {
        Seconds(1.0);
        if (second == 20) {
            LevelUp();  // to 25: a second location opens
        }
        // Keeps the largest count and not the last, so a finger seen at one sample still fails the
        // test after it has gone.
        most = std::max(most, Fingers());
    }
    EXPECT_EQ(most, 0);
}

// A process killed while a finger showed left its step InProcess; a stored int the game never
// writes is no state either. Both are offered again.
TEST_F(TutorialTest, AStepLeftInProcessOrHoldingNoStateIsOfferedAgain) {
    // 1 is InProcess and 2 is Complete; 7 and -1 match no state. All but Complete must read as
    // NotComplete after the start.
    struct Case {
        int stored;
        State after;
    } cases[] = {
        {1, State::NotComplete}, {7, State::NotComplete}, {-1, State::NotComplete}, {2, State::Complete}};
    for (const Case& c : cases) {
        SCOPED_TRACE("stored " + std::to_string(c.stored));
        game.reset();
        // Made before Start, because the message about the odd value is logged while the game
        // starts.
        Testing::LogCapture log;
        // Prepare writes the raw values after the steps, so this one replaces the Complete it
        // stored for the same key.
        Prepare({}, 1, 1, {{Keys::kTutorialCanRaiseLevel, c.stored}});
        Start();
        EXPECT_EQ(Stored(Keys::kTutorialCanRaiseLevel), c.after);
        if (c.stored != 2) {
            EXPECT_NE(log.Text().find(Keys::kTutorialCanRaiseLevel), std::string::npos);
        }
        LevelController().SetProgress(1.0f);
        Frames(2);
        EXPECT_EQ(Shown(), c.after == State::NotComplete ? Keys::kTutorialCanRaiseLevel : "");
    }
}

TEST_F(TutorialTest, AKillWhileTheHintShowsOffersItAgainAtTheNextStart) {
    Prepare({{Keys::kTutorialCanRaiseLevel, State::NotComplete}});
    Start();
    LevelController().SetProgress(1.0f);
    Frames(2);
    ASSERT_EQ(Shown(), Keys::kTutorialCanRaiseLevel);
    ASSERT_EQ(Stored(Keys::kTutorialCanRaiseLevel), State::InProcess);
    // The frame's commit is what a kill keeps.
    const int onDisk = Platform::SettingsStore::Open(folder.Path())->GetInt(Keys::kTutorialCanRaiseLevel, -1);
    // The default of -1 is no state, so a key missing from the disk would fail here as well.
    EXPECT_EQ(onDisk, static_cast<int>(State::InProcess));
    // Restart, unlike Prepare, keeps the save folder, so the new game begins with what the old one
    // stored.
    Restart();
    EXPECT_EQ(Stored(Keys::kTutorialCanRaiseLevel), State::NotComplete);
}

TEST_F(TutorialTest, TheSwipeHintComesOncePerRunInWhicheverLocationIsLoaded) {
    Prepare({{Keys::kConveyerSwipe, State::NotComplete}}, 25);
    Start();
    // Well short of the fifteen seconds, so the hint has not shown before the journey.
    Seconds(5.0);
    Travel(2);
    ASSERT_TRUE(Until([this] { return Shown() == Keys::kConveyerSwipe; }, 20.0));
    // Its loop goes with the location: the hint ends and is not offered again in this run.
    Travel(1);
    EXPECT_EQ(Fingers(), 0);
    EXPECT_EQ(Stored(Keys::kConveyerSwipe), State::NotComplete);
    // Longer than the hint's delay, so a second offer would have shown by now.
    Seconds(20.0);
    EXPECT_EQ(Fingers(), 0);

    Restart();
    EXPECT_TRUE(Until([this] { return Shown() == Keys::kConveyerSwipe; }, 20.0));
}

TEST_F(TutorialTest, TheHintsOfLocationOneAreOffInOtherLocationsAndOnAgainBackThere) {
    // Level 2 would allow the hint, so only the location holds it back.
    Prepare({{Keys::kTutorialCanRaiseLevel, State::NotComplete}}, 2, 2);
    Start();
    LevelController().SetProgress(1.0f);
    Frames(2);
    EXPECT_EQ(Shown(), "");
    Travel(1);
    // The bar is filled again after the journey, to raise the hint's condition in location 1.
    LevelController().SetProgress(1.0f);
    Frames(2);
    EXPECT_EQ(Shown(), Keys::kTutorialCanRaiseLevel);
}

TEST_F(TutorialTest, TheScrollHintSweepsDownOnTheLeftAndUpOnTheRightUntilTheViewIsScrolled) {
    Prepare({{Keys::kScrollLocation, State::NotComplete}}, 4);
    Start();
    LevelUp();  // to 5: office 3 opens
    ASSERT_TRUE(Until([this] { return Shown() == Keys::kScrollLocation; }));
    EXPECT_EQ(Stored(Keys::kScrollLocation), State::InProcess);
    // Looks the finger up anew at each call, so every check reads its current place.
    auto anchored = [this] {
        return Tutorial().ShownFinger()->GetComponent<Platform::RectTransform>()->anchoredPosition;
    };
    // Half-way down the left side, then half-way up the right side.
    Seconds(1.5);
    // The side is fixed, so x must match closely; y is moving, and 15 units allow for the frames
    // between the hint's appearance and this reading.
    EXPECT_NEAR(anchored().x, -350.0f, 0.01f);
    EXPECT_NEAR(anchored().y, 50.0f, 15.0f);
    // Now 4.5 s into the sweep: the same height as at 1.5 s, but on the other side and going up.
    Seconds(3.0);
    EXPECT_NEAR(anchored().x, 350.0f, 0.01f);
    EXPECT_NEAR(anchored().y, 50.0f, 15.0f);

    // A drag down the ground scrolls the view.
    CloseLevelUpWindow();
    // Looked for after the window has closed, since GroundPoint turns down points that lie under
    // the interface.
    const glm::vec2 start = GroundPoint();
    backend.PointerDown(start);
    // Twenty steps of 10 pixels, one a frame, end at 200, where the pointer is released.
    for (int i = 1; i <= 20; ++i) {
        Frames(1);
        backend.PointerMove(start + glm::vec2(0.0f, 10.0f * static_cast<float>(i)));
    }
    backend.PointerUp(start + glm::vec2(0.0f, 200.0f));
    Frames(3);
    EXPECT_EQ(Stored(Keys::kScrollLocation), State::Complete);
    EXPECT_EQ(Fingers(), 0);
}

TEST_F(TutorialTest, WithoutAScrollControllerTheScrollStepIsSkippedAndLaterHintsStillShow) {
    Prepare(
        {{Keys::kScrollLocation, State::NotComplete}, {Keys::kAvailableUpgradesOffice, State::NotComplete}},
        4);
    Start();
    auto* scroll = World().FindComponent<LocationScrollController>();
    ASSERT_NE(scroll, nullptr);
    // Removed before the level-up, so the controller is already gone when office 3 opens and the
    // scroll step comes due.
    World().DestroyImmediate(scroll->Owner());
    Testing::LogCapture log;
    LevelUp();
    ASSERT_TRUE(Until([this] { return Office(3) != nullptr; }));
    Frames(3);
    EXPECT_EQ(Fingers(), 0);
    // A skipped step that stayed active would hold off the hints after it, which the office hint
    // below checks.
    EXPECT_FALSE(Tutorial().IsActiveTutorialStep());
    EXPECT_EQ(Stored(Keys::kScrollLocation), State::NotComplete);
    // The skip leaves a message that names the step.
    EXPECT_NE(log.Text().find(Keys::kScrollLocation), std::string::npos);

    World().FindComponent<Engine::BusinessOwner>()->AddCoins(1000000, false, false);
    Frames(2);
    EXPECT_EQ(Shown(), Keys::kAvailableUpgradesOffice);
}

}  // namespace
}  // namespace Velmora
