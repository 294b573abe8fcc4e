/*
 * Exercises the wallet through a WalletWorld: credits with and without a rate, payments, refused
 * amounts, and the moment the balance reaches the save folder. A Heard recorder subscribes right
 * before the step under test, so its lists hold just what that step announces. The disk tests
 * reopen the save folder and compare the stored text with the balance held in memory. Saving is
 * driven by frames, a pause or the end of the run, so those tests advance or end the world between
 * a change and the check.
 */
#include <gtest/gtest.h>

#include "support/CoreStubs.h"

#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "WalletWorld.h"
#include "economy/BusinessOwner.h"
#include "platform/SettingsStore.h"

namespace Velmora::Engine {
namespace {

using Testing::WalletWorld;

// Everything the wallet announces.
struct Heard {
    std::vector<Money> added;
    std::vector<Money> changed;

    // Both callbacks capture this, so a Heard must stay where it was built and must not be copied
    // or moved while the owner can still announce.
    explicit Heard(BusinessOwner& owner) {
        owner.OnAddedCoins.Subscribe(this, [this](Money coins) { added.push_back(coins); });
        owner.OnChangedCoins.Subscribe(this, [this](Money coins) { changed.push_back(coins); });
    }
};

// What another process would read from the save folder right now, as after a kill.
std::string SavedText(const std::filesystem::path& folder, const std::string& key) {
    // A second store is opened on the folder instead of asking the run's own one, so a balance
    // that is held only in memory shows up as missing or stale.
    return Platform::SettingsStore::Open(folder)->GetString(key, "<missing>");
}

TEST(BusinessOwnerTest, FreshInstallAnnouncesAnEmptyWallet) {
    WalletWorld run;
    Heard heard(*run.owner);
    // WalletWorld has already injected the owner once, before heard subscribed; the announcement
    // can be heard only by injecting again.
    run.container.Inject(*run.owner);
    EXPECT_EQ(run.owner->Coins(), 0);
    EXPECT_EQ(heard.added, std::vector<Money>{0});
    EXPECT_EQ(heard.changed, std::vector<Money>{0});
}

struct AddCase {
    const char* name;
    float rate;
    bool testMode;
    Money value;
    bool withProgress;
    bool withRate;
    // The wallet starts at 0, so this is both the final balance and the single value expected on
    // OnChangedCoins.
    Money expectedCoins;
    // Empty means that OnAddedCoins must not fire at all, which differs from announcing 0.
    std::optional<Money> expectedAdded;
};

class BusinessOwnerAddTest : public ::testing::TestWithParam<AddCase> {};

TEST_P(BusinessOwnerAddTest, AddsByRateAndReportsTheAmountBeforeIt) {
    const AddCase& c = GetParam();
    WalletWorld run;
    run.owner->_testMode = c.testMode;
    // Set before heard subscribes, so the lists start with the credit itself.
    run.owner->SetRate(c.rate);
    Heard heard(*run.owner);
    run.owner->AddCoins(c.value, c.withProgress, c.withRate);
    EXPECT_EQ(run.owner->Coins(), c.expectedCoins);
    // The whole list is compared, so a credit announced twice fails as well as a wrong amount.
    EXPECT_EQ(heard.changed, std::vector<Money>{c.expectedCoins});
    if (c.expectedAdded) {
        EXPECT_EQ(heard.added, std::vector<Money>{*c.expectedAdded});
    } else {
        EXPECT_TRUE(heard.added.empty());
    }
}

// With rate 2 a credit of 15 is held as 30 but reported as 15. With rate 1.5 a credit of 3 gives
// 4.5 and is cut to 4, and without progress nothing is reported as added. Test mode turns 7 into
// 7000 in both places, so its factor of 1000 is in the reported amount while the rate is not.
INSTANTIATE_TEST_SUITE_P(Cases, BusinessOwnerAddTest,
                         ::testing::Values(AddCase{"Rate2Rated", 2.0f, false, 15, true, true, 30, 15},
                                           AddCase{"Rate2Unrated", 2.0f, false, 15, true, false, 15, 15},
                                           AddCase{"Rate15Truncates", 1.5f, false, 3, false, true, 4,
                                                   std::nullopt},
                                           AddCase{"TestMode", 1.0f, true, 7, true, true, 7000, 7000}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BusinessOwnerTest, TakeCoinsNeverGoesBelowZero) {
    WalletWorld run;
    run.owner->AddCoins(9, false, false);
    Heard heard(*run.owner);
    // A payment is taken whole or refused whole: 10 out of 9 leaves all 9 and announces nothing.
    // One more coin makes the balance equal to the price, which is enough.
    EXPECT_FALSE(run.owner->TakeCoins(10));
    EXPECT_EQ(run.owner->Coins(), 9);
    EXPECT_TRUE(heard.changed.empty());
    run.owner->AddCoins(1, false, false);
    EXPECT_TRUE(run.owner->TakeCoins(10));
    EXPECT_EQ(run.owner->Coins(), 0);
    // The list also holds the 10 announced by the credit in between, so only the last entry
    // belongs to the payment.
    EXPECT_EQ(heard.changed.back(), 0);
}

// A formula that overflowed at an absurd level must not move coins: a negative credit or payment,
// or a credit past the largest count, changes nothing and announces nothing.
struct RefusedCase {
    const char* name;
    Money start;
    Money credit;   // 0: none
    Money payment;  // 0: none
};

class BusinessOwnerRefusalTest : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(BusinessOwnerRefusalTest, LeavesTheBalanceAndStaysQuiet) {
    const RefusedCase& c = GetParam();
    WalletWorld run;
    run.owner->AddCoins(c.start, false, false);
    Heard heard(*run.owner);
    // The credit is tried with the rate and without it, so that neither way lets it through.
    if (c.credit != 0) {
        run.owner->AddCoins(c.credit, true, true);
        run.owner->AddCoins(c.credit, true, false);
    }
    if (c.payment != 0) {
        EXPECT_FALSE(run.owner->TakeCoins(c.payment));
    }
    EXPECT_EQ(run.owner->Coins(), c.start);
    EXPECT_TRUE(heard.added.empty());
    EXPECT_TRUE(heard.changed.empty());
}

// A payment of -5 would raise the balance to 105 if it were simply subtracted. A credit of 6 on
// the largest count less 5 lands one past the end. The smallest count has no positive counterpart,
// so a check that negates the amount first would overflow on it.
INSTANTIATE_TEST_SUITE_P(
    Cases, BusinessOwnerRefusalTest,
    ::testing::Values(RefusedCase{"NegativeCredit", 100, -219'000'000'000LL, 0},
                      RefusedCase{"SmallestCountCredit", 100, std::numeric_limits<Money>::min(), 0},
                      RefusedCase{"CreditPastTheLargestCount", std::numeric_limits<Money>::max() - 5, 6, 0},
                      RefusedCase{"NegativePayment", 100, 0, -5},
                      RefusedCase{"SmallestCountPayment", 100, 0, std::numeric_limits<Money>::min()}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BusinessOwnerTest, ABalanceBeyondThirtyTwoBitsIsRestoredExactly) {
    const auto folder = Testing::FreshSaveFolder("wallet-big");
    // Well past 2^32 = 4,294,967,296, and odd, so a float could not hold it exactly either.
    const Money big = 9'876'543'210'123LL;
    {
        // No frame runs in this scope, so the balance has to be on disk by the time the world is
        // torn down.
        WalletWorld run(folder);
        run.owner->AddCoins(big, false, false);
    }
    EXPECT_EQ(SavedText(folder, "BusinessOwner Coins"), "9876543210123");
    WalletWorld again(folder);
    EXPECT_EQ(again.owner->Coins(), big);
    std::filesystem::remove_all(folder);
}

// Earnings reach the save folder within about a second of play, without a pause or an orderly
// exit, and not on every frame.
TEST(BusinessOwnerTest, EarningsAreSavedWithinASecondWithoutAPause) {
    const auto folder = Testing::FreshSaveFolder("wallet-kill");
    WalletWorld run(folder);
    run.Frames(2);
    run.owner->AddCoins(5, true, true);
    // After idle frames the first earning is written on the next frame; the wait of a second
    // applies to the earnings that follow it.
    run.Frames(1);
    EXPECT_EQ(SavedText(folder, "BusinessOwner Coins"), "5");
    // Earnings every frame: saved at most once a second.
    for (int frame = 0; frame < 30; ++frame) {
        run.owner->AddCoins(1, true, true);
        run.Frames(1);
    }
    // The wallet holds 5 + 30 = 35 by now, but the second since the last save is not over, so the
    // folder still shows 5.
    EXPECT_EQ(SavedText(folder, "BusinessOwner Coins"), "5");
    run.Seconds(1.0);
    EXPECT_EQ(SavedText(folder, "BusinessOwner Coins"), "35");
    std::filesystem::remove_all(folder);
}

TEST(BusinessOwnerTest, APurchaseIsSavedInItsOwnFrame) {
    const auto folder = Testing::FreshSaveFolder("wallet-purchase");
    WalletWorld run(folder);
    run.owner->AddCoins(50, false, false);
    // The credit gets its frames first, so the payment falls shortly after it. A payment does not
    // wait out the second: 50 - 20 = 30 must be stored after one frame.
    run.Frames(1);
    run.Frames(1);
    ASSERT_TRUE(run.owner->TakeCoins(20));
    run.Frames(1);
    EXPECT_EQ(SavedText(folder, "BusinessOwner Coins"), "30");
    std::filesystem::remove_all(folder);
}

TEST(BusinessOwnerTest, PauseAndResumeSave) {
    const auto folder = Testing::FreshSaveFolder("wallet-pause");
    WalletWorld run(folder);
    run.Frames(1);
    run.owner->AddCoins(3, false, false);
    run.Frames(1);
    run.owner->AddCoins(4, false, false);
    // The 4 coins come right after the 3 and no frame runs after them, so it is the pause itself
    // that must write 3 + 4 = 7.
    run.world->NotifyPause(true);
    EXPECT_EQ(SavedText(folder, "BusinessOwner Coins"), "7");
    std::filesystem::remove_all(folder);
}

TEST(BusinessOwnerTest, AReInjectionKeepsEarningsNotSavedYet) {
    WalletWorld run;
    run.Frames(1);
    run.owner->AddCoins(5, true, true);
    // No frame has run since the credit, so restoring the stored balance here would wipe out the 5
    // coins.
    run.container.Inject(*run.owner);
    EXPECT_EQ(run.owner->Coins(), 5);
}

TEST(BusinessOwnerTest, ReInjectionKeepsOneOfflineSubscription) {
    WalletWorld run;
    // With the injection done by WalletWorld this makes three; a handler left over from an earlier
    // one would announce the same tick again.
    run.container.Inject(*run.owner);
    run.container.Inject(*run.owner);
    Heard heard(*run.owner);
    run.offline->OnElapsedTime.Invoke(1.0f);
    // One background tick, one announcement (no other location is reached here).
    EXPECT_EQ(heard.changed.size(), 1u);
}

}  // namespace
}  // namespace Velmora::Engine
