// The web page's address as options for scripted runs, and the errors for a wrong one.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "app/PageOptions.h"

namespace Velmora::App {
namespace {

TEST(PageOptions, ReadsEveryPartOfAScriptedRun) {
    // Mixes parts on purpose: two taps that must keep their order, one with its comma written as
    // %2C, and a utm part that is passed over without an error. A tap reads as x,y@frame, and in
    // the inset the second number is the top and the fourth the bottom.
    const PageOptions options = ParsePageOptions(
        "frames=600&save=fresh&tap=180.5,320@12&tap=10%2C20@40&inset=0,24,0,16&utm=x&location=2"
        "&revenue=page");
    ASSERT_TRUE(options.frames.has_value());
    EXPECT_EQ(*options.frames, 600);
    EXPECT_TRUE(options.freshSave);
    ASSERT_EQ(options.taps.size(), 2u);
    EXPECT_EQ(options.taps[0].point, glm::vec2(180.5f, 320.0f));
    EXPECT_EQ(options.taps[0].frame, 12);
    EXPECT_EQ(options.taps[1].point, glm::vec2(10.0f, 20.0f));
    EXPECT_EQ(options.taps[1].frame, 40);
    EXPECT_EQ(options.insets.top, 24.0f);
    EXPECT_EQ(options.insets.bottom, 16.0f);
    EXPECT_EQ(options.location, 2);
    EXPECT_TRUE(options.revenueToPage);
}

TEST(PageOptions, AnEmptyAddressPlaysOnTheSave) {
    const PageOptions options = ParsePageOptions("");
    // An optional keeps a missing frames part apart from a number; zero could not stand for it,
    // since frames=0 is refused.
    EXPECT_FALSE(options.frames.has_value());
    EXPECT_FALSE(options.freshSave);
    EXPECT_TRUE(options.taps.empty());
    EXPECT_FALSE(options.revenueToPage);
}

class PageOptionsErrors : public testing::TestWithParam<std::string> {};

TEST_P(PageOptionsErrors, NameThePartThatIsWrong) {
    const std::string part = GetParam();
    try {
        // A valid part goes first, so the message has to pick out the wrong one.
        ParsePageOptions("save=fresh&" + part);
        FAIL() << part << " was accepted";
    } catch (const std::invalid_argument& error) {
        // The quotes belong to the search: a message naming only 'frames=5' would not pass for
        // frames=5x.
        EXPECT_NE(std::string(error.what()).find("'" + part + "'"), std::string::npos) << error.what();
    }
}

INSTANTIATE_TEST_SUITE_P(BadParts, PageOptionsErrors,
                         testing::Values("frames=0", "frames=ten", "frames=5x", "save=old", "tap=1,2",
                                         "tap=1@3", "tap=1,2,3@4", "tap=-1,2@3", "tap=1,2@-1", "inset=1,2,3",
                                         "inset=1,2,3,-4", "location=0", "revenue=http://example.com"));

}  // namespace
}  // namespace Velmora::App
