/*
 * Reads game content from disk and judges the outcome by the ContentReport that the caller creates
 * and GameContent::Read fills. The first test reads the shipped directory and expects an empty
 * list of complaints plus matching counts between catalogs, interfaces and layouts. The second
 * walks a table of single damaged values: each is written into its own copy of the data, the copy
 * is read, and the report must name the damaged file, the place in it and the reason. A fault
 * therefore has to come back as an entry in the report, since a crash or an escaping exception
 * would fail the test.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "catalogs/GameContent.h"
#include "support/DataCopy.h"

namespace Velmora {
namespace {

using testing::HasSubstr;

// The report is streamed into the first check, so a failure prints every problem found in the data
// instead of a bare "false".
TEST(GameContentTest, TheShippedContentIsSoundAndComplete) {
    ContentReport report;
    const GameContent content = GameContent::Read(TOLLBROOK_DATA_DIR, report);
    EXPECT_TRUE(report.IsClean()) << report.ToString();
    // This has to be an ASSERT, because the next line indexes interfaces[0] and must not run on an
    // empty vector.
    ASSERT_EQ(content.interfaces.size(), 1u);
    EXPECT_EQ(content.interfaces[0]->TemplateName(), content.catalogs.interfaceTypes.items[0].templateName);
    // One layout is expected for each location type, so a location added to the catalog without
    // its layout fails here.
    EXPECT_EQ(content.layouts.size(), content.catalogs.locationTypes.items.size());
}

// Values of the right type that make no sense: each is refused where it stands, instead of
// crashing, allocating without bound or playing on broken.
TEST(GameContentTest, ContentFaultsOfMeaningAreRefusedWithFileAndPath) {
    // `file` is relative to the data directory and `pointer` is a JSON pointer whose numbers count
    // from zero: "/loops/small/1/0" is the first number of the second element of "small".
    struct Case {
        const char* file;
        const char* pointer;
        // Held as json so that one table can mix floats, wide integers, strings and arrays. The LL
        // values lie outside 32 bits on purpose: 4294967296 cut down to 32 bits would become 0,
        // and the range check has to see the number as written.
        nlohmann::json value;
        const char* message;  // reported for `file` at `pointer`
    };
    const Case cases[] = {
        // Coordinates outside the world: a curve far away overflowed its arc-length table.
        {"locations/location1.json", "/loops/small/1/0", 1e20,
         "expected a number from -500 to 500, found 1e+20"},
        {"locations/location1.json", "/loops/large/2/2", -2147483649LL, "expected a number from -500 to 500"},
        {"locations/location1.json", "/office/truck/anchor/1", 1e300, "expected a number from -500 to 500"},
        {"locations/location1.json", "/office/truck/destination", 4294967296LL,
         "expected a number above 0 up to 500"},
        {"locations/location1.json", "/office/building/size/1", 0, "expected a number above 0 up to 500"},
        {"locations/location1.json", "/camera/turnSpeed", 0, "expected a number above 0 up to 1000"},
        {"locations/location1.json", "/conveyor/maxTF", 1.5, "expected a number above 0 up to 1"},
        // A slat or parcel every thousandth of a unit would fill memory.
        {"locations/location1.json", "/conveyor/slatSpacing", 0.001, "expected a number from 0.1 to 500"},
        {"locations/location1.json", "/loops/medium",
         nlohmann::json::array({{0, 0, 0}, {1, 0, 0}, {1, 0, 1}, {0, 0, 1}, {0, 0, 2}, {1, 0, 2}}),
         "expected an array of 5 elements, found 6"},
        {"locations/location1.json", "/beginLanes/left", nlohmann::json::array(),
         "expected an array of 2 to 32 elements, found 0"},
        {"locations/location1.json", "/palette/parcels/0/shape", "sphere",
         "expected one of \"box\", \"flat\""},
        // Interface sizes: a zero or enormous height laid the screen out wrong.
        {"interface/portrait.json", "/layout/topBarHeight", 0,
         "expected an integer from 1 to 10000, found 0"},
        {"interface/portrait.json", "/layout/shopRowHeight", 2147483647,
         "expected an integer from 1 to 10000, found 2147483647"},
        {"interface/portrait.json", "/canvas/matchWidthOrHeightPercent", 150,
         "expected an integer from 0 to 100"},
        // An interface variant without its template played with no heads-up display.
        {"catalogs/InterfaceTypesManager.json", "/items/0/templateName", "Interface Missing",
         "no interface file has the template name \"Interface Missing\", expected one of \"Interface "
         "Portrait\""},
        {"interface/portrait.json", "/templateName", "Interface Other",
         "no interface variant of InterfaceTypesManager uses the template \"Interface Other\""},
        // Names and ids that must match.
        {"catalogs/LocationTypesManager.json", "/items/0/icon", "../../etc/passwd", "expected a sprite name"},
        {"catalogs/OfficeTypesManager.json", "/items/3/templateName", "Office Letters",
         "the template name \"Office Letters\" is already used by OfficeTypesManager /items/0/templateName"},
        {"catalogs/PostSubjectTypesManager.json", "/items/0/templateName", "Location Tollbrook",
         "is already used by LocationTypesManager /items/0/templateName"},
        {"catalogs/OfficeTypesManager.json", "/items/0/postSubjectType", 4294967296LL,
         "expected an integer from 1 to 2147483647"},
        {"catalogs/LocationTypesManager.json", "/items/1/accessLevel", 2147483647,
         "expected an integer from 1 to 1000000"},
        {"locations/location3.json", "/location", 1, "expected 3, the id of the location"},
    };
    for (const Case& each : cases) {
        SCOPED_TRACE(std::string(each.file) + " " + each.pointer);
        // Built inside the loop, so each case starts from undamaged data and differs from it in
        // exactly one value.
        const Testing::DataCopy copy;
        copy.Set(each.file, each.pointer, each.value);

        ContentReport report;
        // The returned content is dropped, as only the report matters for damaged data.
        GameContent::Read(copy.Dir(), report);

        // Problems carry the full path of the file inside the copy, so the relative name of the
        // case is turned into that path before comparing.
        const std::string file = copy.File(each.file).string();
        // One damaged value may upset several checks, so the case asks for at least one matching
        // problem and tolerates others beside it.
        const bool named =
            std::any_of(report.problems.begin(), report.problems.end(), [&](const auto& problem) {
                // File and path must be equal, while the message only has to contain the expected
                // text. That lets a case leave out the "found ..." ending where it adds nothing.
                return problem.file == file && problem.path == each.pointer &&
                       problem.message.find(each.message) != std::string::npos;
            });
        EXPECT_TRUE(named) << report.ToString();
    }
}

}  // namespace
}  // namespace Velmora
