/*
 * Starts a real game again and again on one save folder and checks what it offers the player for
 * the time between two starts. A test first puts a level or a saved moment into the folder with
 * Store, then calls Run and reads the pending amounts and the coins from the running world. The
 * folder outlives each game, so whatever one start hands to the next has to pass through the files
 * in it. The accessors look into the current game and therefore need a Run before them and no
 * reset since.
 */
#include <chrono>
#include <ctime>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "app/Game.h"
#include "economy/BalanceManager.h"
#include "economy/BusinessOwner.h"
#include "economy/OfflineRoutinesStarter.h"
#include "platform/SettingsStore.h"
#include "platform/World.h"
#include "platform/null/NullBackend.h"
#include "support/TempFolder.h"
#include "ui/CollectView.h"
#include "ui/InterfaceControllerTollbrook.h"

namespace Velmora {
namespace {

const std::string kMoment = "TimeOfflineTime";

// The device's local time `secondsAgo` seconds back, in the saved moment's text form.
std::string LocalMomentAgo(long secondsAgo) {
    // A negative secondsAgo gives a moment ahead of the clock: -7200 yields a time two hours from
    // now, which is how a clock that was set back is played.
    const std::time_t then = std::time(nullptr) - secondsAgo;
    std::tm local{};
    localtime_r(&then, &local);
    char text[32];
    // The text has a fixed length of 19 characters, so it fits the buffer with its terminator.
    std::strftime(text, sizeof text, "%d.%m.%Y %H:%M:%S", &local);
    return text;
}

// A moment saved within the last few seconds.
bool IsAboutNow(const std::string& moment) {
    // The saved text holds whole seconds, so it is compared with the text of now and of each of
    // the five seconds before. A moment in the future matches none of them.
    for (long ago = 0; ago <= 5; ++ago) {
        if (moment == LocalMomentAgo(ago)) {
            return true;
        }
    }
    return false;
}

// A real game on the shipped content; each Run is one start of the game on the same save.
class OfflineEarningsTest : public testing::Test {
protected:
    void Store(const std::function<void(Platform::SettingsStore&)>& write) {
        auto settings = Platform::SettingsStore::Open(folder.Path());
        write(*settings);
        // Committed here so that the values are written before Run starts a game on the same
        // folder.
        settings->Commit();
    }

    App::Game& Run(int frames = 60) {
        // emplace destroys a game that is still there before it builds the new one, so references
        // taken from an earlier run must not be used after this call.
        game.emplace(backend, App::GameOptions{folder.Path(), TOLLBROOK_DATA_DIR, 3, true, std::nullopt});
        game->RunFrames(frames);
        return *game;
    }

    Engine::InterfaceControllerTollbrook& Controller() {
        return *game->GetWorld().FindComponent<Engine::InterfaceControllerTollbrook>();
    }
    Engine::BusinessOwner& Owner() { return *game->GetWorld().FindComponent<Engine::BusinessOwner>(); }
    float SecondsAway() {
        return game->GetWorld().FindComponent<Engine::OfflineRoutinesStarter>()->SecondsAwayAtStart();
    }

    // What the formula gives for an absence, summed over the reached locations.
    Money Expected(float seconds, int level, std::initializer_list<std::pair<int, int>> offlineLevels) {
        // The amounts come from BalanceManager instead of numbers written here, so a change of the
        // balance moves the expectation along with it.
        Engine::BalanceManager balance;
        Money sum = 0;
        for (const auto& [location, offlineLevel] : offlineLevels) {
            sum += balance.GetCoinsForOfflineEarnings(seconds, location, offlineLevel, level);
        }
        return sum;
    }

    Testing::TempFolder folder{"offline"};
    Platform::NullBackend backend;
    // Declared last so that it is destroyed first, while the backend and the folder it was started
    // with still exist.
    std::optional<App::Game> game;
};

TEST_F(OfflineEarningsTest, AnHourAwayOffersTheSumOfTheReachedLocationsAndTheMomentMovesOn) {
    Store([](Platform::SettingsStore& s) {
        s.SetInt("Level", 30);
        s.SetInt("1OfflineEarningsLevel", 3);  // stored as an id: level 4
        s.SetInt("2OfflineEarningsLevel", 0);  // level 1
        s.SetString(kMoment, LocalMomentAgo(3600));
    });
    Run();
    EXPECT_NEAR(SecondsAway(), 3600.0f, 5.0f);
    const auto pending = Controller().PendingAmounts();
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending[0].window, "OfflineEarningsView");
    // The formula counts whole seconds; allow the second the start itself took.
    const Money low = Expected(3595.0f, 30, {{1, 4}, {2, 1}});
    const Money high = Expected(3605.0f, 30, {{1, 4}, {2, 1}});
    EXPECT_GE(pending[0].coins, low);
    EXPECT_LE(pending[0].coins, high);
    EXPECT_EQ(Controller().OfferedOfflineCoins(), pending[0].coins);
    EXPECT_TRUE(IsAboutNow(game->GetWorld().Settings()->GetString(kMoment)));
}

TEST_F(OfflineEarningsTest, ADayAndMoreIsCappedAtOneDay) {
    Store([](Platform::SettingsStore& s) {
        s.SetInt("Level", 1);
        // Three days are 259200 seconds, far above the cap of 86400. The seconds the start takes
        // cannot change a capped amount, so the coins are compared exactly and not within bounds.
        s.SetString(kMoment, LocalMomentAgo(3 * 86400));
    });
    Run();
    const auto pending = Controller().PendingAmounts();
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending[0].coins, Expected(86400.0f, 1, {{1, 1}}));
}

TEST_F(OfflineEarningsTest, ShortAbsencesAndAClockSetBackOfferNothingAndRenewTheMoment) {
    for (const long ago : {30L, -7200L}) {
        SCOPED_TRACE(ago);
        Store([ago](Platform::SettingsStore& s) { s.SetString(kMoment, LocalMomentAgo(ago)); });
        Run();
        EXPECT_TRUE(Controller().PendingAmounts().empty());
        EXPECT_EQ(Controller().OfferedOfflineCoins(), 0);
        EXPECT_TRUE(IsAboutNow(game->GetWorld().Settings()->GetString(kMoment)));
        // Ends the game before the next round's Store, so that nothing the old game still writes
        // can replace the moment stored for the new one.
        game.reset();
    }
}

TEST_F(OfflineEarningsTest, AKillWhileTheWindowIsOpenOffersTheSameAmountOnceAtTheNextStart) {
    Store([](Platform::SettingsStore& s) { s.SetString(kMoment, LocalMomentAgo(3600)); });
    Run();
    const Money offered = Controller().OfferedOfflineCoins();
    ASSERT_GT(offered, 0);
    // A kill: the files as the last committed frame left them, without the game's exit.
    Testing::TempFolder killed{"offline-killed"};
    // Copied while the game still runs, because the reset below is an orderly end and could write
    // more than a killed game would have left.
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
        std::filesystem::copy(entry.path(), killed.Path() / entry.path().filename());
    }
    game.reset();
    std::filesystem::remove_all(folder.Path());
    // Creates the removed folder anew and fills it with the files lying directly in the copy;
    // without the recursive option, subfolders are not taken along.
    std::filesystem::copy(killed.Path(), folder.Path());

    Run();
    const auto pending = Controller().PendingAmounts();
    ASSERT_EQ(pending.size(), 1u) << "offered once, not twice and not never";
    EXPECT_EQ(pending[0].coins, offered);
    // Read just before the click, so that coins which came in during the start do not count as
    // part of the offer.
    const Money before = Owner().Coins();
    Controller()._offlineView->OnClickCollectX1.Invoke();
    game->RunFrames(5);
    EXPECT_EQ(Owner().Coins(), before + offered);
    game.reset();

    // Only seconds have passed since the last run, too short an absence for a new offer, so an
    // amount pending here could only be the old one coming back.
    Run();
    EXPECT_TRUE(Controller().PendingAmounts().empty()) << "credited once";
}

TEST_F(OfflineEarningsTest, ALevelUpRewardLeftWaitingIsOfferedAgainAfterARestart) {
    Run();
    Controller().ShowLevelUpView(500);
    game->RunFrames(2);
    // The reward has been shown but not collected when the game ends, so the next start can know
    // of it only from the save.
    game.reset();
    Run();
    const auto pending = Controller().PendingAmounts();
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending[0].window, "LevelUpView");
    EXPECT_EQ(pending[0].coins, 500);
    const Money before = Owner().Coins();
    Controller()._levelUpView->OnClickCollectX1.Invoke();
    EXPECT_EQ(Owner().Coins(), before + 500);
    EXPECT_EQ(game->GetWorld().Settings()->GetString(
                  Engine::InterfaceControllerTollbrook::PendingKey("LevelUpView"), "missing"),
              "");
}

}  // namespace
}  // namespace Velmora
