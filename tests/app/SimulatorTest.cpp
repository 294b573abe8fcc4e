// The simulator plays the real game headless: a greedy player progresses while every invariant
// holds, and a seed fixes the whole run.
#include <filesystem>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/SimReportWriter.h"
#include "app/Simulator.h"
#include "platform/SettingsStore.h"
#include "support/TempFolder.h"

namespace Velmora {
namespace {

std::filesystem::path ShippedDataDir() {
    return std::filesystem::path(TOLLBROOK_DATA_DIR);
}

App::SimOptions Greedy(double seconds, std::uint64_t seed) {
    App::SimOptions options;
    options.seconds = seconds;
    options.seed = seed;
    options.bot = "greedy";
    options.dataDir = ShippedDataDir();
    return options;
}

// The report as its JSON form without the wall clock, which no two runs share.
nlohmann::json WithoutWallTime(const App::SimReport& report) {
    std::ostringstream text;
    App::WriteReportJson(report, text);
    nlohmann::json json = nlohmann::json::parse(text.str());
    json.erase("wallSeconds");
    json.erase("speedRatio");
    return json;
}

TEST(Simulator, TwentyMinutesOfGreedyPlayReachLevelFourAndKeepEveryInvariant) {
    const App::SimReport report = App::RunSimulation(Greedy(20 * 60.0, 1));

    EXPECT_TRUE(report.violations.empty()) << testing::PrintToString(report.violations);
    EXPECT_GE(report.level, 4);
    EXPECT_GE(report.gameSeconds, 20 * 60.0);
    EXPECT_GE(report.coins, 0);
    ASSERT_FALSE(report.levelUps.empty());
    EXPECT_EQ(report.levelUps.back().level, report.level);

    // The observer really watched the road: parcels went all the way to the trucks.
    const App::ParcelCounts& parcels = report.parcels;
    EXPECT_GT(parcels.collected, 0);
    EXPECT_GT(parcels.shipped, 0);
    const std::int64_t accounted = parcels.collected + parcels.onBelts + parcels.tapped;
    EXPECT_GE(accounted, parcels.created);
    EXPECT_LE(accounted, parcels.created + parcels.tapped)
        << "only a golden parcel tapped while being collected counts twice";

    EXPECT_GT(report.purchases.officeWindow, 0);
    EXPECT_GT(report.purchases.product, 0) << "the bot never opened a new office";
    EXPECT_GT(report.offices.size(), 2u);
}

TEST(Simulator, OnALandscapeScreenTheGreedyPlayerScrollsToTheFarOffices) {
    // At 960 × 600 the far offices lie beyond the first view: only the scroll brings them in.
    App::SimOptions options = Greedy(20 * 60.0, 1);
    options.screen = {960, 600};
    const App::SimReport report = App::RunSimulation(options);
    EXPECT_TRUE(report.violations.empty()) << testing::PrintToString(report.violations);
    ASSERT_EQ(report.offices.size(), 6u);
    for (const App::SimOffice& office : report.offices) {
        SCOPED_TRACE(office.idInLocation);
        EXPECT_GT(office.maxStockLevel + office.truckCapacityLevel + office.truckSpeedLevel, 3)
            << "nothing was bought in the office's window";
    }
}

TEST(Simulator, TenMinutesOfTheHarbourMoveParcelsOverItsBeltElementRoadsIntoTheOffices) {
    // A save that has played location 1, so that the player stays in the harbour.
    Testing::TempFolder save{"harbour"};
    App::SimOptions first;
    first.seconds = 1.0;
    first.dataDir = ShippedDataDir();
    first.saveDir = save.Path();
    first.location = 1;
    App::RunSimulation(first);
    App::SimOptions options = Greedy(10 * 60.0, 1);
    options.saveDir = save.Path();
    options.location = 2;
    const App::SimReport report = App::RunSimulation(options);

    EXPECT_TRUE(report.travels.empty());
    EXPECT_EQ(report.location, 2);
    // No parcel stood still on a running belt, none was lost at a road's ends, no stock overflowed.
    EXPECT_TRUE(report.violations.empty()) << testing::PrintToString(report.violations);
    const App::ParcelCounts& parcels = report.parcels;
    const std::int64_t accounted = parcels.collected + parcels.onBelts + parcels.tapped;
    EXPECT_GE(accounted, parcels.created);
    EXPECT_LE(accounted, parcels.created + parcels.tapped);
    // Most of the open offices' parcels take the belt-element roads, which leave the loop before
    // the offices' curve branches do.
    EXPECT_GT(parcels.viaBeltElements, parcels.collected / 2);
    EXPECT_LE(parcels.viaBeltElements, parcels.created);
}

TEST(Simulator, AnHourOfGreedyPlayTravelsToTheSecondLocationAndItsIncomeKeepsComing) {
    const App::SimReport report = App::RunSimulation(Greedy(60 * 60.0, 1));

    EXPECT_TRUE(report.violations.empty()) << testing::PrintToString(report.violations);
    ASSERT_FALSE(report.travels.empty()) << "the player never left location 1";
    EXPECT_EQ(report.travels.front().location, 2);
    EXPECT_GE(report.travels.front().level, 25);
    EXPECT_EQ(report.location, 2);
    EXPECT_GT(report.backgroundIncome, 0) << "location 1 paid nothing while the player was away";
    // What went with location 1 is counted, not lost.
    const App::ParcelCounts& parcels = report.parcels;
    EXPECT_GT(parcels.unloaded, 0);
    EXPECT_GE(parcels.shipped, 0);
}

TEST(Simulator, ASeedFixesTheWholeRun) {
    const nlohmann::json first = WithoutWallTime(App::RunSimulation(Greedy(150.0, 5)));
    const nlohmann::json second = WithoutWallTime(App::RunSimulation(Greedy(150.0, 5)));
    EXPECT_EQ(first, second) << first.dump(2) << "\n---\n" << second.dump(2);
    EXPECT_GT(first["levelUps"].size(), 0u) << "a run too short to show anything";
    // Seed 5 sends golden parcels that seed 1 does not: the seed reaches the game.
    const nlohmann::json other = WithoutWallTime(App::RunSimulation(Greedy(150.0, 1)));
    EXPECT_NE(first["parcels"], other["parcels"]);
}

// Pulses and sounds are counted by the headless backend: vibration switched off in the save
// silences the haptics and nothing else.
TEST(Simulator, TheReportCountsHapticsAndSoundsAndTheSavedVibrationSwitchSilencesTheHaptics) {
    const App::SimReport on = App::RunSimulation(Greedy(150.0, 1));
    EXPECT_GT(on.haptics, 0);
    EXPECT_GT(on.sounds, 0);

    Testing::TempFolder save{"sim-vibro"};
    {
        auto settings = Platform::SettingsStore::Open(save.Path());
        settings->SetInt("VibroEnabled", 1);  // false, as the stored bool encodes it
        settings->Commit();
    }
    App::SimOptions options = Greedy(150.0, 1);
    options.saveDir = save.Path();
    const App::SimReport off = App::RunSimulation(options);
    EXPECT_EQ(off.haptics, 0);
    EXPECT_EQ(off.sounds, on.sounds);
    const nlohmann::json json = WithoutWallTime(off);
    EXPECT_EQ(json["haptics"], 0);
    EXPECT_EQ(json["sounds"], on.sounds);
}

}  // namespace
}  // namespace Velmora
