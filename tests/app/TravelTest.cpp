/*
 * Runs whole games on a null backend to check how the player moves between locations: which
 * entries the window offers, what a click or a direct load does, and what the other locations earn
 * meanwhile. A test first writes a save into its temporary folder, then starts the game on that
 * folder, and lets frames run so that requested work takes effect before it looks at the result.
 * The helpers that reach into the world need a started game.
 */
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/Game.h"
#include "catalogs/LocationType.h"
#include "core/ILevelManager.h"
#include "core/LocationManager.h"
#include "economy/AbbreviationMoney.h"
#include "economy/BusinessOwner.h"
#include "economy/Money.h"
#include "economy/OfflineController.h"
#include "platform/SettingsStore.h"
#include "platform/World.h"
#include "platform/null/NullBackend.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "support/TempFolder.h"
#include "ui/ChangeLocationView.h"
#include "ui/ChangeLocationViewItem.h"

namespace Velmora {
namespace {

using Engine::ChangeLocationItemState;

std::filesystem::path ShippedDataDir() {
    return std::filesystem::path(TOLLBROOK_DATA_DIR);
}

// A real game on the shipped content, on a save prepared before the start.
class TravelTest : public testing::Test {
protected:
    // The player level is stored as itself, the location as its id minus one.
    void Prepare(int level, int savedLocationIndex = 0) {
        auto settings = Platform::SettingsStore::Open(folder.Path());
        settings->SetInt("Level", level);
        settings->SetInt(Core::LocationManager::SavedLocationKey, savedLocationIndex);
        // Must happen before Start, since the game opens the same folder and takes its level and
        // location from there.
        settings->Commit();
    }

    App::Game& Start() {
        // emplace destroys a game that is still there before it builds the new one. Saves go to
        // the temporary folder, while content is read from the shipped data.
        game.emplace(backend, App::GameOptions{folder.Path(), ShippedDataDir(), 3, true, std::nullopt});
        // At the rate used below, 600 frames for ten game seconds, this is half a second, which
        // gives the start-up load time to finish.
        game->RunFrames(30);
        return *game;
    }

    Platform::World& World() { return game->GetWorld(); }
    Core::LocationManager& Locations() { return *World().FindComponent<Core::LocationManager>(); }

    // The returned pointers lead into the running world and own nothing, so they must not be used
    // after the game is reset.
    std::vector<Engine::ChangeLocationViewItem*> OpenWindow() {
        Platform::UiSystem::Of(World()).Send("ChangeLocationView - Show");
        game->RunFrames(2);
        auto* view = World().FindComponent<Engine::ChangeLocationView>();
        EXPECT_NE(view, nullptr);
        return view->Owner().GetComponentsInChildren<Engine::ChangeLocationViewItem>();
    }

    std::vector<ChangeLocationItemState> States() {
        std::vector<ChangeLocationItemState> states;
        for (const auto* item : OpenWindow()) {
            states.push_back(item->State());
        }
        return states;
    }

    // Members are destroyed in reverse order, so the game goes before the backend it was built on
    // and the folder it saves to. Keep game last.
    Testing::TempFolder folder{"travel"};
    Platform::NullBackend backend;
    std::optional<App::Game> game;
};

TEST_F(TravelTest, EntriesAreLockedBelowTheirLevelAvailableFromItAndTheCurrentOneSelected) {
    using S = ChangeLocationItemState;
    // The shipped locations open at levels 1, 25 and 50. Level 24 is thus one short of location 2
    // and level 25 just reaches it, while saved index 1 makes location 2 the selected one.
    struct Case {
        int level;
        int locationIndex;
        std::vector<S> expected;
    } cases[] = {
        {24, 0, {S::Selected, S::Locked, S::Locked}},
        {25, 0, {S::Selected, S::Available, S::Locked}},
        {30, 1, {S::Available, S::Selected, S::Locked}},
        // The current location is Selected whatever the level.
        {1, 2, {S::Available, S::Locked, S::Selected}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + ", location index " +
                     std::to_string(c.locationIndex));
        // The previous game has to go before the save is rewritten, or something it still writes
        // could replace the new values. On the first pass there is no game and this does nothing.
        game.reset();
        Prepare(c.level, c.locationIndex);
        Start();
        EXPECT_EQ(States(), c.expected);
    }
}

TEST_F(TravelTest, OpeningTwiceShowsOneListAndALockedEntryCannotBeChosen) {
    Prepare(24);
    Start();
    OpenWindow();
    auto* window = World().FindComponent<Engine::ChangeLocationView>();
    backend.QueueBack();  // Escape closes it
    game->RunFrames(20);
    EXPECT_FALSE(window->Owner().ActiveSelf());
    const auto entries = OpenWindow();
    // There is one entry per shipped location, so a second opening that added to the first list
    // would give six. Stopping here also keeps entries[1] within range.
    ASSERT_EQ(entries.size(), 3u);

    // Invoking the event directly bypasses pointer input, so the refusal has to come from what
    // handles the click.
    entries[1]->OnClick.Invoke();
    game->RunFrames(30);
    EXPECT_EQ(Locations().LocationType()->ID(), 1);
    // The ID would still be 1 while a load was pending, so this rules out one that is under way.
    EXPECT_FALSE(Locations().IsLoading());
}

TEST_F(TravelTest, ChoosingAnAvailableEntryTravelsAndTheSelectedOneReloads) {
    Prepare(25);
    Start();
    int loads = 0;
    // Subscribed after Start, so the load made by the start itself is not counted.
    Locations().OnLocationLoaded.Subscribe(&loads, [&loads](int) { ++loads; });
    const auto entries = OpenWindow();
    // Location 1 has its first offices open, so it earns; location 2 was never played.
    const Money perMinute =
        World().FindComponent<Engine::BusinessOwner>()->GetCoinsOnElapsedTimeOfflineController(1, 60);
    EXPECT_GT(perMinute, 0);
    EXPECT_EQ(entries[0]->_profitCoinsInMinuteText->text,
              AbbreviationMoney::ConvertToKMT(perMinute) + "/min");
    EXPECT_EQ(entries[1]->_profitCoinsInMinuteText->text, "0/min");
    entries[1]->OnClick.Invoke();
    game->RunFrames(30);
    EXPECT_EQ(Locations().LocationType()->ID(), 2);
    // Entry 1 is now the selected one. Reloading leaves the ID at 2, so the count of two loads,
    // one for the travel and one for the reload, is what proves that it happened.
    OpenWindow()[1]->OnClick.Invoke();
    game->RunFrames(30);
    EXPECT_EQ(Locations().LocationType()->ID(), 2);
    EXPECT_EQ(loads, 2);
}

TEST_F(TravelTest, ALoadRequestedWhileAnotherIsPendingIsIgnored) {
    // Level 60 is above the highest access level of 50, so the level cannot be what stops the
    // second load.
    Prepare(60);
    Start();
    Locations().Load(2);
    Locations().Load(3);
    // Load only begins the work: it is still pending right after the call, and the frames below
    // complete it.
    EXPECT_TRUE(Locations().IsLoading());
    game->RunFrames(30);
    EXPECT_EQ(Locations().LocationType()->ID(), 2);
    EXPECT_FALSE(Locations().IsLoading());
}

TEST_F(TravelTest, OnlyVisitedOtherLocationsPayInTheBackgroundOnOnePlayClock) {
    Prepare(60);
    Start();
    // Location 2 was played once (its first offices are open); location 3 never was.
    Locations().Load(2);
    // The frames let this load finish, since a request made while it is pending would be ignored.
    game->RunFrames(30);
    Locations().Load(1);
    game->RunFrames(30);
    auto* owner = World().FindComponent<Engine::BusinessOwner>();
    ASSERT_NE(owner, nullptr);
    EXPECT_GT(owner->GetCoinsOnElapsedTimeOfflineController(2, 60.0f), 0);
    EXPECT_EQ(owner->GetCoinsOnElapsedTimeOfflineController(3, 60.0f), 0);

    std::vector<Money> incomes;
    owner->OnBackgroundIncome.Subscribe(&incomes, [&incomes](Money sum) { incomes.push_back(sum); });
    int ticks = 0;
    World().FindComponent<Engine::OfflineController>()->OnElapsedTime.Subscribe(&ticks,
                                                                                [&ticks](float) { ++ticks; });
    game->RunFrames(600);  // ten game seconds
    // About ten ticks are due in ten seconds, give or take one for where the clock stood at the
    // start. A clock left behind by each of the three loads would give about thirty.
    EXPECT_GE(ticks, 9);
    EXPECT_LE(ticks, 11);  // one clock, however many locations were loaded
    // With no incomes the loop below would pass without checking anything.
    ASSERT_FALSE(incomes.empty());
    // The current location never pays through the clock; location 2 does, location 3 adds nothing.
    const Money perSecond = owner->GetCoinsOnElapsedTimeOfflineController(2, 1.0f);
    for (const Money sum : incomes) {
        EXPECT_EQ(sum, perSecond);
    }
}

TEST_F(TravelTest, AStartOnAnUnknownSavedLocationOrLevelFallsBackAndKeepsTheSave) {
    {
        // Index 8 would mean location 9, while the shipped content ends at 3. The inner scope
        // closes this store before the game opens the folder.
        auto settings = Platform::SettingsStore::Open(folder.Path());
        settings->SetInt(Core::LocationManager::SavedLocationKey, 8);
        settings->SetInt("Level", -5);
        settings->SetString("BusinessOwner Coins", "1234");
        settings->Commit();
    }
    Start();
    EXPECT_EQ(Locations().LocationType()->ID(), 1);
    EXPECT_EQ(World().FindComponent<Core::ILevelManager>()->CurrentLevel(), 1);
    EXPECT_EQ(World().FindComponent<Engine::BusinessOwner>()->Coins(), 1234);
    // The game is destroyed first, so that whatever it saves on the way out is in the file before
    // it is read.
    game.reset();
    const auto settings = Platform::SettingsStore::Open(folder.Path());
    // The default of -1 tells a missing key from the expected 0, which stands for location 1.
    EXPECT_EQ(settings->GetInt(Core::LocationManager::SavedLocationKey, -1), 0);
    EXPECT_EQ(settings->GetInt("Level", -1), 1);
}

}  // namespace
}  // namespace Velmora
