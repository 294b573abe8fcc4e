/*
 * Pins down the order in which a world calls component hooks, and what a frame does with
 * components that are created, enabled, disabled or destroyed partway through it. Small components
 * append a tag and mostly a hook name to one global journal, which tests clear just before the
 * frames they examine and then compare with the expected entries. SetUp clears it as well, since a
 * global carries entries over from one test to the next. How many fixed steps a frame holds
 * depends on the frame length set on the backend.
 */
#include <functional>
#include <string>
#include <vector>

#include "platform/Routine.h"
#include "support/TestWorld.h"

namespace Velmora::Platform {
namespace {

std::vector<std::string> journal;

class Recorder : public Component {
public:
    // Empty until the caller sets it, so hooks that run inside AddComponent log a bare ".Awake"
    // and ".OnEnable".
    std::string tag;
    void Awake() override { journal.push_back(tag + ".Awake"); }
    void OnEnable() override { journal.push_back(tag + ".OnEnable"); }
    void Start() override { journal.push_back(tag + ".Start"); }
    void FixedUpdate() override { journal.push_back(tag + ".Fixed"); }
    void Update() override { journal.push_back(tag + ".Update"); }
    void LateUpdate() override { journal.push_back(tag + ".Late"); }
    void OnDisable() override { journal.push_back(tag + ".OnDisable"); }
    void OnDestroy() override { journal.push_back(tag + ".OnDestroy"); }
};

class Spawner : public Component {
public:
    void Update() override {
        if (!spawned) {
            spawned = true;
            auto& child = Owner().GetWorld().CreateObject("late");
            child.AddComponent<Recorder>().tag = "late";
            journal.push_back("spawned");
        }
    }
    bool spawned = false;
};

// Records its Update and LateUpdate and, on its first Update, does something to the others.
class Actor : public Component {
public:
    std::string tag;
    std::function<void()> act;
    void Update() override {
        journal.push_back(tag);
        if (act) {
            // The exchange empties act before the call, so it runs once, and the function lives in
            // a temporary outside the component. One case destroys this very component from here,
            // which would otherwise destroy the function while it runs. For the same reason
            // nothing after the call may touch a member.
            std::exchange(act, nullptr)();
        }
    }
    void LateUpdate() override { journal.push_back(tag + ".Late"); }
};

// Creates a recorder from its Start.
class StartSpawner : public Component {
public:
    void Start() override {
        journal.push_back("spawner.Start");
        GetWorld().CreateObject("born").AddComponent<Recorder>().tag = "born";
    }
};

class FrameOrderTest : public Testing::TestWorld {
protected:
    void SetUp() override { journal.clear(); }
};

TEST_F(FrameOrderTest, HooksRunInTheDocumentedOrder) {
    backend.SetFrameSeconds(0.02);
    auto& object = Make("a");
    object.AddComponent<Recorder>().tag = "a";  // Awake runs inside AddComponent, before the tag is set
    journal.clear();
    Frames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"a.Start", "a.Fixed", "a.Update", "a.Late"}));
}

TEST_F(FrameOrderTest, ObjectsBuiltInConstructionAwakeAfterTheirFieldsAreSet) {
    world->BeginConstruction();
    auto& object = Make("a");
    object.AddComponent<Recorder>().tag = "a";
    EXPECT_TRUE(journal.empty());
    // Both hooks were held back until this call, so they log the finished tag instead of an empty
    // one.
    world->EndConstruction();
    EXPECT_EQ(journal, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
}

TEST_F(FrameOrderTest, AComponentCreatedDuringUpdateStartsOnTheNextFrame) {
    Make("spawner").AddComponent<Spawner>();
    Frames(1);
    // Awake and OnEnable run at creation; Start waits for the next frame's Start pass.
    EXPECT_EQ(journal, (std::vector<std::string>{".Awake", ".OnEnable", "spawned"}));
    journal.clear();
    Frames(1);
    ASSERT_FALSE(journal.empty());
    EXPECT_EQ(journal.front(), "late.Start");
}

// The Start pass is skipped while only components that wait (disabled or inactive) are left in it:
// one created by a Start, one enabled later and one added after a waiting one died still start.
TEST_F(FrameOrderTest, EveryComponentThatBecomesStartableStartsAtTheNextPass) {
    auto& waiting = Make("waiting").AddComponent<Recorder>();
    waiting.tag = "waiting";
    // Disabled before any frame has run, this one and doomed stay unstarted: one is enabled later,
    // the other dies while still waiting.
    waiting.SetEnabled(false);
    auto& doomed = Make("doomed").AddComponent<Recorder>();
    doomed.SetEnabled(false);
    Make("spawner").AddComponent<StartSpawner>();
    journal.clear();
    Frames(1);
    EXPECT_EQ(journal.front(), "spawner.Start");
    journal.clear();
    Frames(1);
    // The object was created while the Start pass was already running, so its Start comes one
    // frame later, ahead of the other hooks.
    EXPECT_EQ(journal.front(), "born.Start");
    // Leaves several frames with only the two disabled components unstarted, so the pass has been
    // idle before waiting is enabled.
    Frames(3);
    journal.clear();
    waiting.SetEnabled(true);
    Frames(1);
    EXPECT_EQ(journal.at(1), "waiting.Start");  // after its OnEnable
    world->DestroyImmediate(doomed.Owner());
    Make("late").AddComponent<Recorder>().tag = "late";
    journal.clear();
    Frames(1);
    EXPECT_EQ(journal.front(), "late.Start");
}

TEST_F(FrameOrderTest, InactiveObjectsDeferAwakeAndStartUntilActivated) {
    auto& object = Make("a");
    object.SetActive(false);
    object.AddComponent<Recorder>().tag = "a";
    Frames(2);
    EXPECT_TRUE(journal.empty());
    object.SetActive(true);
    Frames(1);
    // Awake came at activation, after the tag was set.
    EXPECT_EQ(journal[0], "a.Awake");
    EXPECT_EQ(journal[1], "a.OnEnable");
    EXPECT_EQ(journal[2], "a.Start");
}

TEST_F(FrameOrderTest, FixedStepsFollowGameTimeAndTimeScale) {
    int fixedSteps = 0;
    class Counter : public Component {
    public:
        int* count = nullptr;
        void FixedUpdate() override { ++*count; }
    };
    Make("c").AddComponent<Counter>().count = &fixedSteps;
    // Sixty default frames make one second, and a fixed step is 0.02 s, so 1 / 0.02 = 50 steps.
    // The next sixty at double speed add 2 / 0.02 = 100, for 150 steps and 3 seconds of game time
    // in all.
    Frames(60);
    EXPECT_EQ(fixedSteps, 50);
    world->Time().SetTimeScale(2.0f);
    Frames(60);  // one real second at double speed is two game seconds
    EXPECT_EQ(fixedSteps, 150);
    EXPECT_NEAR(world->Time().Time(), 3.0, 1e-6);
}

TEST_F(FrameOrderTest, DeferredDestroyHappensAtTheEndOfTheFrame) {
    auto& parent = Make("parent");
    auto& recorder = Make("child", &parent).AddComponent<Recorder>();
    recorder.tag = "child";
    Ref<Recorder> ref(&recorder);
    Ref<SceneObject> parentRef(&parent);
    // Two frames add up to 0.01 s, half of one fixed step.
    backend.SetFrameSeconds(0.005);  // no fixed step in the frames below
    Frames(1);
    journal.clear();
    // Destroying the parent takes the child along, yet the child still gets its full Update and
    // LateUpdate in the coming frame.
    world->Destroy(parent);
    EXPECT_TRUE(ref);  // still there until the frame ends
    Frames(1);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(parentRef);
    EXPECT_EQ(journal, (std::vector<std::string>{"child.Update", "child.Late", "child.OnDisable", "child.OnDestroy"}));
    // A Ref to a destroyed component tests false and throws on access instead of following a stale
    // pointer.
    EXPECT_THROW(ref->tag.size(), std::logic_error);
}

TEST_F(FrameOrderTest, DestroyImmediateEndsTheObjectAtOnce) {
    auto& object = Make("a");
    object.AddComponent<Recorder>().tag = "a";
    Ref<SceneObject> ref(&object);
    journal.clear();
    world->DestroyImmediate(object);
    EXPECT_FALSE(ref);
    EXPECT_EQ(journal, (std::vector<std::string>{"a.OnDisable", "a.OnDestroy"}));
    EXPECT_EQ(world->Find("a"), nullptr);
}

// Who runs in the frame in which an earlier or later component changes the others: a component
// is called when it is runnable at its turn in creation order, as a walk over all components does.
TEST_F(FrameOrderTest, ChangesDuringAPassTakeEffectAtEachComponentsTurn) {
    using Actors = std::vector<Actor*>;
    struct Case {
        const char* what;
        std::function<void(Actors&)> before;       // after the first frame
        std::function<void(Actors&, World&)> act;  // run by b's Update in the second frame
        std::vector<std::string> updates;          // of the second frame
    };
    const auto nothing = [](Actors&) {};
    // Indices 0 to 3 are a to d, created in that order. When b acts, a has had its turn and c and
    // d have not. Enabling a is therefore too late for this frame (b, c, d), while enabling d is
    // in time (a, b, c, d). When b destroys itself it is still listed, because it logs before it
    // acts.
    const std::vector<Case> cases{
        {"disable a later one", nothing, [](auto& c, World&) { c[2]->SetEnabled(false); }, {"a", "b", "d"}},
        {"disable an earlier one",
         nothing,
         [](auto& c, World&) { c[0]->SetEnabled(false); },
         {"a", "b", "c", "d"}},
        {"enable a later one",
         [](auto& c) { c[3]->SetEnabled(false); },
         [](auto& c, World&) { c[3]->SetEnabled(true); },
         {"a", "b", "c", "d"}},
        {"enable an earlier one",
         [](auto& c) { c[0]->SetEnabled(false); },
         [](auto& c, World&) { c[0]->SetEnabled(true); },
         {"b", "c", "d"}},
        {"destroy itself at once",
         nothing,
         [](auto& c, World& w) { w.DestroyImmediate(*c[1]); },
         {"a", "b", "c", "d"}},
        {"destroy an earlier one",
         nothing,
         [](auto& c, World& w) { w.DestroyImmediate(c[0]->Owner()); },
         {"a", "b", "c", "d"}},
        {"destroy a later one",
         nothing,
         [](auto& c, World& w) { w.DestroyImmediate(c[2]->Owner()); },
         {"a", "b", "d"}},
        {"deactivate a later one",
         nothing,
         [](auto& c, World&) { c[3]->Owner().SetActive(false); },
         {"a", "b", "c"}},
        {"activate a later one",
         [](auto& c) { c[2]->Owner().SetActive(false); },
         [](auto& c, World&) { c[2]->Owner().SetActive(true); },
         {"a", "b", "c", "d"}},
        {"a new one waits for its Start",
         nothing,
         [](auto&, World& w) { w.CreateObject("e").AddComponent<Actor>().tag = "e"; },
         {"a", "b", "c", "d"}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        Actors actors;
        for (const char* tag : {"a", "b", "c", "d"}) {
            actors.push_back(&Make(tag).AddComponent<Actor>());
            actors.back()->tag = tag;
        }
        // Gets all four past their Start. Otherwise one that is enabled again during the second
        // frame would still have to wait for a Start pass, as the new e does.
        Frames(1);
        test.before(actors);
        actors[1]->act = [&, act = test.act] { act(actors, *world); };
        journal.clear();
        Frames(1);
        std::vector<std::string> updates;
        // Actor logs Update as the bare one-letter tag, so the length test drops entries such as
        // "a.Late".
        std::copy_if(journal.begin(), journal.end(), std::back_inserter(updates),
                     [](const std::string& entry) { return entry.size() == 1; });
        EXPECT_EQ(updates, test.updates);
        for (SceneObject* root : world->Roots()) {
            world->DestroyImmediate(*root);
        }
    }
}

TEST_F(FrameOrderTest, AComponentBackInItsListKeepsItsPlaceInCreationOrder) {
    std::vector<Actor*> actors;
    for (const char* tag : {"a", "b", "c"}) {
        actors.push_back(&Make(tag).AddComponent<Actor>());
        actors.back()->tag = tag;
    }
    Frames(1);
    // The two leave and return in an order that would expose a list that merely appends: without a
    // it is b, c; b leaves and returns as c, b; a returns as c, b, a. The expected a, b, c needs
    // each to go back to its old place.
    actors[0]->SetEnabled(false);
    actors[1]->Owner().SetActive(false);
    actors[1]->Owner().SetActive(true);
    actors[0]->SetEnabled(true);
    journal.clear();
    Frames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"a", "b", "c", "a.Late", "b.Late", "c.Late"}));
}

}  // namespace
}  // namespace Velmora::Platform
