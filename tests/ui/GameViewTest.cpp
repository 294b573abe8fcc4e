/*
 * Follows money from an office's profit event to the owner's balance. A delivery shows a floating
 * amount at once, but the balance and the progress change only when the coin arrives, the
 * interface is destroyed or the application pauses. The delivery tests compare against a balance
 * read beforehand. Other tests press the location and level buttons or run a coin directly, and
 * the timer tests need no game interface at all.
 */
#include <gtest/gtest.h>

#include "InterfaceWorld.h"
#include "economy/AbbreviationMoney.h"
#include "ui/TimerView.h"
#include "ui/UiPlacement.h"

namespace Velmora::Engine {
namespace {

class GameViewTest : public Testing::InterfaceWorld {
protected:
    void SetUp() override {
        Start();
        // Start has to run first, because owner is used right after it. The sum collects what the
        // event reports, which is the amount before the owner's rate is applied.
        owner->OnAddedCoins.Subscribe(this, [this](Money coins) { progressCoins += coins; });
    }

    // Gives null once the amount has faded away, so tests read its text directly after Deliver.
    EarnedCoinsView* FloatingAmount() const { return world->FindComponent<EarnedCoinsView>(); }
    void Deliver(Money coins) { offices->OnGetProfitOffice.Invoke(OfficeAt(1), coins); }

    Money progressCoins = 0;
};

TEST_F(GameViewTest, ADeliveryIsCreditedWhenItsCoinArrivesAndMovesTheProgress) {
    const Money before = owner->Coins();
    Deliver(10);
    ASSERT_NE(FloatingAmount(), nullptr);
    EXPECT_EQ(FloatingAmount()->_coinsText->text, "+10");
    EXPECT_EQ(owner->Coins(), before);
    // The frame limit makes a coin that never arrives fail the test instead of hanging it.
    ASSERT_TRUE(FramesUntil([&] { return owner->Coins() != before; }, 120));
    EXPECT_EQ(owner->Coins(), before + 10);
    EXPECT_EQ(progressCoins, 10);
    // The floating amount rises and fades away by itself.
    Seconds(2.0);
    EXPECT_EQ(FloatingAmount(), nullptr);
}

TEST_F(GameViewTest, DoubledMoneyShowsAndCreditsTwiceButTheProgressCountsOnce) {
    owner->SetRate(2.0f);
    const Money before = owner->Coins();
    Deliver(10);
    EXPECT_EQ(FloatingAmount()->_coinsText->text, "+20");
    ASSERT_TRUE(FramesUntil([&] { return owner->Coins() != before; }, 120));
    EXPECT_EQ(owner->Coins(), before + 20);
    EXPECT_EQ(progressCoins, 10);
}

TEST_F(GameViewTest, ABoosterEndingBeforeTheCoinArrivesCreditsTheSingleAmount) {
    owner->SetRate(2.0f);
    const Money before = owner->Coins();
    Deliver(10);
    EXPECT_EQ(FloatingAmount()->_coinsText->text, "+20");
    // The rate is applied on arrival, not on delivery. The label was written at rate 2 and reads
    // "+20", but the coin lands at rate 1 and credits 10.
    owner->SetRate(1.0f);
    ASSERT_TRUE(FramesUntil([&] { return owner->Coins() != before; }, 120));
    EXPECT_EQ(owner->Coins(), before + 10);
}

TEST_F(GameViewTest, CoinsStillFlyingWhenTheInterfaceGoesAreCreditedOnceWithTheirProgress) {
    owner->SetRate(2.0f);
    const Money before = owner->Coins();
    Deliver(10);
    Deliver(5);
    world->Step();
    ASSERT_EQ(owner->Coins(), before);
    // Coins in flight are counted before the rate: 10 + 5 = 15 here, while the balance gains 15 ×
    // 2 = 30 when they are paid.
    EXPECT_EQ(gameView->CoinsInFlight(), 15);
    world->DestroyImmediate(installer->Owner());
    EXPECT_EQ(owner->Coins(), before + 30);
    EXPECT_EQ(progressCoins, 15);
    // Runs well past the usual arrival time to show that nothing is paid a second time.
    Seconds(2.0);
    EXPECT_EQ(owner->Coins(), before + 30);
}

TEST_F(GameViewTest, APauseCreditsTheCoinsInFlightAndTheirArrivalDoesNotPayAgain) {
    const Money before = owner->Coins();
    Deliver(10);
    world->NotifyPause(true);
    // No frame is stepped after the pause, so the credit must happen inside the notification
    // itself.
    EXPECT_EQ(owner->Coins(), before + 10);
    world->NotifyPause(false);
    Seconds(2.0);
    EXPECT_EQ(owner->Coins(), before + 10);
    EXPECT_EQ(gameView->CoinsInFlight(), 0);
}

TEST_F(GameViewTest, TheCounterShowsTheAbbreviatedBalanceWhileTheFloatingAmountShowsAllDigits) {
    Deliver(1234567);
    EXPECT_EQ(FloatingAmount()->_coinsText->text, "+1234567");
    ASSERT_TRUE(FramesUntil([&] { return owner->Coins() >= 1234567; }, 120));
    // The expected text is derived from the final balance, which also includes whatever the owner
    // had at the start.
    EXPECT_EQ(coinsView->_coinsText->text, AbbreviationMoney::ConvertToKMT(owner->Coins()));
}

TEST_F(GameViewTest, TheChangeLocationButtonSendsItsEventAndPulsesOnlyWhileVibrationIsOn) {
    Press(*gameView->OpenChangeLocationViewUIBUtton());
    EXPECT_EQ(Count("ChangeLocationView - Show"), 1);
    EXPECT_EQ(backend.Pulses().Count(Platform::HapticStrength::Medium), 1);

    // The setting is changed between two presses without rebuilding the view, so it must be read
    // at the time of the press. The event still goes out; only the pulse is missing.
    stored->Set<bool>(VibrationManager::EnabledKey, false);
    Press(*gameView->OpenChangeLocationViewUIBUtton());
    EXPECT_EQ(Count("ChangeLocationView - Show"), 2);
    EXPECT_EQ(backend.Pulses().Total(), 1) << "a tap pulsed with vibration switched off";
}

TEST_F(GameViewTest, TheLevelUpButtonAppearsWhenALevelIsReachedAndRaisesIt) {
    int raised = 0;
    levelController->OnUp.Subscribe(this, [&raised] { ++raised; });
    levelController->SetProgress(0.5f);
    EXPECT_FLOAT_EQ(levelView->_levelProgressImage->fillAmount, 0.5f);
    EXPECT_FALSE(levelView->LevelUpUIButton()->Owner().ActiveSelf());
    // Progress beyond 1 swaps the normal content for the button. Pressing it swaps them back at
    // once, although the test has not lowered the progress.
    levelController->SetProgress(1.25f);
    EXPECT_TRUE(levelView->LevelUpUIButton()->Owner().ActiveSelf());
    EXPECT_FALSE(levelView->_contentWithoutButton->ActiveSelf());
    Press(*levelView->LevelUpUIButton());
    EXPECT_EQ(raised, 1);
    EXPECT_FALSE(levelView->LevelUpUIButton()->Owner().ActiveSelf());
    EXPECT_TRUE(levelView->_contentWithoutButton->ActiveSelf());
    levels->level = 7;
    levels->OnLevelLoaded.Invoke(7);
    EXPECT_EQ(levelView->_levelText->text, "Level 7");
}

TEST_F(GameViewTest, ACoinWithinReachOfTheCounterArrivesInTheFrameItStarts) {
    Platform::SceneObject& object = Make("Coin", &gameView->Owner());
    auto& rect = object.AddComponent<Platform::RectTransform>();
    rect.Anchor({0.1f, 0.95f}, {20.0f, 20.0f}, {0.05f, 0.0f});
    auto& coin = object.AddComponent<CoinView>();
    coin._iconRt = &rect;
    coin.Init(coinsView->IconRt(), gameView->Owner());
    bool arrived = false;
    coin.Run([&arrived] { arrived = true; });
    // No frame has been stepped since Run, so the callback must have been called from within it.
    EXPECT_TRUE(arrived);
}

TEST_F(GameViewTest, AVeryLongFrameMovesTheCoinOntoTheCounterNeverPastIt) {
    Platform::SceneObject& object = Make("Coin", &gameView->Owner());
    auto& rect = object.AddComponent<Platform::RectTransform>();
    rect.Anchor({0.5f, 0.2f}, {20.0f, 20.0f});
    auto& coin = object.AddComponent<CoinView>();
    coin._iconRt = &rect;
    coin._moveSpeed = 1000.0f;
    coin.Init(coinsView->IconRt(), gameView->Owner());
    bool arrived = false;
    coin.Run([&arrived] { arrived = true; });
    // The first long frame is cut to the remaining distance and leaves the coin on the counter;
    // arrival is reported only in the next frame.
    world->Step(10.0);
    EXPECT_FALSE(arrived);
    EXPECT_LT(glm::length(CanvasPosition(rect) - CanvasPosition(*coinsView->IconRt())), 0.01f);
    world->Step(10.0);
    EXPECT_TRUE(arrived);
}

struct TimerCase {
    float seconds;
    const char* text;
};

TEST(TimerText, ShowsMinutesAndSecondsOfTheTimeSpan) {
    // Fractions are cut off, not rounded, so 59.999 shows 00:59. Whole hours are dropped, so 3600
    // shows 00:00 and 3661 shows 01:01, and the sign is lost, so -61 shows 01:01 too.
    const TimerCase cases[] = {{299.983f, "04:59"}, {0.5f, "00:00"},    {59.999f, "00:59"},
                               {3600.0f, "00:00"},  {3661.0f, "01:01"}, {-61.0f, "01:01"}};
    for (const TimerCase& test : cases) {
        EXPECT_EQ(FormatMinutesSeconds(test.seconds), test.text) << test.seconds;
    }
}

class TimerViewTest : public Testing::TestWorld {
protected:
    TimerView& MakeTimer() {
        world->BeginConstruction();
        Platform::SceneObject& object = Make("Timer");
        auto& label = object.AddComponent<Platform::Text>();
        // The timer replaces {1} with the time and keeps the rest of the label, giving "04:59
        // left".
        label.text = "{1} left";
        auto& timer = object.AddComponent<TimerView>();
        timer._timerText = &label;
        world->EndConstruction();
        return timer;
    }
};

TEST_F(TimerViewTest, AFiveMinuteCountdownShowsEachSecondAndEndsAFrameAfterItsLastText) {
    TimerView& timer = MakeTimer();
    Frames(1);
    int ended = 0;
    timer.Run(300.0f, [&ended] { ++ended; });
    // The text is written during Run and already shows less than the full 300 seconds, which would
    // read 05:00.
    EXPECT_EQ(timer._timerText->text, "04:59 left");
    Seconds(299.9);
    EXPECT_EQ(ended, 0);
    // Steps one frame at a time to stop exactly where the elapsed time reaches the duration. The
    // lambda is called on the spot so that the outcome of the loop can be asserted.
    ASSERT_TRUE([&] {
        for (int i = 0; i < 20 && timer.ElapsedTime() < timer.Duration(); ++i) {
            Frames(1);
        }
        return timer.ElapsedTime() >= timer.Duration();
    }());
    EXPECT_EQ(timer._timerText->text, "00:00 left");
    // The last text and the callback fall in different frames, so 00:00 is visible before the
    // countdown ends.
    EXPECT_EQ(ended, 0);
    Frames(1);
    EXPECT_EQ(ended, 1);
}

TEST_F(TimerViewTest, TwoCountdownsOnOneTimerShareTheirCount) {
    TimerView& timer = MakeTimer();
    Frames(1);
    int first = 0;
    int second = 0;
    timer.Run(10.0f, [&first] { ++first; });
    Seconds(1.0);
    timer.Run(2.0f, [&second] { ++second; });
    // The second start reset the shared count and duration; both countdowns add the frame time,
    // so two seconds pass in one, and both see the shared end.
    Seconds(0.9);
    // At double speed, 0.9 seconds count as about 1.8 of the 2, so neither has ended. Another 0.2
    // seconds bring the count to about 2.2, and both callbacks run, the ten-second one included.
    EXPECT_EQ(first + second, 0);
    Seconds(0.2);
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
}

}  // namespace
}  // namespace Velmora::Engine
