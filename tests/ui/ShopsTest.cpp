/*
 * Checks the two shops: the four location upgrades and the list of offices. A row derives its
 * text, price and state from the current levels and the coin balance, and a press on its button
 * either buys one level, takes the price and gives one vibration, or changes nothing. Tests set
 * the balance, press through the screen and read back levels, coins and labels. The last test
 * covers the filling of label patterns and needs no world.
 */
#include <gtest/gtest.h>

#include <string>

#include "InterfaceWorld.h"
#include "economy/AbbreviationMoney.h"

namespace Velmora::Engine {
namespace {

class OfficeShopTest : public Testing::InterfaceWorld {
protected:
    void SetUp() override { Start(); }

    // Index 0 is belt speed, 1 upgrade cost, 2 golden package and 3 offline earnings, as set up in
    // InterfaceWorld.
    ItemShopOffice& Row(int index) { return *officeRows[static_cast<std::size_t>(index)]; }
    std::string ProfitText(int index) { return Row(index)._profitText->text; }
    std::string PriceText(int index) { return Row(index)._priceText->text; }
};

// One expected row: the effect at the current level, the effect after one purchase, and the price
// of that purchase.
struct FreshRow {
    const char* name;
    int index;
    int now;
    int next;
    Money price;
};

TEST_F(OfficeShopTest, AFreshInstallShowsEachRowsEffectNowAndNextAndItsPrice) {
    const FreshRow rows[] = {{"belt speed", 0, 102, 104, 1},
                             {"upgrade cost", 1, 2, 4, 5},
                             {"golden package", 2, 1, 2, 1},
                             {"offline earnings", 3, 2, 4, 2}};
    for (const FreshRow& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(Row(row.index).Profit(), row.now);
        EXPECT_EQ(Row(row.index).Price(), row.price);
        EXPECT_EQ(ProfitText(row.index), std::to_string(row.now) + " > " + std::to_string(row.next));
        EXPECT_EQ(PriceText(row.index), std::to_string(row.price) + " coins");
        // The cheapest price is 1, so this also means that a fresh start has less than one coin.
        EXPECT_EQ(Row(row.index).State(), ItemShopState::NotEnoughFunds);
    }
}

TEST_F(OfficeShopTest, BuyingTheDiscountWithExactlyItsPriceRepricesTheOtherRows) {
    // Exactly the price of row 1 on a fresh start, so the purchase must accept an equal balance
    // and leave 0.
    SetCoins(5);
    Press(*Row(1).UpgradeButton());
    EXPECT_EQ(offices->GetUpgradeCostLevel(-1), 2);
    EXPECT_EQ(owner->Coins(), 0);
    // The 2 passed to each price is the upgrade cost level just bought; the other rows were not
    // upgraded, yet their prices must follow it.
    EXPECT_EQ(Row(0).Price(), balance->GetPriceBeltSpeed(1, 1, 2));
    EXPECT_EQ(Row(2).Price(), balance->GetPriceGoldenPackage(1, 1, 2));
    EXPECT_EQ(Row(3).Price(), balance->GetPriceOfflineEarnings(1, 1, 2));
    EXPECT_EQ(Row(1).Price(), balance->GetPriceUpgradeCost(1, 2));
    EXPECT_EQ(backend.Pulses().Count(Platform::HapticStrength::Medium), 1);
}

TEST_F(OfficeShopTest, APressWithoutEnoughCoinsChangesNothing) {
    SetCoins(0);
    for (int index = 0; index < 4; ++index) {
        Press(*Row(index).UpgradeButton());
    }
    EXPECT_EQ(offices->GetBeltSpeedLevel(-1), 1);
    EXPECT_EQ(offices->GetUpgradeCostLevel(-1), 1);
    EXPECT_EQ(offices->GetGoldenPackageLevel(-1), 1);
    EXPECT_EQ(offices->GetOfflineEarningsLevel(-1), 1);
    EXPECT_EQ(Row(0).State(), ItemShopState::NotEnoughFunds);
    // A refused press gives no vibration, so the player does not take it for a purchase.
    EXPECT_EQ(backend.Pulses().Total(), 0);
}

TEST_F(OfficeShopTest, AFinishedRowShowsMaxLevelWithItsFinalEffect) {
    offices->SetGoldenPackageLevel(25);
    // Plenty of coins, so the state can only come from the level and not from the balance.
    SetCoins(1000000);
    EXPECT_EQ(Row(2).State(), ItemShopState::MaxLevel);
    // The pattern "max {1}" is filled with the effect at the last level, which is 25 here.
    EXPECT_EQ(Row(2)._profitMaxLevelText->text, "max 25");
}

// The purchase refuses a finished row in code, whatever the row's animation lets the player press.
TEST_F(OfficeShopTest, PressingAFinishedRowBuysNothing) {
    offices->SetGoldenPackageLevel(25);
    SetCoins(1000000);
    Press(*Row(2).UpgradeButton());
    EXPECT_EQ(offices->GetGoldenPackageLevel(-1), 25);
    EXPECT_EQ(owner->Coins(), 1000000);
    EXPECT_EQ(backend.Pulses().Total(), 0);
}

TEST_F(OfficeShopTest, ARowBecomingAffordableIsAnnouncedOnceAndAFinishedRowNever) {
    offices->SetGoldenPackageLevel(25);
    int beltSpeed = 0;
    int golden = 0;
    Row(0).OnAvailableUpgrade.Subscribe(this, [&beltSpeed] { ++beltSpeed; });
    Row(2).OnAvailableUpgrade.Subscribe(this, [&golden] { ++golden; });
    // Row 0 costs 1. Going from 0 to 1 announces it, going on to 11 does not, because it was
    // affordable already. Dropping to 0 and returning with 3 crosses the price again, which makes
    // the second announcement.
    SetCoins(0);
    owner->AddCoins(1, false, false);
    owner->AddCoins(10, false, false);
    EXPECT_EQ(beltSpeed, 1);
    EXPECT_EQ(Row(0).State(), ItemShopState::Available);
    SetCoins(0);
    SetCoins(3);
    EXPECT_EQ(beltSpeed, 2);
    // Row 2 is at its last level, so no balance makes it available.
    EXPECT_EQ(golden, 0);
}

TEST_F(OfficeShopTest, EachStatePlaysItsAnimationWithinAFrame) {
    // The fixture gives these rows no animator, so the test adds one and registers a state for
    // each value under the name the row plays.
    auto& animator = Row(0).Owner().AddComponent<Platform::Animator>();
    for (const ItemShopState state : {ItemShopState::Locked, ItemShopState::Available,
                                      ItemShopState::NotEnoughFunds, ItemShopState::MaxLevel}) {
        animator.states.push_back(Platform::AnimatorState{.name = "State - " + ToString(state)});
    }
    Row(0)._animator = &animator;
    Row(0).SetState(ItemShopState::MaxLevel);
    Frames(1);
    EXPECT_EQ(animator.CurrentState(), "State - MaxLevel");
    Row(0).SetState(ItemShopState::NotEnoughFunds);
    Frames(1);
    EXPECT_EQ(animator.CurrentState(), "State - NotEnoughFunds");
}

class ProductShopTest : public Testing::InterfaceWorld {
protected:
    void SetUp() override { Start(); }

    // Ids start at 1 and the list at 0. The row is looked up on each call, as a re-injection
    // replaces the rows and a kept reference would point to an old one.
    ItemShopProduct& Row(int idInLocation) {
        return *productShop->Items()[static_cast<std::size_t>(idInLocation - 1)];
    }
};

TEST_F(ProductShopTest, AFreshInstallShowsOpenOfficesForSaleAndLockedOnesWithTheirLevel) {
    // One coin is the price of office 1, so its row is available; taking that coin away below
    // turns it to NotEnoughFunds.
    SetCoins(1);
    ASSERT_EQ(productShop->Items().size(), 6u);
    EXPECT_EQ(Row(1).OfficeType(), &Kind(1));
    EXPECT_EQ(Row(1)._levelText->text, "Lv 1");
    EXPECT_EQ(Row(1)._profitText->text, "1 > 2");
    EXPECT_EQ(Row(1)._priceText->text, "1");
    EXPECT_EQ(Row(1).State(), ItemShopState::Available);
    EXPECT_EQ(Row(3)._levelText->text, "Lv 0");
    EXPECT_EQ(Row(3)._accessLevelText->text, "opens at 5");
    EXPECT_EQ(Row(3)._profitText->text, "0 > 5");
    EXPECT_EQ(Row(3)._priceText->text, "0");
    // The price shown is 0, which any balance covers, so the lock has to be decided before the
    // funds.
    EXPECT_EQ(Row(3).State(), ItemShopState::Locked);
    SetCoins(0);
    EXPECT_EQ(Row(1).State(), ItemShopState::NotEnoughFunds);
}

TEST_F(ProductShopTest, BuyingAnOfficeLevelTakesItsPriceAndShowsTheNextLevel) {
    SetCoins(1);
    Press(*Row(1).UpgradeButton());
    EXPECT_EQ(Kind(1).Level(), 2);
    EXPECT_EQ(owner->Coins(), 0);
    EXPECT_EQ(Row(1)._profitText->text, "2 > 3");
    EXPECT_EQ(Row(1)._priceText->text, "10");
    EXPECT_EQ(backend.Pulses().Count(Platform::HapticStrength::Medium), 1);
}

TEST_F(ProductShopTest, APressWithoutEnoughCoinsLeavesTheLevel) {
    SetCoins(9);
    // Raises the level without paying. The next one costs 10, so 9 coins are one short.
    Kind(1).Upgrade();
    Press(*Row(1).UpgradeButton());
    EXPECT_EQ(Kind(1).Level(), 2);
    EXPECT_EQ(owner->Coins(), 9);
    EXPECT_EQ(Row(1).State(), ItemShopState::NotEnoughFunds);
}

// A locked row is priced 0; buying it would open the office at the next start.
TEST_F(ProductShopTest, ALockedRowIsRefused) {
    // More than enough coins, so only the lock can refuse the press.
    SetCoins(100);
    ASSERT_EQ(Row(3).State(), ItemShopState::Locked);
    Press(*Row(3).UpgradeButton());
    EXPECT_EQ(Kind(3).Level(), 0);
    EXPECT_EQ(owner->Coins(), 100);
    EXPECT_EQ(Row(3).State(), ItemShopState::Locked);
    EXPECT_EQ(backend.Pulses().Total(), 0);
}

TEST_F(ProductShopTest, ReInjectionMakesTheRowsAnewWithOneSubscriptionEach) {
    for (int i = 0; i < 3; ++i) {
        installer->ReInject();
    }
    Frames(1);
    EXPECT_EQ(productShop->Items().size(), 6u);
    // Rows replaced by the three further injections must have given up their subscriptions, or
    // this count and the next would grow with every round.
    EXPECT_EQ(Kind(1).OnLevelUp.Count(), 1u);
    EXPECT_EQ(owner->OnChangedCoins.Count(), offices->Offices().size() + 4u);
}

TEST(ItemShopLabels, PlaceholdersAreFilledEverywhereAndPricesAbbreviated) {
    EXPECT_EQ(ReplacePlaceholders("{1} and {2}", {"4", "6"}), "4 and 6");
    EXPECT_EQ(ReplacePlaceholders("{1} / {1}", {AbbreviationMoney::ConvertToKMT(1500)}),
              AbbreviationMoney::ConvertToKMT(1500) + " / " + AbbreviationMoney::ConvertToKMT(1500));
    EXPECT_EQ(ReplacePlaceholders("no placeholder", {"7"}), "no placeholder");
    // Inserted values are not searched again: {2} becomes x, {1} becomes the literal {2}, and that
    // stays. A second pass over the result would give "xx".
    EXPECT_EQ(ReplacePlaceholders("{2}{1}", {"{2}", "x"}), "x{2}");
}

}  // namespace
}  // namespace Velmora::Engine
