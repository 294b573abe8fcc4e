/*
 * Drives the content check command through a real command-line parser and compares its exit code
 * and printed text, on a sound folder, a broken one and a missing one. The data folder lookup is
 * tested next to it, both with a given path and without one.
 */
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <CLI/CLI.hpp>

#include "ContentFolder.h"
#include "app/ContentCommand.h"
#include "app/DataDir.h"

namespace Velmora {
namespace {

using testing::HasSubstr;

struct CheckRun {
    // Starts at a value no test expects, so a command that never ran cannot pass for success.
    int exitCode = -1;
    std::string output;
};

CheckRun RunContentCheck(const std::string& arguments) {
    CLI::App root("tollbrook");
    CheckRun run;
    // The command reports through run.exitCode, so run has to outlive the parse.
    App::AddContentCommand(root, run.exitCode);
    // Capturing starts before the parse because the command runs and prints during it. The false
    // below says that the text does not begin with the program name.
    testing::internal::CaptureStdout();
    try {
        root.parse(arguments, false);
    } catch (...) {
        // Ends the capture before passing the exception on. GoogleTest allows one stdout capture
        // at a time, so one left open would break the next run.
        testing::internal::GetCapturedStdout();
        throw;
    }
    run.output = testing::internal::GetCapturedStdout();
    return run;
}

TEST(ContentCommandTest, SoundFolderExitsZeroWithASummary) {
    ContentFolder folder;
    folder.Write();

    const CheckRun run = RunContentCheck("content check " + folder.Dir().string());

    EXPECT_EQ(run.exitCode, 0);
    EXPECT_EQ(run.output, folder.Dir().string() +
                              ": content is sound: 1 interface variant(s), 2 level(s), 1 location(s), "
                              "6 office kind(s), 6 parcel kind(s)\n");
}

TEST(ContentCommandTest, BrokenFolderPrintsEveryProblemAndExitsTwo) {
    ContentFolder folder;
    // One defect in each of two catalogs, which makes the expected total of two.
    folder.catalogs["OfficeTypesManager"]["items"][0]["side"] = "Up";
    folder.catalogs["LevelTypesManager"]["items"][1].erase("icon");
    folder.Write();

    const CheckRun run = RunContentCheck("content check " + folder.Dir().string());

    EXPECT_EQ(run.exitCode, 2);
    EXPECT_THAT(run.output, HasSubstr("LevelTypesManager.json: /items/1/icon: missing required value"));
    EXPECT_THAT(run.output, HasSubstr("OfficeTypesManager.json: /items/0/side: expected one of"));
    EXPECT_THAT(run.output, HasSubstr(": 2 problem(s)\n"));
}

TEST(ContentCommandTest, MissingFolderIsRefusedByName) {
    EXPECT_THROW(RunContentCheck("content check /nonexistent/tollbrook-data"), CLI::ValidationError);
    // EXPECT_THROW checks just the type, so the inner handler looks at the message and rethrows
    // for the outer check.
    EXPECT_THROW(
        {
            try {
                App::FindDataDir(std::filesystem::path("/nonexistent/tollbrook-data"));
            } catch (const std::runtime_error& error) {
                EXPECT_THAT(error.what(), HasSubstr("/nonexistent/tollbrook-data"));
                throw;
            }
        },
        std::runtime_error);
}

TEST(ContentCommandTest, DataDirPrefersTheGivenFolderAndFallsBackToOneWithCatalogs) {
    ContentFolder folder;
    EXPECT_EQ(App::FindDataDir(folder.Dir()), folder.Dir());
    EXPECT_TRUE(std::filesystem::is_directory(App::FindDataDir(std::nullopt) / "catalogs"));
}

}  // namespace
}  // namespace Velmora
