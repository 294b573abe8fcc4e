/*
 * Starts coroutines on components of a test world, advances that world by frames or seconds, and
 * checks when each kind of wait resumes. The routines report through references to locals of the
 * test, appending to a list or raising a counter at every resume, so the order and number of
 * entries show where they ran. Those locals must outlive the last frame the test runs. The routine
 * count of the world shows whether finished, stopped or failed routines are dropped.
 */
#include <string>
#include <vector>

#include "platform/Routine.h"
#include "support/TestWorld.h"

namespace Velmora::Platform {
namespace {

class Host : public Component {};

// The first entry is a plain 1, and the later ones are the frame numbers at which the waits ended.
Routine Steps(std::vector<int>& out, World& world) {
    out.push_back(1);
    co_await NextFrame();
    out.push_back(static_cast<int>(world.Time().FrameCount()));
    co_await WaitSeconds(0.5);
    out.push_back(static_cast<int>(world.Time().FrameCount()));
}

Routine Fixed(int& count) {
    for (;;) {
        co_await NextFixedStep();
        ++count;
    }
}

// The lambda holds the flag by reference and is asked again on later frames, so a change made by
// the test between frames is seen.
Routine Until(bool& flag, int& done) {
    co_await WaitUntil([&flag] { return flag; });
    ++done;
}

Routine Throws() {
    co_await NextFrame();
    throw std::runtime_error("boom");
}

Routine Child(std::vector<int>& out, int tag) {
    out.push_back(tag);
    co_await WaitSeconds(0.1);
    out.push_back(tag + 1);
}

// Each child runs up to its first wait as soon as it is awaited, and the parent goes on in the
// same step in which the child ends. That is why 11 and 20 appear together, and 21 and 99.
Routine Parent(std::vector<int>& out) {
    co_await Child(out, 10);
    co_await Child(out, 20);
    out.push_back(99);
}

Routine Alternate(std::string& out) {
    for (int i = 0; i < 3; ++i) {
        co_await NextFixedStep();
        out += 'f';
        co_await NextFrame();
        out += 'n';
    }
}

Routine OneFixedStep(std::string& out) {
    co_await NextFixedStep();
    out += 'c';
}

Routine FixedInAChild(std::string& out) {
    co_await OneFixedStep(out);
    co_await OneFixedStep(out);
    out += 'p';
}

// Stopping its own host from inside a fixed step doesn't cut the running code short. It goes on to
// the next wait and is never resumed from there, so count ends at 1.
Routine StopsItself(Component& host, int& count) {
    co_await NextFixedStep();
    ++count;
    host.StopAllRoutines();
    co_await NextFixedStep();
    ++count;
}

using RoutineTest = Testing::TestWorld;

TEST_F(RoutineTest, AnAwaitedRoutineRunsInPlaceAndItsWaitsCount) {
    std::vector<int> out;
    Make("h").AddComponent<Host>().StartRoutine(Parent(out));
    EXPECT_EQ(out, std::vector<int>{10});
    Seconds(0.15);
    EXPECT_EQ(out, (std::vector<int>{10, 11, 20}));
    Seconds(0.15);
    EXPECT_EQ(out, (std::vector<int>{10, 11, 20, 21, 99}));
    EXPECT_EQ(world->Routines().Count(), 0u);
}

TEST_F(RoutineTest, FirstStepRunsInsideStartThenWaitsResumeOnLaterFrames) {
    std::vector<int> out;
    auto& host = Make("h").AddComponent<Host>();
    host.StartRoutine(Steps(out, *world));
    EXPECT_EQ(out, std::vector<int>{1});
    Frames(1);
    EXPECT_EQ(out, (std::vector<int>{1, 1}));
    Frames(29);
    EXPECT_EQ(out.size(), 2u);  // 0.5 s after frame 1 is frame 31
    Frames(1);
    EXPECT_EQ(out, (std::vector<int>{1, 1, 31}));
    EXPECT_EQ(world->Routines().Count(), 0u);
}

TEST_F(RoutineTest, FixedStepAndConditionWaits) {
    int fixed = 0;
    int done = 0;
    bool flag = false;
    auto& host = Make("h").AddComponent<Host>();
    host.StartRoutine(Fixed(fixed));
    host.StartRoutine(Until(flag, done));
    Seconds(1.0);
    EXPECT_EQ(fixed, 50);
    EXPECT_EQ(done, 0);
    flag = true;
    Frames(1);
    EXPECT_EQ(done, 1);
}

// Fixed-step waits come and go: a routine that switches between frames and fixed steps, one whose
// child waits for them, and one that stops itself inside a fixed step leave the others' steps whole.
TEST_F(RoutineTest, FixedStepWaitsAreFoundAsRoutinesSwitchBetweenWaits) {
    // With one fixed step a frame, frame 1 gives one 'f' and one 'c': the second child waits for a
    // new step instead of using up the current one.
    backend.SetFrameSeconds(0.02);  // one fixed step a frame
    std::string alternating;
    std::string nested;
    int stopped = 0;
    int fixed = 0;
    auto& host = Make("h").AddComponent<Host>();
    auto& quitter = Make("q").AddComponent<Host>();
    host.StartRoutine(Alternate(alternating));
    quitter.StartRoutine(StopsItself(quitter, stopped));
    host.StartRoutine(FixedInAChild(nested));
    Frames(1);
    EXPECT_EQ(alternating, "f");
    EXPECT_EQ(nested, "c");
    // Started after frame 1, so it sees the nine later steps and no more. It never ends, which
    // makes it the one routine left at the end.
    host.StartRoutine(Fixed(fixed));
    Frames(9);
    EXPECT_EQ(alternating, "fnfnfn");
    EXPECT_EQ(nested, "ccp");
    EXPECT_EQ(stopped, 1);
    EXPECT_EQ(fixed, 9);
    EXPECT_EQ(world->Routines().Count(), 1u);
}

TEST_F(RoutineTest, RoutinesEndWithTheirHostOrItsDeactivation) {
    int a = 0;
    int b = 0;
    auto& first = Make("a");
    auto& second = Make("b");
    first.AddComponent<Host>().StartRoutine(Fixed(a));
    second.AddComponent<Host>().StartRoutine(Fixed(b));
    Seconds(0.1);
    const int before = a;
    first.SetActive(false);
    world->Destroy(second);
    Seconds(0.5);
    EXPECT_EQ(a, before);
    // Allows the routine of the destroyed object one more step than the deactivated one, which
    // must stop at once.
    EXPECT_LE(b, before + 1);
    EXPECT_EQ(world->Routines().Count(), 0u);
    first.SetActive(true);
    Seconds(0.5);
    EXPECT_EQ(a, before);  // a stopped routine stays stopped
}

TEST_F(RoutineTest, AnExceptionInARoutineReachesTheFrameCaller) {
    Make("h").AddComponent<Host>().StartRoutine(Throws());
    // The throw comes after the first wait, so it leaves through the frame that resumes the
    // routine and not through StartRoutine. The failed routine must be gone afterwards.
    EXPECT_THROW(Frames(1), std::runtime_error);
    EXPECT_EQ(world->Routines().Count(), 0u);
}

}  // namespace
}  // namespace Velmora::Platform
