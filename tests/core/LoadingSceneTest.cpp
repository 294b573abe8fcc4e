/*
 * Follows the loading scene frame by frame: the loader waits, shows its screen with an empty bar,
 * loads the game scene on top, passes progress to the bar and hides the screen again. Build puts
 * the loader, screen and bar together, and the tests advance frames and watch them along with the
 * game's root object. The last test stands apart and checks that an object can outlive a scene
 * change.
 */
#include <gtest/gtest.h>

#include "core/DontDestroy.h"
#include "core/ExcellentAsyncLoadScene.h"
#include "platform/Scenes.h"
#include "platform/ui/Image.h"
#include "support/TestWorld.h"

namespace Velmora::Testing {
namespace {

class LoadingSceneTest : public TestWorld {
protected:
    // A loading scene: the loader, its screen and bar; the game scene is one object.
    void Build(bool autoLoad, bool withBar) {
        world->GetScenes().Register("Game", [](Platform::World& w) { w.CreateObject("Game Root"); });
        world->BeginConstruction();
        Platform::SceneObject& root = Make("Loading");
        loader = &root.AddComponent<Core::ExcellentAsyncLoadScene>();
        loader->_nameScene = "Game";
        loader->_autoLoad = autoLoad;
        screen = &Make("Screen", &root);
        bar = &Make("Bar", screen).AddComponent<Platform::Image>();
        // Neither empty nor full, so a reset to 0 and an untouched bar can both be recognised.
        bar->fillAmount = 0.7f;
        loader->_objectsForHide = {screen};
        if (withBar) {
            loader->_progressImage = bar;
        }
        world->EndConstruction();
        // Switched off only after construction, so that a test can see the loader turn it on.
        screen->SetActive(false);
    }
    bool GameLoaded() const { return world->Find("Game Root") != nullptr; }

    Core::ExcellentAsyncLoadScene* loader = nullptr;
    Platform::SceneObject* screen = nullptr;
    Platform::Image* bar = nullptr;
};

TEST_F(LoadingSceneTest, WaitsThreeFramesShowsAnEmptyBarLoadsAndHidesTheScreen) {
    Build(true, true);
    Frames(3);
    EXPECT_FALSE(screen->ActiveSelf()) << "still waiting";
    Frames(1);
    EXPECT_TRUE(screen->ActiveSelf());
    EXPECT_FLOAT_EQ(bar->fillAmount, 0.0f);
    std::vector<float> fills;
    // The bar is sampled once a frame up to the frame in which the game appears. More than one
    // sample means the load took several frames, and sorted samples mean the bar never ran
    // backwards.
    while (!GameLoaded()) {
        Frames(1);
        fills.push_back(bar->fillAmount);
    }
    Frames(1);
    EXPECT_FALSE(screen->ActiveSelf());
    EXPECT_GT(fills.size(), 1u);
    EXPECT_TRUE(std::is_sorted(fills.begin(), fills.end()));
    EXPECT_GT(bar->fillAmount, 0.0f);
    EXPECT_LT(bar->fillAmount, 1.0f) << "the bar keeps the last progress reported";
    EXPECT_EQ(world->Find("Loading"), &loader->Owner()) << "loaded on top of the loading scene";
}

TEST_F(LoadingSceneTest, WithoutAutoLoadNothingHappensAndLoadSkipsTheWaitAndReset) {
    Build(false, true);
    Frames(10);
    EXPECT_FALSE(GameLoaded());
    loader->Load();
    // Load acts before any frame passes: the bar has already dropped from 0.7 to 0.
    EXPECT_FLOAT_EQ(bar->fillAmount, 0.0f) << "the first progress report";
    EXPECT_FALSE(screen->ActiveSelf()) << "no reset: the screen is not shown";
    Frames(4);
    EXPECT_TRUE(GameLoaded());
}

TEST_F(LoadingSceneTest, WithoutABarOnlyTheBarUpdatesAreSkipped) {
    Build(true, true);
    // The bar stays in the scene and is only unlinked from the loader, so its untouched 0.7 can be
    // checked.
    loader->_progressImage = nullptr;
    Frames(10);
    EXPECT_TRUE(GameLoaded());
    EXPECT_FALSE(screen->ActiveSelf());
    EXPECT_FLOAT_EQ(bar->fillAmount, 0.7f);
}

TEST_F(LoadingSceneTest, DontDestroyKeepsItsObjectThroughASingleSceneLoad) {
    world->GetScenes().Register("Other", [](Platform::World& w) { w.CreateObject("Other Root"); });
    world->GetScenes().Register("First", [](Platform::World& w) {
        // Both objects come from the same scene, and only this component separates the one that
        // stays from the one that goes.
        w.CreateObject("Kept").AddComponent<Core::DontDestroy>();
        w.CreateObject("Dropped");
    });
    world->GetScenes().Load("First");
    world->GetScenes().Load("Other");
    EXPECT_NE(world->Find("Kept"), nullptr);
    EXPECT_EQ(world->Find("Dropped"), nullptr);
}

}  // namespace
}  // namespace Velmora::Testing
