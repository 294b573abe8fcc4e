#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>

#include <stdlib.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <CLI/CLI.hpp>

#include "app/ContentCommand.h"
#include "app/DataDir.h"
#include "support/TempFolder.h"

namespace Velmora {
namespace {

using testing::HasSubstr;

std::filesystem::path ShippedDataDir() {
    return std::filesystem::path(TOLLBROOK_DATA_DIR);
}

// A copy of the shipped catalogs in a fresh temporary folder, removed with the object.
class DataCopy {
public:
    DataCopy() {
        std::filesystem::copy(ShippedDataDir() / "catalogs", dir / "catalogs");
        std::filesystem::copy(ShippedDataDir() / "ads.json", dir / "ads.json");
    }
    void Replace(const std::string& catalog, const std::string& text) const {
        std::ofstream(dir / "catalogs" / (catalog + ".json"), std::ios::trunc) << text;
    }
    void ReplaceFile(const std::string& name, const std::string& text) const {
        std::ofstream(dir / name, std::ios::trunc) << text;
    }

    Testing::TempFolder folder{"command"};
    std::filesystem::path dir = folder.Path();
};

struct CheckRun {
    int exitCode = -1;
    std::string output;
};

CheckRun RunContentCheck(const std::string& arguments) {
    CLI::App root("tollbrook");
    CheckRun run;
    App::AddContentCommand(root, run.exitCode);
    testing::internal::CaptureStdout();
    try {
        root.parse(arguments, false);
    } catch (...) {
        testing::internal::GetCapturedStdout();
        throw;
    }
    run.output = testing::internal::GetCapturedStdout();
    return run;
}

TEST(ContentCommandTest, SoundFolderExitsZeroWithASummary) {
    const DataCopy copy;

    const CheckRun run = RunContentCheck("content check " + copy.dir.string());

    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.output, copy.dir.string() +
                              ": content is sound: 1 interface variant(s), 10 level(s), 3 location(s), "
                              "18 office kind(s), 18 parcel kind(s)\n");
}

TEST(ContentCommandTest, BrokenFolderPrintsEveryProblemAndExitsTwo) {
    const DataCopy copy;
    copy.Replace("LevelTypesManager", R"({"currentId": 1, "items": [{"id": 1, "name": "Level 1"}]})");
    copy.Replace("InterfaceTypesManager", "{\"currentId\": 1,\n \"items\": [}");

    const CheckRun run = RunContentCheck("content check " + copy.dir.string());

    EXPECT_EQ(run.exitCode, 2);
    EXPECT_THAT(run.output, HasSubstr("InterfaceTypesManager.json:2:12: not valid JSON"));
    EXPECT_THAT(run.output, HasSubstr("LevelTypesManager.json: /items/0/icon: missing required value"));
    EXPECT_THAT(run.output, HasSubstr(copy.dir.string() + ": 2 problem(s)\n"));
}

TEST(ContentCommandTest, AdsFileProblemsNameTheirKeys) {
    const DataCopy copy;
    copy.ReplaceFile("ads.json", R"({"sdkKey": "k", "bannerAdUnitId": "b", "rewardedAdUnitId": "",
        "isDebug": "yes", "revenueUrl": "ftp://example.test/", "networkName": "House", "country": "US",
        "fillRate": 1.5, "loadLatencySeconds": 1, "revenuePerShow": 0.01, "revenuePrecision": "estimated",
        "countdownSeconds": 5, "bannerHeight": 150, "colour": "red"})");

    const CheckRun run = RunContentCheck("content check " + copy.dir.string());

    EXPECT_EQ(run.exitCode, 2);
    EXPECT_THAT(run.output, HasSubstr("ads.json: /rewardedAdUnitId:"));
    EXPECT_THAT(run.output, HasSubstr("ads.json: /isDebug: expected true or false"));
    EXPECT_THAT(run.output, HasSubstr("ads.json: /revenueUrl: expected an http:// or https:// address"));
    EXPECT_THAT(run.output, HasSubstr("ads.json: /fillRate: expected a number from 0 to 1, found 1.5"));
    EXPECT_THAT(run.output, HasSubstr("ads.json: /colour:"));
    EXPECT_THAT(run.output, HasSubstr(": 5 problem(s)\n"));
}

TEST(ContentCommandTest, MissingFolderIsRefusedByName) {
    EXPECT_THROW(RunContentCheck("content check /nonexistent/tollbrook-data"), CLI::ValidationError);
    try {
        App::FindDataDir(std::filesystem::path("/nonexistent/tollbrook-data"));
        FAIL() << "a missing data folder was accepted";
    } catch (const std::runtime_error& error) {
        EXPECT_THAT(error.what(), HasSubstr("/nonexistent/tollbrook-data"));
    }
}

TEST(ContentCommandTest, DataDirPrefersTheGivenFolderAndFallsBackToOneWithCatalogs) {
    const DataCopy copy;
    EXPECT_EQ(App::FindDataDir(copy.dir), copy.dir);
    EXPECT_TRUE(std::filesystem::is_directory(App::FindDataDir(std::nullopt) / "catalogs"));
}

}  // namespace
}  // namespace Velmora
