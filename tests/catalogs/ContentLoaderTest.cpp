/*
 * Checks the content loader on the shipped data and on small folders that tests break on purpose.
 * Check collects problems into a report, while Load returns the typed data or throws an error that
 * carries such a report. A table of single edits covers the validation rules one by one. Separate
 * tests cover syntax errors, missing files and several defects at once.
 */
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "ContentFolder.h"
#include "catalogs/ContentLoader.h"

namespace Velmora {
namespace {

using nlohmann::json;
using testing::HasSubstr;

std::filesystem::path ShippedDataDir() {
    return std::filesystem::path(TOLLBROOK_DATA_DIR);
}

TEST(ContentLoaderTest, ShippedDataIsSound) {
    const ContentReport report = ContentLoader::Check(ShippedDataDir());
    // On failure the report is printed, so the log names each problem in the shipped files.
    EXPECT_TRUE(report.IsClean()) << report.ToString();
}

TEST(ContentLoaderTest, ShippedLocationsHaveTheirOwnSixOfficeKinds) {
    const ContentData content = ContentLoader::Load(ShippedDataDir());
    // The loop below indexes three locations, so a different count has to stop the test here.
    ASSERT_EQ(content.locationTypes.items.size(), 3u);
    // The travel tests depend on these thresholds too: they use level 24 as just too low for
    // location 2 and 25 as just enough.
    const std::vector<int> accessLevels = {1, 25, 50};
    std::vector<int> allOffices;
    for (std::size_t i = 0; i < 3; ++i) {
        const LocationTypeData& location = content.locationTypes.items[i];
        EXPECT_EQ(location.id, static_cast<int>(i) + 1);
        EXPECT_EQ(location.accessLevel, accessLevels[i]);
        ASSERT_EQ(location.officeTypes.size(), 6u);
        // Gathers the ids of all locations, 18 in total, to find a kind that two locations share
        // and not just a repeat within one.
        allOffices.insert(allOffices.end(), location.officeTypes.begin(), location.officeTypes.end());
    }
    EXPECT_EQ(content.locationTypes.items[0].name, "Tollbrook");
    std::sort(allOffices.begin(), allOffices.end());
    // Sorting has put equal ids next to each other, so finding no adjacent pair means that no id
    // occurs twice.
    EXPECT_EQ(std::adjacent_find(allOffices.begin(), allOffices.end()), allOffices.end());
    const auto& interfaces = content.interfaceTypes.items;
    // At least one interface has to carry Default in all three fields and use this template. Its
    // position in the list does not matter.
    EXPECT_TRUE(std::any_of(interfaces.begin(), interfaces.end(), [](const InterfaceTypeData& type) {
        return type.os == "Default" && type.model == "Default" && type.style == "Default" &&
               type.templateName == "Interface Portrait";
    }));
}

TEST(ContentLoaderTest, LoadsEveryField) {
    ContentFolder folder;
    // The small folder gives every office the side Left, so changing one shows that the value is
    // really read from the file.
    folder.catalogs["OfficeTypesManager"]["items"][1]["side"] = "Right";
    folder.Write();

    const ContentData content = ContentLoader::Load(folder.Dir());

    const OfficeTypeData& office = content.officeTypes.items[1];
    EXPECT_EQ(office.id, 2);
    EXPECT_EQ(office.name, "Office 2");
    EXPECT_EQ(office.templateName, "Office Template 2");
    EXPECT_EQ(office.side, OfficeSide::Right);
    EXPECT_EQ(office.postSubjectType, 2);
    EXPECT_EQ(content.officeTypes.currentId, 6);
    const LocationTypeData& location = content.locationTypes.items[0];
    EXPECT_EQ(location.accessLevel, 1);
    EXPECT_EQ(location.icon, "location_1");
    EXPECT_EQ(location.officeTypes, (std::vector<int>{1, 2, 3, 4, 5, 6}));
    const InterfaceTypeData& interface = content.interfaceTypes.items[0];
    EXPECT_EQ(interface.os, "Android");
    EXPECT_EQ(interface.model, "");
    EXPECT_EQ(interface.style, "Default");
    // The level items of the small folder have no templateName, and it loads as an empty string
    // without a problem. For offices the same gap is an error, as the table below shows.
    EXPECT_EQ(content.levelTypes.items[0].templateName, "");
    EXPECT_EQ(content.levelTypes.items[0].icon, "level_1");
    // Items keep their file order, so index 5 holds id 6.
    EXPECT_EQ(content.postSubjectTypes.items[5].icon, "parcel_6");
}

// One defect: breakIt edits the JSON of the named catalog in place, before it is written. path is
// the exact JSON pointer expected in the problem, while message needs to be just a part of its
// text.
struct BrokenCase {
    std::string description;
    std::string catalog;
    std::function<void(json&)> breakIt;
    std::string path;
    std::string message;
};

// GoogleTest finds this function by its name and argument type and prints the description for a
// failing case instead of raw bytes.
void PrintTo(const BrokenCase& brokenCase, std::ostream* out) {
    *out << brokenCase.description;
}

class BrokenContentTest : public testing::TestWithParam<BrokenCase> {};

// Each broken variant yields exactly its own problem, in the file and at the path where it is.
TEST_P(BrokenContentTest, ReportsTheProblemWhereItIs) {
    const BrokenCase& brokenCase = GetParam();
    ContentFolder folder;
    // at() throws for a catalog name that is not in the map, so a typo in the table fails instead
    // of quietly adding a new catalog.
    brokenCase.breakIt(folder.catalogs.at(brokenCase.catalog));
    folder.Write();

    const ContentReport report = ContentLoader::Check(folder.Dir());

    // Exactly one problem also means no follow-up reports. When office 3 loses its valid id,
    // location 1 still lists 3, yet nothing more may be reported for that.
    ASSERT_EQ(report.problems.size(), 1u) << report.ToString();
    const ContentProblem& problem = report.problems[0];
    EXPECT_EQ(problem.file, ContentLoader::CatalogFile(folder.Dir(), brokenCase.catalog).string());
    EXPECT_EQ(problem.path, brokenCase.path);
    EXPECT_THAT(problem.message, HasSubstr(brokenCase.message));
    // Without a line and column the text is file, path and message, joined by colons. Syntax
    // errors use another form, tested further down.
    EXPECT_EQ(problem.ToString(), problem.file + ": " + problem.path + ": " + problem.message);
}

// Each edit must break one rule and leave the others intact, since the test accepts a single
// problem. Limits are tried just outside their range where possible: id 0 lies below the minimum
// of 1, 3000000000 does not fit under 2147483647, and a current id of 5 is one less than the
// highest id, 6. Indexes in the paths count from 0, so the fourth office is /items/3.
const std::vector<BrokenCase> BrokenCases = {
    {"unknown item key", "PostSubjectTypesManager", [](json& c) { c["items"][0]["colour"] = "red"; },
     "/items/0/colour", "unknown key, expected one of: id, name, templateName, icon"},
    {"unknown top-level key", "LevelTypesManager", [](json& c) { c["lastId"] = 3; }, "/lastId",
     "unknown key, expected one of: currentId, items"},
    {"id as a string", "OfficeTypesManager", [](json& c) { c["items"][2]["id"] = "3"; }, "/items/2/id",
     "expected an integer from 1 to 2147483647, found the string \"3\""},
    {"id with a fraction", "OfficeTypesManager", [](json& c) { c["items"][2]["id"] = 3.5; }, "/items/2/id",
     "expected an integer from 1 to 2147483647, found 3.5"},
    {"id zero", "PostSubjectTypesManager", [](json& c) { c["items"][0]["id"] = 0; }, "/items/0/id",
     "expected an integer from 1 to 2147483647, found 0"},
    {"id beyond 32 bits", "LevelTypesManager", [](json& c) { c["items"][0]["id"] = 3000000000u; },
     "/items/0/id", "found 3000000000"},
    {"missing template name", "OfficeTypesManager", [](json& c) { c["items"][0].erase("templateName"); },
     "/items/0/templateName", "missing required value, expected a non-empty string"},
    {"empty name", "LocationTypesManager", [](json& c) { c["items"][0]["name"] = ""; }, "/items/0/name",
     "expected a non-empty string, found the empty string"},
    {"missing interface os", "InterfaceTypesManager", [](json& c) { c["items"][0].erase("os"); },
     "/items/0/os", "missing required value, expected a string"},
    {"side of the wrong case", "OfficeTypesManager", [](json& c) { c["items"][3]["side"] = "left"; },
     "/items/3/side", "expected one of \"Left\" or \"Right\", found the string \"left\""},
    {"access level zero", "LocationTypesManager", [](json& c) { c["items"][0]["accessLevel"] = 0; },
     "/items/0/accessLevel", "expected an integer from 1"},
    {"items not an array", "InterfaceTypesManager", [](json& c) { c["items"] = json::object(); }, "/items",
     "expected an array, found an object"},
    {"item not an object", "LevelTypesManager", [](json& c) { c["items"][1] = 2; }, "/items/1",
     "expected an object, found 2"},
    {"missing current id", "LevelTypesManager", [](json& c) { c.erase("currentId"); }, "/currentId",
     "missing required value"},
    {"duplicate id", "PostSubjectTypesManager",
     [](json& c) {
         // The copy of parcel 6 lands at index 6 with id 2, which the item at index 1 already has.
         // The later item is the one reported, and the current id of 6 still covers all ids.
         json copy = c["items"][5];
         copy["id"] = 2;
         c["items"].push_back(copy);
     },
     "/items/6/id", "id 2 is already used by /items/1"},
    {"current id below an id in use", "OfficeTypesManager", [](json& c) { c["currentId"] = 5; }, "/currentId",
     "expected at least 6 (the highest id in use), found 5"},
    {"five office kinds", "LocationTypesManager", [](json& c) { c["items"][0]["officeTypes"].erase(5); },
     "/items/0/officeTypes", "expected 6 office kinds, found 5"},
    {"unknown office kind", "LocationTypesManager", [](json& c) { c["items"][0]["officeTypes"][5] = 99; },
     "/items/0/officeTypes/5", "office kind 99 does not exist, expected an id of OfficeTypesManager"},
    {"office kind twice", "LocationTypesManager", [](json& c) { c["items"][0]["officeTypes"][4] = 1; },
     "/items/0/officeTypes/4", "office kind 1 is listed twice"},
    {"office kind id as text", "LocationTypesManager", [](json& c) { c["items"][0]["officeTypes"][0] = "1"; },
     "/items/0/officeTypes/0", "expected an integer from 1"},
    {"unknown parcel kind", "OfficeTypesManager", [](json& c) { c["items"][0]["postSubjectType"] = 7; },
     "/items/0/postSubjectType", "parcel kind 7 does not exist, expected an id of PostSubjectTypesManager"},
    {"no location 1", "LocationTypesManager",
     [](json& c) {
         c["items"][0]["id"] = 2;
         // Raised along with the id, because a current id of 1 below an id of 2 would be a second
         // problem.
         c["currentId"] = 2;
     },
     "/items", "expected a location with id 1"},
};

INSTANTIATE_TEST_SUITE_P(Cases, BrokenContentTest, testing::ValuesIn(BrokenCases),
                         [](const testing::TestParamInfo<BrokenCase>& info) {
                             std::string name = info.param.description;
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, so "id as a string" becomes id_as_a_string. Descriptions
                             // must still differ after the replacement, as duplicate names are
                             // refused.
                             std::replace_if(
                                 name.begin(), name.end(), [](char c) { return !std::isalnum(c); }, '_');
                             return name;
                         });

TEST(ContentLoaderTest, SyntaxErrorNamesLineAndColumn) {
    ContentFolder folder;
    folder.Write();
    // Written after Write, which would otherwise put the valid catalog back.
    folder.WriteRaw("LevelTypesManager", "{\n  \"currentId\": 1,\n  \"items\": [tru]\n}\n");

    const ContentReport report = ContentLoader::Check(folder.Dir());

    ASSERT_EQ(report.problems.size(), 1u) << report.ToString();
    const ContentProblem& problem = report.problems[0];
    EXPECT_EQ(problem.line, 3);
    EXPECT_EQ(problem.column, 16);
    EXPECT_THAT(problem.message, HasSubstr("not valid JSON"));
    EXPECT_THAT(problem.message, HasSubstr("invalid literal"));
    // rfind with start position 0 can match only at the beginning, so a result of 0 means that the
    // text starts with this prefix.
    EXPECT_EQ(problem.ToString().rfind(problem.file + ":3:16: not valid JSON: ", 0), 0u)
        << problem.ToString();
}

TEST(ContentLoaderTest, MissingFileIsReported) {
    ContentFolder folder;
    folder.Write();
    // The other catalogs stay valid on disk, so the missing file is the single cause of a problem.
    std::filesystem::remove(ContentLoader::CatalogFile(folder.Dir(), "InterfaceTypesManager"));

    const ContentReport report = ContentLoader::Check(folder.Dir());

    ASSERT_EQ(report.problems.size(), 1u) << report.ToString();
    EXPECT_THAT(report.problems[0].ToString(), HasSubstr("InterfaceTypesManager.json: cannot be read"));
}

// References into a file that could not be read are not reported once more for each reference.
TEST(ContentLoaderTest, UnreadableCatalogDoesNotFloodReferences) {
    ContentFolder folder;
    folder.Write();
    // The first text is cut off and does not parse. The second is valid JSON of the wrong type, so
    // the two files fail at different stages.
    folder.WriteRaw("PostSubjectTypesManager", "{");
    folder.WriteRaw("OfficeTypesManager", "[]");

    const ContentReport report = ContentLoader::Check(folder.Dir());

    // The six parcel references and the six office references now have nothing to resolve against,
    // yet the count stays at one problem per broken file.
    ASSERT_EQ(report.problems.size(), 2u) << report.ToString();
    EXPECT_THAT(report.problems[0].message, HasSubstr("not valid JSON"));
    // An empty JSON pointer means the whole document, since here the root itself has the wrong
    // type.
    EXPECT_EQ(report.problems[1].path, "");
    EXPECT_THAT(report.problems[1].message, HasSubstr("expected an object, found an array"));
}

TEST(ContentLoaderTest, CollectsEveryProblemAndLoadListsThemAll) {
    ContentFolder folder;
    json& offices = folder.catalogs["OfficeTypesManager"];
    // Four separate defects: a side that is a number, a missing name, an unknown key and a list of
    // three office kinds. The ids 1, 2 and 3 still exist, so the short list counts once.
    offices["items"][0]["side"] = 1;
    offices["items"][1].erase("name");
    offices["items"][2]["extra"] = true;
    folder.catalogs["LocationTypesManager"]["items"][0]["officeTypes"] = json::array({1, 2, 3});
    folder.Write();

    const ContentReport report = ContentLoader::Check(folder.Dir());
    ASSERT_EQ(report.problems.size(), 4u) << report.ToString();

    try {
        ContentLoader::Load(folder.Dir());
        // Reached only if Load returns normally, so the test cannot pass without an exception.
        FAIL() << "Load accepted broken content";
    } catch (const ContentError& error) {
        EXPECT_EQ(error.Report().problems.size(), 4u);
        for (const ContentProblem& problem : report.problems) {
            // The exception text has to contain each problem in the same form as the report from
            // Check.
            EXPECT_THAT(error.what(), HasSubstr(problem.ToString()));
        }
    }
}

}  // namespace
}  // namespace Velmora
