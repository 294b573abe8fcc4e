/*
 * Exercises level progress as it is fed by wallet credits: counting towards the requirement,
 * levelling up, and saving and restoring. The fixture covers one run in memory, while the restore
 * tests build runs over a save folder and read it back or start again from it. Progress is stored
 * as a fraction of the current level's requirement and not as coins, so restored counts are
 * truncated and depend on the level being restored too.
 */
#include <gtest/gtest.h>

#include "support/CoreStubs.h"

#include <filesystem>
#include <string>
#include <vector>

#include "WalletWorld.h"
#include "economy/LevelControllerTollbrook.h"
#include "platform/SettingsStore.h"

namespace Velmora::Engine {
namespace {

using Testing::WalletWorld;

constexpr const char* kProgressKey = "LevelProgress";

float SavedProgress(const std::filesystem::path& folder) {
    // The default of -1 lies outside the fractions in use, so a missing key cannot pass for zero
    // progress.
    return Platform::SettingsStore::Open(folder)->GetFloat(kProgressKey, -1.0f);
}

class LevelControllerTollbrookTest : public ::testing::Test {
protected:
    LevelControllerTollbrookTest() {
        // The first frame runs before the subscriptions, so the lists leave out whatever startup
        // announces.
        run.Frames(1);
        run.controller->OnChangedProgress.Subscribe(this, [this](float p) { progress.push_back(p); });
        run.controller->OnCanRaiseLevel.Subscribe(this, [this] { ++canRaise; });
        run.levelManager->OnLevelPassed.Subscribe(this, [this](int level) { passed.push_back(level); });
    }

    // Both flags are set, so the credit counts towards progress and is scaled by the rate in the
    // wallet.
    void Earn(Money coins) { run.owner->AddCoins(coins, true, true); }

    WalletWorld run;
    std::vector<float> progress;
    int canRaise = 0;
    std::vector<int> passed;
};

TEST_F(LevelControllerTollbrookTest, CountsEarningsUntilTheRequirementIsMet) {
    ASSERT_EQ(run.balance->GetNeedCoinsForLevelUpOnLevel(1), 26);
    Earn(13);
    EXPECT_FLOAT_EQ(progress.back(), 0.5f);
    Earn(20);
    EXPECT_EQ(run.controller->Coins(), 33);
    // From the requirement on, the reported value is the surplus over it: 33 / 26 - 1 = 7 / 26,
    // about 0.27.
    EXPECT_NEAR(progress.back(), 33.0f / 26.0f - 1.0f, 1e-6);
    EXPECT_EQ(canRaise, 1);
    // Once the requirement is met, further earnings are not counted and the level-up is not
    // offered a second time.
    Earn(5);
    EXPECT_EQ(run.controller->Coins(), 33);
    EXPECT_EQ(canRaise, 1);
}

TEST_F(LevelControllerTollbrookTest, LevelUpCarriesTheSurplusOver) {
    Earn(33);
    run.controller->LevelUp();
    EXPECT_EQ(run.levelManager->CurrentLevel(), 2);
    EXPECT_EQ(passed, std::vector<int>{1});
    // Level 1 costs 26, so 33 - 26 = 7 coins move on and are measured against level 2's
    // requirement of 53.
    EXPECT_EQ(run.controller->Coins(), 7);
    EXPECT_FLOAT_EQ(progress.back(), 7.0f / 53.0f);
}

TEST_F(LevelControllerTollbrookTest, DoubleMoneyDoesNotSpeedUpLevelling) {
    run.owner->SetRate(2.0f);
    Earn(10);
    EXPECT_EQ(run.owner->Coins(), 20);
    // The controller counts the 10 coins before the rate, while the wallet receives 10 × 2 = 20.
    EXPECT_EQ(run.controller->Coins(), 10);
}

TEST_F(LevelControllerTollbrookTest, PausingWithNoCoinsKeepsTheSavedFraction) {
    run.controller->SetSavedProgress(0.25f);
    // No coins have been counted, so writing the current progress here would replace 0.25 with 0.
    // Resuming then reads the fraction back into coins.
    run.world->NotifyPause(true);
    EXPECT_FLOAT_EQ(run.controller->GetSavedProgress(), 0.25f);
    run.world->NotifyPause(false);
    EXPECT_EQ(run.controller->Coins(), 6);  // 26 × 0.25 = 6.5, truncated
}

TEST_F(LevelControllerTollbrookTest, ReInjectionKeepsOneSubscriptionEach) {
    run.container.Inject(*run.controller);
    run.container.Inject(*run.controller);
    Earn(13);
    // A second subscription would count the same credit twice and give 26.
    EXPECT_EQ(run.controller->Coins(), 13);
    Earn(20);
    run.controller->LevelUp();
    EXPECT_EQ(run.levelManager->CurrentLevel(), 2);
}

TEST(LevelControllerTollbrookRestoreTest, ASavedFractionRestoresCoinsAtTheSavedLevel) {
    const auto folder = Testing::FreshSaveFolder("progress-restore");
    {
        // The scope closes this store before the run opens the same folder.
        auto store = Platform::SettingsStore::Open(folder);
        store->SetInt("Level", 2);
        store->SetFloat(kProgressKey, 0.5f);
    }
    WalletWorld run(folder);
    run.Frames(1);
    EXPECT_EQ(run.levelManager->CurrentLevel(), 2);
    // The level must be known before the fraction is applied: against level 1's requirement of 26
    // the result would be 13.
    EXPECT_EQ(run.controller->Coins(), 26);  // 53 × 0.5 = 26.5, truncated
    std::filesystem::remove_all(folder);
}

// Progress reaches the save folder within about a second of play, without a pause.
TEST(LevelControllerTollbrookRestoreTest, ProgressIsSavedWithinASecondWithoutAPause) {
    const auto folder = Testing::FreshSaveFolder("progress-kill");
    WalletWorld run(folder);
    run.Frames(1);
    run.owner->AddCoins(13, true, true);
    // Slightly more than the one-second save interval; 13 of 26 coins is stored as 0.5.
    run.Seconds(1.1);
    EXPECT_FLOAT_EQ(SavedProgress(folder), 0.5f);
    std::filesystem::remove_all(folder);
}

// The new level is stored as the level-up happens; the progress must follow in the same frame, or
// a restart would offer the completed level's level-up again.
TEST(LevelControllerTollbrookRestoreTest, ALevelUpSavesTheProgressOfTheNewLevelAtOnce) {
    const auto folder = Testing::FreshSaveFolder("progress-levelup");
    WalletWorld run(folder);
    run.Frames(1);
    // Exactly the requirement, so nothing is left over and the new level starts at 0. The frame
    // before the level-up gives the finished level's progress a chance to be saved first.
    run.owner->AddCoins(26, true, true);
    run.Frames(1);
    run.controller->LevelUp();
    run.Frames(1);
    {
        auto saved = Platform::SettingsStore::Open(folder);
        EXPECT_EQ(saved->GetInt("Level"), 2);
        EXPECT_FLOAT_EQ(saved->GetFloat(kProgressKey, -1.0f), 0.0f);
    }
    std::filesystem::remove_all(folder);
}

TEST(LevelControllerTollbrookRestoreTest, ProgressSurvivesARestartAcrossALevelUp) {
    const auto folder = Testing::FreshSaveFolder("progress-restart");
    {
        WalletWorld run(folder);
        run.Frames(1);
        run.owner->AddCoins(36, true, true);  // 26 for level 1, 10 carried over
        run.controller->LevelUp();
        // Level 2 now holds 10 + 16 = 26 of its 53 coins.
        run.owner->AddCoins(16, true, true);
        run.Frames(2);
    }
    WalletWorld again(folder);
    again.Frames(1);
    EXPECT_EQ(again.levelManager->CurrentLevel(), 2);
    // Stored as a fraction of 53: 26 may come back a coin short.
    EXPECT_NEAR(static_cast<double>(again.controller->Coins()), 26.0, 1.0);
    // A level-up takes nothing from the wallet: 36 + 16 = 52.
    EXPECT_EQ(again.owner->Coins(), 52);
    std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace Velmora::Engine
