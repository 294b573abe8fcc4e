/*
 * Checks the office window from the tap on a building to the purchase of its three upgrades. The
 * tap opens the window for that office, the rows take text and price from the office's levels, and
 * the coin balance decides between locked and available. Texts follow a change at once, while a
 * row's state is applied on the next frame, so state checks after a change need a frame first.
 */
#include <gtest/gtest.h>

#include <limits>

#include "InterfaceWorld.h"
#include "catalogs/LevelLimit.h"
#include "economy/UpgradeLevels.h"

namespace Velmora::Engine {
namespace {

class OfficeViewTest : public Testing::InterfaceWorld {
protected:
    void SetUp() override {
        Start();
        // Counts from after the set-up, so only windows opened by the test itself are included.
        officeView->OnShown.Subscribe(this, [this] { ++shown; });
    }

    // A tap on office 1's building.
    void OpenOffice1() {
        OfficeAt(1).OnClickBuilding();
        Frames(1);
    }
    ItemInOfficeView& Row(int index) { return *officeWindowRows[static_cast<std::size_t>(index)]; }

    int shown = 0;
};

TEST_F(OfficeViewTest, TappingAnOfficeOpensItsWindowWithItsRowsAndTitle) {
    // One coin short of the price 4 keeps all rows locked; exactly 4, set further down, is enough
    // to unlock them.
    SetCoins(3);
    OpenOffice1();
    EXPECT_EQ(Count("OfficeView - Show"), 1);
    EXPECT_EQ(shown, 1);
    EXPECT_TRUE(officeView->Owner().ActiveSelf());
    EXPECT_EQ(officeView->Office(), &OfficeAt(1));
    EXPECT_EQ(officeView->_titleText->text, "Office 1: " + Kind(1).PostSubjectType()->Name());
    for (int index = 0; index < 3; ++index) {
        SCOPED_TRACE(index);
        EXPECT_EQ(Row(index)._profitText->text, "1 > 2");
        EXPECT_EQ(Row(index)._priceText->text, "4");
        EXPECT_EQ(Row(index).State(), ItemInOfficeViewState::Locked);
    }
    SetCoins(4);
    Frames(1);
    for (int index = 0; index < 3; ++index) {
        EXPECT_EQ(Row(index).State(), ItemInOfficeViewState::Available);
    }
}

TEST_F(OfficeViewTest, BuyingTheMaximumStockTakesItsPriceAndShowsTheNextLevel) {
    SetCoins(4);
    OpenOffice1();
    Press(*Row(0)._uiButton);
    // The whole balance was the price, so nothing is left and the row, now priced 13, locks again.
    EXPECT_EQ(owner->Coins(), 0);
    EXPECT_EQ(OfficeAt(1).GetMaxStockLevel(), 2);
    EXPECT_EQ(Row(0)._profitText->text, "2 > 3");
    EXPECT_EQ(Row(0)._priceText->text, "13");
    EXPECT_EQ(Row(0).State(), ItemInOfficeViewState::Locked);
}

TEST_F(OfficeViewTest, APurchaseWithoutEnoughCoinsChangesNothing) {
    SetCoins(3);
    OpenOffice1();
    // With 3 coins against a price of 4, each of the three buttons is tried in turn.
    for (int index = 0; index < 3; ++index) {
        Press(*Row(index)._uiButton);
    }
    EXPECT_EQ(owner->Coins(), 3);
    EXPECT_EQ(OfficeAt(1).GetMaxStockLevel(), 1);
    EXPECT_EQ(OfficeAt(1).GetTruckCapacityLevel(), 1);
    EXPECT_EQ(OfficeAt(1).GetTruckSpeedLevel(), 1);
}

// At the bound of every level nothing more can be bought, so no level expression can overflow.
TEST_F(OfficeViewTest, AnUpgradeAtTheLevelBoundIsRefused) {
    // The level is written straight to the store, before the window opens, instead of being bought
    // step by step.
    stored->SetID<int>(UpgradeLevels::Key(OfficeUpgrade::MaxStock, OfficeAt(1).OfficeType()->ID()),
                       kMaxLevel);
    // Ample coins make the level the only possible reason for the refusal, and half of the maximum
    // leaves room for further additions.
    SetCoins(std::numeric_limits<Money>::max() / 2);
    OpenOffice1();
    Press(*Row(0)._uiButton);
    EXPECT_EQ(OfficeAt(1).GetMaxStockLevel(), kMaxLevel);
    EXPECT_EQ(owner->Coins(), std::numeric_limits<Money>::max() / 2);
}

TEST_F(OfficeViewTest, ARequestedStateShowsFromTheNextFrameAndPlaysOnce) {
    OpenOffice1();
    auto& animator = *Row(1)._animator;
    ASSERT_EQ(Row(1).State(), ItemInOfficeViewState::Locked);
    Row(1).SetState(ItemInOfficeViewState::Available);
    Row(1).SetState(ItemInOfficeViewState::Available);
    // Requests do not take effect until a frame has run, however often they are made.
    EXPECT_EQ(Row(1).State(), ItemInOfficeViewState::Locked);
    Frames(1);
    EXPECT_EQ(Row(1).State(), ItemInOfficeViewState::Available);
    EXPECT_EQ(animator.CurrentState(), "Available");
    EXPECT_TRUE(animator.IsPlaying());
    // Asking for the state already shown must not restart the animation, so it has finished after
    // 20 frames.
    Row(1).SetState(ItemInOfficeViewState::Available);
    Frames(20);
    EXPECT_FALSE(animator.IsPlaying());
}

TEST_F(OfficeViewTest, TheLastOfficeShownFollowsTheBalanceWhileTheWindowIsClosed) {
    OpenOffice1();
    Platform::UiSystem::Of(*world).Send("General - Back");
    Frames(30);
    ASSERT_FALSE(officeView->Owner().ActiveSelf());
    OfficeAt(1).UpgradeMaxStock();
    SetCoins(13);
    // No frame has run since the upgrade, so the text must have been updated by the change itself,
    // although the window is inactive.
    EXPECT_EQ(Row(0)._profitText->text, "2 > 3");
    EXPECT_EQ(Row(0)._priceText->text, "13");
    OpenOffice1();
    EXPECT_EQ(Row(0).State(), ItemInOfficeViewState::Available);
}

}  // namespace
}  // namespace Velmora::Engine
