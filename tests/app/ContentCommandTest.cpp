/*
 * Runs the content check command in-process against a temporary copy of the game data, damaged in
 * a chosen way, and checks the exit code and the report. Each test makes its own DataCopy, edits
 * or removes files in it, and passes its folder to RunContentCheck, which returns the code and the
 * captured output together. Exit code 0 stands for sound content and 2 for content problems, while
 * a folder that does not exist is refused by an exception during parsing. The last tests call
 * FindDataDir directly for the same folder rules.
 */
#include <filesystem>
#include <fstream>
#include <optional>
#include <stdexcept>
#include <string>

#include <stdlib.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <CLI/CLI.hpp>
#include <nlohmann/json.hpp>

#include "app/ContentCommand.h"
#include "app/DataDir.h"
#include "support/DataCopy.h"

namespace Velmora {
namespace {

using testing::HasSubstr;

using Testing::DataCopy;

struct CheckRun {
    // Starts at a value that neither outcome uses, so a command that did not set its code cannot
    // pass for a sound or a broken folder.
    int exitCode = -1;
    std::string output;
};

// Builds a fresh parser for each call, so no parsed option carries over from an earlier run. The
// command writes its result through the reference to run.exitCode, which is why run must exist
// before the command is added and stay alive through the parse.
CheckRun RunContentCheck(const std::string& arguments) {
    CLI::App root("tollbrook");
    CheckRun run;
    App::AddContentCommand(root, run.exitCode);
    testing::internal::CaptureStdout();
    try {
        // The false tells the parser that the string holds no program name, so its first word is
        // already the subcommand.
        root.parse(arguments, false);
    } catch (...) {
        // Capturing has to end before the exception leaves. GoogleTest allows one stdout capturer
        // at a time, so one left open would abort the next test that captures.
        testing::internal::GetCapturedStdout();
        throw;
    }
    run.output = testing::internal::GetCapturedStdout();
    return run;
}

TEST(ContentCommandTest, SoundFolderExitsZeroWithASummary) {
    const DataCopy copy;

    const CheckRun run = RunContentCheck("content check " + copy.Dir().string());

    EXPECT_EQ(run.exitCode, 0);
    // Compares the whole output, so an extra warning or a changed count fails here. Adding a
    // level, location, office kind or layout to the data means updating these numbers.
    EXPECT_EQ(run.output,
              copy.Dir().string() +
                  ": content is sound: 1 interface variant(s), 10 level(s), 3 location(s), "
                  "18 office kind(s), 18 parcel kind(s), 1 interface template(s), 3 location layout(s)\n");
}

TEST(ContentCommandTest, BrokenFolderPrintsEveryProblemAndExitsTwo) {
    const DataCopy copy;
    // The one item has an id and a name but no icon, which gives a problem at /items/0/icon. The
    // file is valid JSON, so this fault is found by checking its values and not by parsing.
    copy.Write("catalogs/LevelTypesManager.json",
               R"({"currentId": 1, "items": [{"id": 1, "name": "Level 1"}]})");
    // The stray brace is on the second line after a space, the quoted key, a colon, a space and
    // the opening bracket. That makes it character 12, hence the 2:12 expected below.
    copy.Write("catalogs/InterfaceTypesManager.json", "{\"currentId\": 1,\n \"items\": [}");

    const CheckRun run = RunContentCheck("content check " + copy.Dir().string());

    EXPECT_EQ(run.exitCode, 2);
    EXPECT_THAT(run.output, HasSubstr("InterfaceTypesManager.json:2:12: not valid JSON"));
    EXPECT_THAT(run.output, HasSubstr("LevelTypesManager.json: /items/0/icon: missing required value"));
    // The total of 2 shows that the file that cannot be parsed does not stop the check of the
    // other one, and that neither fault brings follow-up problems.
    EXPECT_THAT(run.output, HasSubstr(copy.Dir().string() + ": 2 problem(s)\n"));
}

// Each kind of content file broken each way: the check refuses it and names the file and the place.
TEST(ContentCommandTest, EveryKindOfFileIsRefusedWithItsFileAndPlace) {
    // Only Cut takes a path of its own in the loop. The other three are all made by setting one
    // value, and their names just tell the reader what kind of fault a row holds.
    enum class Fault { Cut, UnknownKey, WrongType, DanglingReference };
    struct Case {
        const char* file;
        Fault fault;
        // A JSON pointer with array positions counted from 0, so /items/1 is the second item. Rows
        // with Cut do not use it to make the fault.
        const char* pointer;  // where the fault is made
        nlohmann::json value;
        const char* reported;  // "file: path: message" or, for a cut file, "file:line:column: ..."
    };
    // The file that is edited is not always the file that is blamed. Renaming the template in
    // portrait.json leaves the catalog entry without a match, so the report names
    // InterfaceTypesManager.json. Setting /location to 3 in location2.json clashes with the file's
    // own name, so that file is blamed.
    const Case cases[] = {
        {"catalogs/LocationTypesManager.json", Fault::Cut, "", {}, "LocationTypesManager.json:"},
        {"catalogs/LocationTypesManager.json", Fault::UnknownKey, "/items/1/colour", "blue",
         "LocationTypesManager.json: /items/1/colour: unknown key"},
        {"catalogs/LocationTypesManager.json", Fault::WrongType, "/items/1/accessLevel", "25",
         "LocationTypesManager.json: /items/1/accessLevel: expected an integer"},
        {"catalogs/LocationTypesManager.json", Fault::DanglingReference, "/items/1/officeTypes/2", 99,
         "LocationTypesManager.json: /items/1/officeTypes/2: office kind 99 does not exist"},
        {"interface/portrait.json", Fault::Cut, "", {}, "portrait.json:"},
        {"interface/portrait.json", Fault::UnknownKey, "/layout/padding", 12,
         "portrait.json: /layout/padding: unknown key"},
        {"interface/portrait.json", Fault::WrongType, "/texts/close", 7,
         "portrait.json: /texts/close: expected a string, found 7"},
        {"interface/portrait.json", Fault::DanglingReference, "/templateName", "Interface Landscape",
         "InterfaceTypesManager.json: /items/0/templateName: no interface file has the template name "
         "\"Interface Portrait\""},
        {"locations/location2.json", Fault::Cut, "", {}, "location2.json:"},
        {"locations/location2.json", Fault::UnknownKey, "/office/truck/colour", "#FFFFFF",
         "location2.json: /office/truck/colour: unknown key"},
        {"locations/location2.json", Fault::WrongType, "/conveyor/baseSpeed", "fast",
         "location2.json: /conveyor/baseSpeed: expected a number above 0 up to 1000, found the string "
         "\"fast\""},
        {"locations/location2.json", Fault::DanglingReference, "/location", 3,
         "location2.json: /location: expected 2, the id of the location the file is named after, found 3"},
        {"locations/location2.json", Fault::DanglingReference, "/beltElements/elements/2/next", "nowhere",
         "location2.json: /beltElements/elements/2/next: refers to no element \"nowhere\""},
        {"locations/location2.json", Fault::WrongType, "/beltElements/elements/0/speed", 0,
         "location2.json: /beltElements/elements/0/speed: expected a number above 0 up to 1000, found 0"},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(std::string(each.file) + " " + each.pointer);
        // A new copy for each row keeps the faults apart, so a message cannot come from the row
        // before.
        const DataCopy copy;
        if (each.fault == Fault::Cut) {
            copy.Cut(each.file);
        } else {
            copy.Set(each.file, each.pointer, each.value);
        }

        const CheckRun run = RunContentCheck("content check " + copy.Dir().string());

        EXPECT_EQ(run.exitCode, 2);
        // Looks for the folder of the edited file, which must appear even where the report blames
        // a file in another folder.
        EXPECT_THAT(run.output, HasSubstr(copy.File(each.file).parent_path().string()));
        EXPECT_THAT(run.output, HasSubstr(each.reported));
        if (each.fault == Fault::Cut) {
            // A cut file is reported by line and column, but the exact position depends on where
            // the cut falls, so the pattern accepts any two numbers.
            EXPECT_THAT(run.output,
                        testing::ContainsRegex(std::string(each.reported) + "[0-9]+:[0-9]+: not valid JSON"));
        }
    }
}

// The start never plays a stand-in: a location without its layout, or an interface folder without
// files, is a content error.
TEST(ContentCommandTest, AMissingLayoutOrInterfaceIsAContentError) {
    const DataCopy copy;
    // Both files go before a single run, so the test also shows that one missing piece does not
    // hide the other.
    std::filesystem::remove(copy.File("locations/location3.json"));
    std::filesystem::remove(copy.File("interface/portrait.json"));

    const CheckRun run = RunContentCheck("content check " + copy.Dir().string());

    EXPECT_EQ(run.exitCode, 2);
    EXPECT_THAT(run.output, HasSubstr(copy.File("locations/location3.json").string() +
                                      ": missing: location 3 (\"Frostmere Pass\") of the location catalog"));
    EXPECT_THAT(run.output, HasSubstr(copy.File("interface").string() +
                                      ": expected a folder with one JSON file per interface template"));
}

TEST(ContentCommandTest, AdsFileProblemsNameTheirKeys) {
    const DataCopy copy;
    // Five values are wrong: the rewarded unit id, the text "yes" for a flag, the ftp address, the
    // rate 1.5 above its limit of 1, and the extra key colour. The count of 5 at the end shows
    // that the remaining keys are accepted.
    copy.Write("ads.json", R"({"sdkKey": "k", "bannerAdUnitId": "b", "rewardedAdUnitId": "",
        "isDebug": "yes", "revenueUrl": "ftp://example.test/", "networkName": "House", "country": "US",
        "fillRate": 1.5, "loadLatencySeconds": 1, "revenuePerShow": 0.01, "revenuePrecision": "estimated",
        "countdownSeconds": 5, "bannerHeight": 150, "colour": "red"})");

    const CheckRun run = RunContentCheck("content check " + copy.Dir().string());

    EXPECT_EQ(run.exitCode, 2);
    EXPECT_THAT(run.output, HasSubstr("ads.json: /rewardedAdUnitId:"));
    EXPECT_THAT(run.output, HasSubstr("ads.json: /isDebug: expected true or false"));
    EXPECT_THAT(run.output, HasSubstr("ads.json: /revenueUrl: expected an http:// or https:// address"));
    EXPECT_THAT(run.output, HasSubstr("ads.json: /fillRate: expected a number from 0 to 1, found 1.5"));
    EXPECT_THAT(run.output, HasSubstr("ads.json: /colour:"));
    EXPECT_THAT(run.output, HasSubstr(": 5 problem(s)\n"));
}

TEST(ContentCommandTest, MissingFolderIsRefusedByName) {
    // The folder is refused while the arguments are parsed, so the exception passes through
    // RunContentCheck. FindDataDir reports the same mistake with its own exception, whose text
    // must name the folder.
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
    EXPECT_EQ(App::FindDataDir(copy.Dir()), copy.Dir());
    // Without a given folder the result depends on where the search finds data, so the test asks
    // only for a catalogs folder inside it.
    EXPECT_TRUE(std::filesystem::is_directory(App::FindDataDir(std::nullopt) / "catalogs"));
}

}  // namespace
}  // namespace Velmora
