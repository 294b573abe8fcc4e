/*
 * Drives the collect windows for passed levels, golden parcels and offline earnings, and checks
 * what each press pays. A trigger leaves a pending collection in the controller and sends the
 * window's show event; the window's button then pays what is pending for that window and closes
 * it. Most checks therefore compare the balance read just before a press with the balance after
 * it, next to the log of sent events and the pending count. The expected sums come from the same
 * balance object the game uses, not from fixed numbers.
 */
#include <gtest/gtest.h>

#include "InterfaceWorld.h"
#include "economy/AbbreviationMoney.h"
#include "platform/ui/View.h"

namespace Velmora::Engine {
namespace {

class InterfaceControllerTest : public Testing::InterfaceWorld {
protected:
    void SetUp() override {
        Start();
        // Subscribed after Start, so coins reported during the set-up are not summed. Collected
        // coins must leave this sum at 0.
        owner->OnAddedCoins.Subscribe(this, [this](Money coins) { progressCoins += coins; });
    }

    Platform::Text& LevelUpText() { return *controller->_levelUpView->_coinsText; }
    Platform::Text& GoldenText() { return *controller->_goldenPackageView->_coinsText; }
    // The level is read at the time of the call, so an office must be upgraded before its parcel
    // is tapped, or the expected bonus would differ from the one offered.
    Money GoldenBonus(int idInLocation) {
        return balance->GetBonusTapGoldenPackage(Kind(idInLocation).Level(), 1);
    }

    Money progressCoins = 0;
};

TEST_F(InterfaceControllerTest, TwoLevelsPassedBeforeCollectingPayBothOnOnePressAndCloseOnce) {
    levels->Pass();
    levels->Pass();
    Frames(2);
    const Money first = balance->GetCoinsForLevelUp(1);
    const Money second = balance->GetCoinsForLevelUp(2);
    // With equal awards the text check below could not tell whether the second level had replaced
    // the first.
    ASSERT_NE(first, second);
    EXPECT_EQ(LevelUpText().text, "+" + AbbreviationMoney::ConvertToKMT(second));
    EXPECT_TRUE(controller->_levelUpView->Owner().ActiveSelf());
    EXPECT_EQ(controller->PendingCollectionCount(), 2u);

    const Money before = owner->Coins();
    Press(*controller->_levelUpView->_collectUIButton);
    EXPECT_EQ(owner->Coins(), before + first + second);
    EXPECT_EQ(Count("General - Back"), 1);
    EXPECT_EQ(controller->PendingCollectionCount(), 0u);
    // Collected coins never count towards the level progress.
    EXPECT_EQ(progressCoins, 0);

    // The pending collections detached themselves: a further press pays nothing.
    Platform::UiSystem::Of(*world).Send("LevelUpView - Show");
    // The event was sent by hand, so the window is open with no new collection behind it.
    Frames(1);
    Press(*controller->_levelUpView->_collectUIButton);
    EXPECT_EQ(owner->Coins(), before + first + second);
}

TEST_F(InterfaceControllerTest, AGoldenParcelTappedWhileTheWindowIsOpenReplacesTheTextAndBothPay) {
    Kind(2).Upgrade();  // office 2 at level 2: a different bonus from office 1's
    TapGoldenParcel(1);
    EXPECT_EQ(Count("GoldenPackageView - Show"), 1);
    EXPECT_EQ(GoldenText().text, "+" + AbbreviationMoney::ConvertToKMT(GoldenBonus(1)));
    TapGoldenParcel(2);
    EXPECT_EQ(GoldenText().text, "+" + AbbreviationMoney::ConvertToKMT(GoldenBonus(2)));
    // One pulse for each tapped parcel, counted before the collect button is pressed.
    EXPECT_EQ(backend.Pulses().Count(Platform::HapticStrength::Medium), 2);

    const Money before = owner->Coins();
    Press(*controller->_goldenPackageView->_collectUIButton);
    EXPECT_EQ(owner->Coins(), before + GoldenBonus(1) + GoldenBonus(2));
    EXPECT_FALSE(controller->_goldenPackageView->Owner().ActiveSelf());
}

TEST_F(InterfaceControllerTest, CollectingWhileMoneyIsDoubledPaysTwiceTheAmountWithoutProgress) {
    levels->Pass();
    Frames(1);
    // The rate changes after the level was passed, so the doubling must be applied when the coins
    // are collected: an award of 50 would pay 100.
    owner->SetRate(2.0f);
    const Money before = owner->Coins();
    Press(*controller->_levelUpView->_collectUIButton);
    EXPECT_EQ(owner->Coins(), before + 2 * balance->GetCoinsForLevelUp(1));
    EXPECT_EQ(progressCoins, 0);
}

TEST_F(InterfaceControllerTest, APendingCollectionLeftByClosingOtherwisePaysAtTheNextCollect) {
    levels->Pass();
    Frames(1);
    Platform::UiSystem::Of(*world).Send("General - Back");
    Frames(1);
    // Closing by the back event neither pays nor drops the collection, so the press further down
    // pays levels 1 and 2 together.
    EXPECT_EQ(controller->PendingCollectionCount(), 1u);
    levels->Pass();
    Frames(1);
    const Money before = owner->Coins();
    Press(*controller->_levelUpView->_collectUIButton);
    EXPECT_EQ(owner->Coins(), before + balance->GetCoinsForLevelUp(1) + balance->GetCoinsForLevelUp(2));
}

TEST_F(InterfaceControllerTest, ACollectWithNothingPendingClosesTheWindowAndPaysNothing) {
    Platform::UiSystem::Of(*world).Send("OfflineEarningsView - Show");
    Frames(1);
    const Money before = owner->Coins();
    Press(*controller->_offlineView->_collectUIButton);
    EXPECT_EQ(owner->Coins(), before);
    EXPECT_EQ(Count("General - Back"), 1);
    EXPECT_FALSE(controller->_offlineView->Owner().ActiveSelf());
}

// A game restored with a golden parcel waiting opens its window before the offline earnings one,
// which the golden window covers: its collect must close the golden window, not the one beneath.
TEST_F(InterfaceControllerTest, ACollectInAWindowOverALaterOneClosesItsOwnWindow) {
    TapGoldenParcel(1);
    ASSERT_TRUE(controller->OnBack(3600.0f));
    Frames(1);
    const Platform::View& golden = *controller->_goldenPackageView->GetComponent<Platform::View>();
    const Platform::View& offline = *controller->_offlineView->GetComponent<Platform::View>();
    // Both windows have to be open at once, otherwise the press below could not show which of them
    // it closes.
    ASSERT_TRUE(golden.IsOpen() && offline.IsOpen());
    const Money offered =
        balance->GetCoinsForOfflineEarnings(3600.0f, 1, offices->GetOfflineEarningsLevel(1), 1);

    const Money before = owner->Coins();
    Press(*controller->_goldenPackageView->_collectUIButton);
    EXPECT_EQ(owner->Coins(), before + GoldenBonus(1));
    EXPECT_FALSE(golden.IsOpen());
    EXPECT_TRUE(offline.IsOpen());

    Press(*controller->_offlineView->_collectUIButton);
    EXPECT_EQ(owner->Coins(), before + GoldenBonus(1) + offered);
    EXPECT_FALSE(offline.IsOpen());
    EXPECT_EQ(controller->PendingCollectionCount(), 0u);
}

TEST_F(InterfaceControllerTest, ReInjectingAnyNumberOfTimesLeavesOneHandlerOfEach) {
    for (int i = 0; i < 5; ++i) {
        installer->ReInject();
    }
    // Start has already injected once, so this is the sixth injection. Handlers that piled up
    // would open the window several times for one parcel and pay it several times.
    EXPECT_EQ(clicker->OnClick.Count(), 1u);
    TapGoldenParcel(1);
    EXPECT_EQ(Count("GoldenPackageView - Show"), 1);
    EXPECT_EQ(controller->PendingCollectionCount(), 1u);

    levels->Pass();
    EXPECT_EQ(Count("LevelUpView - Show"), 1);
    // One collection from the parcel and one from the level.
    EXPECT_EQ(controller->PendingCollectionCount(), 2u);
}

TEST_F(InterfaceControllerTest, OfflineEarningsOpenTheirWindowOnlyWhenThereIsSomethingToCollect) {
    EXPECT_FALSE(controller->OnBack(0.0f));
    EXPECT_EQ(Count("OfflineEarningsView - Show"), 0);
    const Money expected =
        balance->GetCoinsForOfflineEarnings(3600.0f, 1, offices->GetOfflineEarningsLevel(1), 1);
    // An expected sum of 0 would let the final balance check pass without any payment.
    ASSERT_GT(expected, 0);
    EXPECT_TRUE(controller->OnBack(3600.0f));
    EXPECT_EQ(Count("OfflineEarningsView - Show"), 1);
    const Money before = owner->Coins();
    Press(*controller->_offlineView->_collectUIButton);
    EXPECT_EQ(owner->Coins(), before + expected);
}

}  // namespace
}  // namespace Velmora::Engine
