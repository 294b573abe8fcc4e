/*
 * Checks vibration and analytics on a small container instead of the whole start scene. The
 * fixture binds stored values over an in-memory store and injects the vibration manager, and the
 * backend counts the pulses that get through.
 */
#include <gtest/gtest.h>

#include "core/CoreScene.h"

namespace Velmora::Testing {
namespace {

using Platform::HapticStrength;

class DeviceServicesTest : public TestWorld {
protected:
    DeviceServicesTest() {
        stored = &Make("Stored").AddComponent<Core::StoredValuesOfCore>(*settings);
        // Bound before the vibration manager is injected, so that it is there to be resolved.
        container.BindSingle<Core::StoredValuesOfCore>(stored);
        vibration = &Make("Vibration").AddComponent<VibrationManager>();
        container.Inject(*vibration);
    }
    // The settings store would otherwise be destroyed ahead of the world, which belongs to the
    // base class.
    ~DeviceServicesTest() override { world.reset(); }

    void RunAll() {
        vibration->RunLight();
        vibration->RunMedium();
        vibration->RunMedium();
        vibration->RunHeavy();
    }

    std::unique_ptr<Platform::SettingsStore> settings = Platform::SettingsStore::InMemory();
    Platform::Container container;
    Core::StoredValuesOfCore* stored = nullptr;
    VibrationManager* vibration = nullptr;
};

TEST_F(DeviceServicesTest, AFreshInstallVibratesAtEachStrength) {
    RunAll();
    EXPECT_EQ(backend.Pulses().Count(HapticStrength::Light), 1);
    EXPECT_EQ(backend.Pulses().Count(HapticStrength::Medium), 2);
    EXPECT_EQ(backend.Pulses().Count(HapticStrength::Heavy), 1);
}

TEST_F(DeviceServicesTest, SwitchedOffVibrationReachesNoHaptics) {
    // Stored as the settings store holds it: 1 is false.
    settings->SetInt(VibrationManager::EnabledKey, 1);
    RunAll();
    EXPECT_EQ(backend.Pulses().Total(), 0);
    stored->Set<bool>(VibrationManager::EnabledKey, true);
    vibration->RunHeavy();
    EXPECT_EQ(backend.Pulses().Total(), 1);
}

TEST_F(DeviceServicesTest, ReInjectedAnalyticsFollowsEachLevelUpOnce) {
    auto& levels = Make("Levels").AddComponent<Core::LevelManager>();
    container.BindSingle<Core::ILevelManager>(&levels);
    auto& analytics = Make("Analytics").AddComponent<Core::AnalyticsManager>();
    for (int i = 0; i < 4; ++i) {
        container.Inject(analytics);
    }
    EXPECT_EQ(levels.OnLevelUp.Count(), 1u);
    world->DestroyImmediate(analytics.Owner());
    // Destroying the component ends its subscription, so a later level-up cannot reach a dead
    // object.
    EXPECT_EQ(levels.OnLevelUp.Count(), 0u);
}

}  // namespace
}  // namespace Velmora::Testing
