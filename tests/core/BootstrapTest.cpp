/*
 * Checks the order in which the start scene comes up: interface, saved location, level, then a
 * refresh of the views. CoreScene builds the scene and keeps a journal of frames, view updates and
 * loaded events, and the tests compare that journal or the counters of the test components. Other
 * cases switch off auto-run, load a second location, or make the interface selection fail. The
 * binding tests at the end need no scene and work on a bare container.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/ContainerBindingExt.h"
#include "core/CoreScene.h"

namespace Velmora::Testing {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class BootstrapTest : public CoreScene {
protected:
    // Runs the first frame (the managers get ready), then records the next `frames` frames.
    std::vector<std::string> Run(SceneOptions options, int frames) {
        Build(options);
        Step();
        // Recording starts after the first frame, so these handlers come behind those the managers
        // added while getting ready. Step numbers every frame, so a run of 3 ends with "frame 4".
        Record();
        for (int i = 0; i < frames; ++i) {
            Step();
        }
        return journal;
    }
};

TEST_F(BootstrapTest, InterfaceThenSavedLocationThenLevelThenRefreshOneFrameLater) {
    // The base level manager keeps the main manager's level-loaded handler. The journal subscribed
    // after the main manager, so its "location loaded" follows the main manager's whole handler.
    const auto events = Run({.levels = SceneOptions::Levels::Base}, 3);
    // The level loads inside the main manager's handling of the location, which is why "level 1
    // loaded" stands ahead of "location 1 loaded". The updates in frame 4 are the delayed refresh.
    EXPECT_THAT(events, ElementsAre("frame 1", "frame 2", "frame 3", "update View A", "update View B",
                                    "interface loaded", "level 1 loaded", "update View A", "update View B",
                                    "location 1 loaded", "frame 4", "update View A", "update View B"));
}

TEST_F(BootstrapTest, LocationAssociatedLevelsDropTheOneFrameRefresh) {
    const auto events = Run({}, 3);
    // The default options use the shared level manager; frame 4 is still stepped but updates no
    // view.
    EXPECT_THAT(events, ElementsAre("frame 1", "frame 2", "frame 3", "update View A", "update View B",
                                    "interface loaded", "level 1 loaded", "update View A", "update View B",
                                    "location 1 loaded", "frame 4"));
}

class NoUpdateManagerTest : public testing::Test {};

TEST_F(NoUpdateManagerTest, RunsTheSameSequenceInTheSameFrames) {
    // A local subclass makes Run callable from here, and the empty TestBody is needed because the
    // one in testing::Test is pure virtual. Each scene has its own world and journal.
    struct Scene : BootstrapTest {
        using BootstrapTest::Run;
        void TestBody() override {}
    };
    Scene with;
    Scene without;
    EXPECT_EQ(with.Run({.updateManager = true}, 4), without.Run({.updateManager = false}, 4));
}

TEST_F(BootstrapTest, WithoutAutoRunOnlyTheInterfaceLoads) {
    Build({.autoRun = false});
    int runs = 0;
    // Subscribed before the first step, so a run started in any frame would be counted.
    mainManager->OnRun.Subscribe(
        this, [&runs] { ++runs; }, nullptr);
    Step();
    Record();
    // Five frames are more than enough: with auto-run the location is in by frame 3.
    for (int i = 0; i < 5; ++i) {
        Step();
    }
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "interface loaded"), 1);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "location 1 loaded"), 0);
    EXPECT_EQ(locationManager->CurrentInstaller().Get(), nullptr);
    ASSERT_NE(InterfaceInstance(), nullptr);
    // Re-injected by the manager once loaded, and again by the main manager's handler.
    EXPECT_EQ(InterfaceInstance()->reInjects, 2);
}

TEST_F(BootstrapTest, EveryLocationLoadReInjectsEverythingAndLoadsTheSavedLevelAgain) {
    Build();
    for (int i = 0; i < 4; ++i) {
        Step();
    }
    // The start has already re-injected these objects, so the counts are taken here and only the
    // increase caused by Load(2) is compared.
    const int interfaceReInjects = InterfaceInstance()->reInjects;
    const int analyticsInits = analyticsManager->inits;
    Record();

    locationManager->Load(2);
    Step();
    Step();

    // One level for all locations: the level saved in location 1 loads again.
    EXPECT_THAT(journal, testing::IsSupersetOf({"location 2 loaded", "level 1 loaded"}));
    // Location 2 has an installer instance of its own, so its count starts from zero.
    EXPECT_EQ(LocationInstance()->reInjects, 1);
    EXPECT_EQ(InterfaceInstance()->reInjects, interfaceReInjects + 1);
    EXPECT_EQ(analyticsManager->inits, analyticsInits + 1);
    // However often re-injected, a level-up reaches the analytics hook through one subscription.
    EXPECT_EQ(levelManager->OnLevelUp.Count(), 1u);
}

TEST_F(BootstrapTest, TheSequenceStopsWhenTheInterfaceCannotBeChosen) {
    // The catalog must be replaced before Build, which registers templates and fills the data
    // installer from it. With an Android entry and no Default one, nothing matches the test
    // platform.
    catalogs = SmallCatalogs::Make({SmallCatalogs::Interface(1, "Android", "Default", "Interface")});
    Build();
    try {
        Step();
        FAIL() << "the first frame should stop at the interface selection";
    } catch (const std::runtime_error& error) {
        // The expected text is Russian for "No such operating system is assigned".
        EXPECT_THAT(error.what(), HasSubstr("Не назначена такая операционная система"));
    }
    Step();
    Step();
    // Catalog ids start at 1, so 0 means that no location was loaded, even after two more frames.
    EXPECT_EQ(locationManager->CurrentLocationId(), 0);
}

class BindingTest : public TestWorld {
protected:
    Platform::Container container;
};

TEST_F(BindingTest, FromObjectNeedsTheObjectAndTheComponent) {
    Platform::SceneObject& empty = Make("Empty");
    try {
        Core::ContainerBindingExt::BindAsSingleFromObject<Core::IMainManager>(container, &empty);
        FAIL();
    } catch (const std::logic_error& error) {
        EXPECT_THAT(error.what(), HasSubstr("Velmora::Core::IMainManager"));
        EXPECT_THAT(error.what(), HasSubstr("'Empty'"));
    }
    EXPECT_THROW(Core::ContainerBindingExt::BindAsCachedFromObject<Core::IMainManager>(container, nullptr),
                 std::logic_error);
    // Neither failed attempt leaves a binding behind.
    EXPECT_FALSE(container.IsBound<Core::IMainManager>());
}

TEST_F(BindingTest, SingleBindsOnceAndCachedRebinds) {
    auto& first = Make("First").AddComponent<Core::PluginsManager>();
    auto& second = Make("Second").AddComponent<Core::PluginsManager>();
    Core::ContainerBindingExt::BindAsSingleFromObject<Core::IPluginsManager>(container, &first.Owner());
    // A single binding refuses a second one for the same type, even when it comes from an instance
    // instead of an object.
    EXPECT_THROW(
        Core::ContainerBindingExt::BindAsSingleFromInstance<Core::IPluginsManager>(container, &second),
        std::logic_error);

    // The key here is the concrete class, which is separate from the interface bound above. A
    // cached binding gives way to a later one.
    Core::ContainerBindingExt::BindAsCachedFromInstance<Core::PluginsManager>(container, &first);
    const auto rebound =
        Core::ContainerBindingExt::BindAsCachedFromObject<Core::PluginsManager>(container, &second.Owner());
    EXPECT_EQ(rebound.Get(), &second);
    EXPECT_EQ(container.Resolve<Core::PluginsManager>().Get(), &second);
    EXPECT_EQ(container.ScopeOf<Core::PluginsManager>(), Platform::BindingScope::Cached);
}

}  // namespace
}  // namespace Velmora::Testing
