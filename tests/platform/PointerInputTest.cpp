// Mouse and touches onto the one pointer, poll by poll: the edges each poll sees and which
// finger drives the pointer.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/PointerInput.h"

namespace Velmora::Platform {
namespace {

using Events = std::function<void(PointerInput&)>;

// What State() must give after one poll's events. The two edges belong to that poll alone, while
// held and position carry over to later polls.
struct Seen {
    bool down;
    bool up;
    bool held;
    glm::vec2 position;
};

// polls[i] runs right after a BeginPoll, and seen[i] is what State() must then give, so both lists
// need the same length. The name becomes part of the test's name, so it may hold no spaces or
// punctuation.
struct EdgeCase {
    std::string name;
    std::vector<Events> polls;  // what arrives before each poll
    std::vector<Seen> seen;     // what each poll reports
};

const glm::vec2 kA{10.0f, 20.0f};
const glm::vec2 kB{30.0f, 40.0f};
const glm::vec2 kC{50.0f, 60.0f};

class PointerInputEdges : public testing::TestWithParam<EdgeCase> {};

TEST_P(PointerInputEdges, EachPollSeesItsOwnEdges) {
    const EdgeCase& c = GetParam();
    ASSERT_EQ(c.polls.size(), c.seen.size());
    PointerInput input;
    for (std::size_t i = 0; i < c.polls.size(); ++i) {
        // BeginPoll must come before the events: it drops the edges of the last poll, and after
        // them it would drop the new ones. One PointerInput serves the whole case, so a hold can
        // span polls.
        input.BeginPoll();
        c.polls[i](input);
        const PointerState& state = input.State();
        EXPECT_EQ(state.wentDown, c.seen[i].down) << "poll " << i;
        EXPECT_EQ(state.wentUp, c.seen[i].up) << "poll " << i;
        EXPECT_EQ(state.held, c.seen[i].held) << "poll " << i;
        EXPECT_EQ(state.position, c.seen[i].position) << "poll " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    TouchAndMouse, PointerInputEdges,
    testing::Values(
        EdgeCase{"TapWithinOnePollReportsBothEdges",
                 {[](PointerInput& p) {
                      // Down and up in one poll set both edges and leave held false, at the last
                      // position given, kB. The empty poll that follows clears the edges but keeps
                      // kB.
                      p.FingerDown(7, kA);
                      p.FingerUp(7, kB);
                  },
                  [](PointerInput&) {}},
                 {{true, true, false, kB}, {false, false, false, kB}}},
        EdgeCase{"PressHoldMoveRelease",
                 {[](PointerInput& p) { p.FingerDown(1, kA); }, [](PointerInput& p) { p.FingerMove(1, kB); },
                  [](PointerInput& p) { p.FingerUp(1, kC); }},
                 {{true, false, true, kA}, {false, false, true, kB}, {false, true, false, kC}}},
        EdgeCase{"SecondFingerIsIgnoredUntilTheFirstLifts",
                 {[](PointerInput& p) { p.FingerDown(1, kA); },
                  [](PointerInput& p) {
                      // Finger 1 still drives, so finger 2 moves nothing and its lift gives no
                      // edge. Once finger 1 has lifted, a new press of finger 2 counts.
                      p.FingerDown(2, kB);
                      p.FingerMove(2, kC);
                      p.FingerUp(2, kC);
                  },
                  [](PointerInput& p) { p.FingerUp(1, kA); }, [](PointerInput& p) { p.FingerDown(2, kB); }},
                 {{true, false, true, kA},
                  {false, false, true, kA},
                  {false, true, false, kA},
                  {true, false, true, kB}}},
        EdgeCase{"BlockedPressIsNotSeenButItsFingerCanComeBack",
                 {[](PointerInput& p) { p.FingerDown(1, kA, true); },
                  [](PointerInput& p) { p.FingerUp(1, kA); }, [](PointerInput& p) { p.FingerDown(1, kB); }},
                 {{false, false, false, glm::vec2(0.0f)},
                  {false, false, false, glm::vec2(0.0f)},
                  {true, false, true, kB}}},
        EdgeCase{"MouseWhileAFingerDrivesIsIgnored",
                 {[](PointerInput& p) {
                      p.FingerDown(1, kA);
                      p.MouseDown(kB);
                      p.MouseMove(kC);
                  },
                  [](PointerInput& p) {
                      // The release of an ignored mouse press must not end the finger's hold. The
                      // up edge of this poll comes from finger 1, hence kA and not kB.
                      p.MouseUp(kB);
                      p.FingerUp(1, kA);
                  }},
                 {{true, false, true, kA}, {false, true, false, kA}}},
        EdgeCase{"MouseClickAndDrag",
                 {[](PointerInput& p) { p.MouseDown(kA); }, [](PointerInput& p) { p.MouseMove(kB); },
                  [](PointerInput& p) {
                      // Both edges are set as in a tap, but the button ends down, so held is true.
                      // Only held tells the two orders apart.
                      p.MouseUp(kC);
                      p.MouseDown(kA);
                  }},
                 {{true, false, true, kA}, {false, false, true, kB}, {true, true, true, kA}}}),
    [](const testing::TestParamInfo<EdgeCase>& info) { return info.param.name; });

}  // namespace
}  // namespace Velmora::Platform
