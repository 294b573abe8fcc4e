// The belt-element roads of a layout: what a good road reads as, and every authoring mistake
// refused with the JSON path that names it.
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "catalogs/BeltElementsLayout.h"
#include "catalogs/ContentProblem.h"
#include "catalogs/JsonReader.h"

namespace Velmora {
namespace {

using Json = nlohmann::json;

// Two sides merging into a trunk that branches off to office 2.
Json Road() {
    // The mistakes below address elements by position: 0 is a, 1 is b, 2 is m, 3 is t and 4 is o,
    // so reordering them breaks those pointers. Both sides end at [2, 0, 2], where the merge
    // starts, and the office element leaves the trunk at z 5, between its ends at 2 and 8.
    return Json::parse(R"({
      "elements": [
        { "id": "a", "kind": "belt", "from": [0, 0, 0], "to": [2, 0, 2], "speed": 2, "distance": 0.9 },
        { "id": "b", "kind": "belt", "from": [4, 0, 0], "to": [2, 0, 2], "speed": 2, "distance": 0.9 },
        { "id": "m", "kind": "merge", "from": [2, 0, 2], "to": [2, 0, 3], "speed": 2, "distance": 0.9,
          "left": "a", "right": "b", "next": "t" },
        { "id": "t", "kind": "belt", "from": [2, 0, 2], "to": [2, 0, 8], "speed": 2, "distance": 0.9,
          "previous": "m", "branches": ["o"] },
        { "id": "o", "kind": "office", "from": [2, 0, 5], "to": [4, 0, 5], "speed": 2, "distance": 0.9, "office": 2 }
      ],
      "entries": ["a", "b"]
    })");
}

// Reads the road as if it stood under /beltElements in location2.json, which is why that prefix
// and file name show up in the problems. The sink writes into the local vector, and a caller that
// also wants the layout passes a pointer to receive it. The 6 is the highest office position
// allowed.
std::vector<ContentProblem> Problems(const Json& road, BeltElementsLayout* read = nullptr) {
    std::vector<ContentProblem> problems;
    ContentProblemSink sink("location2.json", problems);
    BeltElementsLayout layout = BeltElementsLayout::Read(road, "/beltElements", 6, 500.0f, sink);
    if (read != nullptr) {
        *read = layout;
    }
    return problems;
}

TEST(BeltElementsLayout, AGoodRoadReadsWithItsLinksAndTheOfficesItReaches) {
    BeltElementsLayout layout;
    ASSERT_TRUE(Problems(Road(), &layout).empty());
    ASSERT_EQ(layout.elements.size(), 5u);
    EXPECT_EQ(layout.elements[2].kind, BeltElementsLayout::Kind::Merge);
    EXPECT_EQ(layout.elements[4].office, 2);
    EXPECT_TRUE(layout.IsMergeSide("a"));
    EXPECT_FALSE(layout.IsMergeSide("t"));
    // Neither entry touches the office directly. From a the way leads over the merge m, which has
    // a as its left side, on to its next element t and from there to the branch o; b joins from
    // the right.
    for (const char* entry : {"a", "b"}) {
        const auto offices = layout.OfficesReachedFrom(entry);
        ASSERT_EQ(offices.size(), 1u) << entry;
        EXPECT_EQ(offices[0]->id, "o");
    }
}

// One edit to the good road and the problem it must cause. The expected path is mostly the pointer
// with /beltElements in front, but for a removed member it stops at the element, as
// /elements/2/right becomes /beltElements/elements/2.
struct Mistake {
    const char* what;
    const char* pointer;  // where in the road to put `value`
    const char* value;    // JSON; null removes the member
    const char* path;     // the path the problem names
    const char* message;  // part of its message
};

TEST(BeltElementsLayout, MistakesAreRefusedWithTheirPath) {
    const Mistake mistakes[] = {
        {"dangling next", "/elements/2/next", R"("nowhere")", "/beltElements/elements/2/next",
         "no element \"nowhere\""},
        {"dangling previous", "/elements/3/previous", R"("gone")", "/beltElements/elements/3/previous",
         "no element \"gone\""},
        {"merge without its right side", "/elements/2/right", nullptr, "/beltElements/elements/2",
         "missing required member \"right\""},
        {"merge with one side twice", "/elements/2/right", R"("a")", "/beltElements/elements/2/right",
         "two different sides"},
        {"office element without an office", "/elements/4/office", nullptr, "/beltElements/elements/4",
         "missing required member \"office\""},
        {"office position beyond the six", "/elements/4/office", "7", "/beltElements/elements/4/office",
         "from 1 to 6"},
        {"zero speed", "/elements/0/speed", "0", "/beltElements/elements/0/speed", "above 0"},
        {"negative spacing", "/elements/3/distance", "-1", "/beltElements/elements/3/distance", "above 0"},
        {"a branch that is no office element", "/elements/3/branches/0", R"("b")",
         "/beltElements/elements/3/branches/0", "no office element"},
        {"an entry onto a merge", "/entries/0", R"("m")", "/beltElements/entries/0",
         "starts on a belt element"},
        {"a side with a next element", "/elements/0/next", R"("t")", "/beltElements/elements/0/next",
         "merge's next element"},
        {"a misspelt member", "/elements/1/sped", "2", "/beltElements/elements/1/sped", "unknown member"},
        {"a belt without length", "/elements/1/to", "[4, 0, 0]", "/beltElements/elements/1/to", "length"},
        {"an id used twice", "/elements/1/id", R"("a")", "/beltElements/elements/1/id", "used twice"},
    };
    for (const Mistake& mistake : mistakes) {
        // A fresh road for each row keeps one mistake from leaking into the next.
        Json road = Road();
        const Json::json_pointer at(mistake.pointer);
        if (mistake.value == nullptr) {
            // Splits the pointer into the parent and its last part: /elements/2/right erases
            // "right" from element 2. Erasing by name works on objects only, so a row without a
            // value must point at an object member, not at an array entry.
            road[at.parent_pointer()].erase(at.back());
        } else {
            // Assigning through the pointer replaces a value or adds a member that is not there
            // yet, such as "sped". The text is parsed as JSON, so a string value carries its own
            // quotes.
            road[at] = Json::parse(mistake.value);
        }
        const std::vector<ContentProblem> problems = Problems(road);
        ASSERT_FALSE(problems.empty()) << mistake.what;
        bool named = false;
        for (const ContentProblem& problem : problems) {
            // One edit can cause further problems, so it is enough that one of them matches in
            // path, message and file together. Renaming b to a, for example, also leaves the merge
            // and the second entry naming a b that is gone.
            named = named || (problem.path == mistake.path &&
                              problem.message.find(mistake.message) != std::string::npos &&
                              problem.file == "location2.json");
        }
        EXPECT_TRUE(named) << mistake.what << ": " << problems.front().ToString();
    }
}

}  // namespace
}  // namespace Velmora
