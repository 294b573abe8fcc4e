/*
 * Checks three kinds of level manager and the level controller that drives them, with settings
 * kept in memory and a stub for the location manager. A test asks Manager for the kind it needs,
 * moves it on through Load, NextLevel or the controller, and reads back the saved keys and
 * recorded events. Controller events pass through the manager to its own subscribers. Whatever a
 * manager needs must be bound before Manager is called, since injection happens there.
 */
#include <cmath>
#include <limits>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/CoreScene.h"
#include "core/LevelCreatorByType.h"
#include "core/LevelManagerByType.h"
#include "core/SharedLevelManager.h"
#include "support/CoreStubs.h"

namespace Velmora::Testing {
namespace {

class RecordingCreator : public Core::LevelCreatorByType {
public:
    std::vector<int> loaded;
    void Load(const LevelType* levelType) override {
        // Level IDs are noted in the order of the calls, with 0 for a null type.
        loaded.push_back(levelType != nullptr ? levelType->ID() : 0);
    }
};

class LevelManagerTest : public TestWorld {
protected:
    LevelManagerTest() {
        world->AttachSettings(settings.get());
        // Three levels, which is where the by-type manager wraps.
        catalogs = SmallCatalogs::Make({}, 3);
        stored = &Make("Stored").AddComponent<Core::StoredValuesOfCore>(*settings);
        controller = &Make("Controller").AddComponent<Core::LevelController>();
        locations = &Make("Locations").AddComponent<StubLocationManager>();
        container.BindSingle<Core::StoredValuesOfCore>(stored);
        container.BindSingle<Core::ILevelController>(controller);
        container.BindSingle<Core::ILocationManager>(locations);
        container.BindSingle<LevelTypesManager>(catalogs.levels.get());
        InLocation(1);
    }
    // The world belongs to the base class and would outlive the members below, although its
    // components are built on the settings. Resetting it here destroys the components while the
    // settings are still alive.
    ~LevelManagerTest() override { world.reset(); }

    template <class T>
    T& Manager() {
        auto& manager = Make("Level Manager").AddComponent<T>();
        container.Inject(manager);
        manager.OnLevelLoaded.Subscribe(
            this, [this](int level) { loadedLevels.push_back(level); }, nullptr);
        manager.OnLevelUp.Subscribe(
            this, [this](int level) { levelUps.push_back(level); }, nullptr);
        return manager;
    }
    void InLocation(int id) { locations->location = catalogs.locations->GetById(id); }

    std::unique_ptr<Platform::SettingsStore> settings = Platform::SettingsStore::InMemory();
    SmallCatalogs catalogs;
    Platform::Container container;
    Core::StoredValuesOfCore* stored = nullptr;
    Core::LevelController* controller = nullptr;
    StubLocationManager* locations = nullptr;
    std::vector<int> loadedLevels;
    std::vector<int> levelUps;
};

TEST_F(LevelManagerTest, LocationAssociatedFreshInstallStartsLocationOneAtLevelOne) {
    auto& manager = Manager<Core::SharedLevelManager>();
    // -1 asks for no particular level: the manager takes the saved one, or 1 when nothing is
    // saved.
    manager.Load(-1);
    EXPECT_EQ(manager.CurrentLevel(), 1);
    EXPECT_EQ(settings->GetInt("Level", -1), 1);
    EXPECT_THAT(loadedLevels, testing::ElementsAre(1));
}

TEST_F(LevelManagerTest, LocationAssociatedElsewhereWithoutASavedLevelStartsAtLevelOne) {
    InLocation(2);
    auto& manager = Manager<Core::SharedLevelManager>();
    manager.Load(-1);
    EXPECT_EQ(manager.CurrentLevel(), 1);
    EXPECT_EQ(settings->GetInt("Level", -1), 1);
    locations->location = nullptr;
    // The saved level 1 does not help here: the shared manager needs a current location to load at
    // all.
    EXPECT_THROW(manager.Load(-1), std::logic_error);
}

TEST_F(LevelManagerTest, LocationAssociatedLevelUpSavesTheNextLevelWithoutLoadingIt) {
    settings->SetInt("Level", 7);
    auto& manager = Manager<Core::SharedLevelManager>();
    manager.Load(-1);
    // The raise saves 7 + 1 = 8 and announces 8, but the current level stays 7 until NextLevel
    // moves on to it.
    controller->LevelUp();
    EXPECT_EQ(settings->GetInt("Level", -1), 8);
    EXPECT_THAT(levelUps, testing::ElementsAre(8));
    EXPECT_EQ(manager.CurrentLevel(), 7);
    manager.NextLevel();
    EXPECT_EQ(manager.CurrentLevel(), 8);
    EXPECT_EQ(manager.GetMaxLevel(), std::numeric_limits<int>::max());
}

TEST_F(LevelManagerTest, LocationAssociatedReadyDropsEarlierLevelLoadedSubscribersOnly) {
    auto& manager = Manager<Core::SharedLevelManager>();
    // The fixture subscribed inside Manager, before Ready, so its subscription is dropped and
    // loadedLevels stays empty. The subscriber added afterwards still hears the load of level 1.
    manager.Ready();
    std::vector<int> later;
    manager.OnLevelLoaded.Subscribe(
        &later, [&later](int level) { later.push_back(level); }, nullptr);
    manager.Load(-1);
    EXPECT_TRUE(loadedLevels.empty());
    EXPECT_THAT(later, testing::ElementsAre(1));
}

TEST_F(LevelManagerTest, BaseWrapsAboveItsOneLevelAndStoresRaisesAsIds) {
    auto& manager = Manager<Core::LevelManager>();
    // The base manager has one level, so 2 wraps to 1. Raising from there gives ID 2, which is
    // stored as 1, and GetID adds the one back.
    manager.Load(2);
    EXPECT_EQ(manager.CurrentLevel(), 1);

    controller->LevelUp();
    EXPECT_EQ(settings->GetInt("Level", -1), 1) << "ID 2 stored minus one";
    EXPECT_EQ(settings->GetInt("AvailableLevel", -1), 1);
    EXPECT_EQ(stored->GetID<int>("Level"), 2);
    EXPECT_THAT(levelUps, testing::ElementsAre(2));
}

TEST_F(LevelManagerTest, RelaysTheControllerAndSkipAndRestart) {
    auto& manager = Manager<Core::SharedLevelManager>();
    std::vector<std::string> seen;
    manager.OnLevelPassed.Subscribe(&seen, [&seen](int l) { seen.push_back("passed " + std::to_string(l)); });
    manager.OnLevelFail.Subscribe(&seen, [&seen](int l) { seen.push_back("fail " + std::to_string(l)); });
    manager.OnLevelSkip.Subscribe(&seen, [&seen](int l) { seen.push_back("skip " + std::to_string(l)); });
    manager.OnLevelRestarted.Subscribe(&seen,
                                       [&seen](int l) { seen.push_back("restart " + std::to_string(l)); });
    manager.Load(4);
    controller->Passed(4);
    // Fail is given no level, yet the relayed event names 4. SkipLevel then reports 4 and loads 5,
    // and RestartLevel loads 5 a second time.
    controller->Fail();
    manager.SkipLevel();
    manager.RestartLevel();
    EXPECT_THAT(seen, testing::ElementsAre("passed 4", "fail 4", "skip 4", "restart 5"));
    EXPECT_THAT(loadedLevels, testing::ElementsAre(4, 5, 5));
    EXPECT_EQ(settings->GetInt("Level", -1), 5);
}

TEST_F(LevelManagerTest, RepeatedLoadsLeaveOneSubscriptionPerControllerEvent) {
    auto& manager = Manager<Core::LevelManager>();
    for (int i = 0; i < 3; ++i) {
        // Loading and injecting again must not add subscriptions, or one controller event would be
        // relayed several times.
        manager.Load(1);
        container.Inject(manager);
    }
    EXPECT_EQ(controller->OnPassed.Count(), 1u);
    EXPECT_EQ(controller->OnUp.Count(), 1u);
    EXPECT_EQ(controller->OnFail.Count(), 1u);
}

TEST_F(LevelManagerTest, LoadNeedsALevelController) {
    Platform::Container bare;
    bare.BindSingle<Core::StoredValuesOfCore>(stored);
    auto& manager = Make("Alone").AddComponent<Core::LevelManager>();
    // Injection puts up with the absent controller; the error comes only from Load.
    bare.Inject(manager);
    EXPECT_THROW(manager.Load(1), std::logic_error);
}

TEST_F(LevelManagerTest, ByTypeBuildsEachLevelFromTheCatalogAndWrapsPastIt) {
    auto& creator = Make("Creator").AddComponent<RecordingCreator>();
    container.BindSingle<Core::ILevelCreator>(&creator);
    auto& manager = Manager<Core::LevelManagerByType>();
    // From 2 the next level is 3, and the one after wraps to 1. The creator and the event
    // subscribers see the same sequence.
    manager.Load(2);
    manager.NextLevel();
    manager.NextLevel();
    EXPECT_THAT(creator.loaded, testing::ElementsAre(2, 3, 1));
    EXPECT_THAT(loadedLevels, testing::ElementsAre(2, 3, 1));
}

TEST_F(LevelManagerTest, ByTypeNeedsACreatorThatBuildsByType) {
    // A plain creator satisfies the binding but cannot build by type, which shows only when Load
    // needs it.
    auto& plain = Make("Creator").AddComponent<Core::LevelCreator>();
    container.BindSingle<Core::ILevelCreator>(&plain);
    auto& manager = Manager<Core::LevelManagerByType>();
    EXPECT_THROW(manager.Load(1), std::logic_error);
}

class LevelControllerTest : public TestWorld {};

TEST_F(LevelControllerTest, SetProgressTakesOffOneWholeLevelAndOffersTheRaiseOnce) {
    auto& controller = Make("Controller").AddComponent<Core::LevelController>();
    int offers = 0;
    std::vector<float> changes;
    controller.OnCanRaiseLevel.Subscribe(&offers, [&offers] { ++offers; });
    controller.OnChangedProgress.Subscribe(&changes, [&changes](float p) { changes.push_back(p); });

    // Below one whole level nothing is offered. 1.3 leaves 0.3 and makes the first offer; while
    // that raise is pending, 1.1 and 2.5 still return true but offer nothing more. LevelUp ends
    // the wait, so 1.0 makes the second offer. NaN returns false.
    EXPECT_FALSE(controller.SetProgress(0.4f));
    EXPECT_FLOAT_EQ(controller.Progress(), 0.4f);
    EXPECT_TRUE(controller.SetProgress(1.3f));
    EXPECT_NEAR(controller.Progress(), 0.3f, 1e-6f);
    EXPECT_TRUE(controller.SetProgress(1.1f));
    EXPECT_EQ(offers, 1);
    EXPECT_TRUE(controller.SetProgress(2.5f));
    EXPECT_FLOAT_EQ(controller.Progress(), 1.5f) << "only one whole level is taken off";
    controller.LevelUp();
    EXPECT_TRUE(controller.SetProgress(1.0f));
    EXPECT_EQ(offers, 2);
    EXPECT_FALSE(controller.SetProgress(std::nanf("")));
    EXPECT_EQ(changes.size(), 6u);
}

}  // namespace
}  // namespace Velmora::Testing
