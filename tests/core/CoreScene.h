#pragma once

#include <memory>
#include <string>
#include <vector>

#include "catalogs/InterfaceTypesManager.h"
#include "catalogs/LevelTypesManager.h"
#include "catalogs/LocationTypesManager.h"
#include "core/AnalyticsManager.h"
#include "core/IInstallerUI.h"
#include "core/IUpdateUI.h"
#include "core/InterfaceController.h"
#include "core/InterfaceInstaller.h"
#include "core/InterfaceManager.h"
#include "core/LevelController.h"
#include "core/LevelManager.h"
#include "core/LocationInstaller.h"
#include "core/LocationManager.h"
#include "core/MainInstaller.h"
#include "core/MainManager.h"
#include "core/PluginsInstaller.h"
#include "core/PluginsManager.h"
#include "core/SceneContext.h"
#include "core/StoredValuesOfCore.h"
#include "core/UpdateManager.h"
#include "core/VibrationManager.h"
#include "platform/SettingsStore.h"
#include "support/TestWorld.h"

namespace Velmora::Engine {
class AdsController;
}

namespace Velmora::Testing {

// Catalogs built in code: locations 1..3 (templates "Location 1".. "Location 3"), one interface
// variant per entry given, levels 1..levelCount.
struct SmallCatalogs {
    std::shared_ptr<LocationTypesManager> locations;
    std::shared_ptr<InterfaceTypesManager> interfaces;
    std::shared_ptr<LevelTypesManager> levels;

    static SmallCatalogs Make(const std::vector<InterfaceTypeData>& interfaceEntries, int levelCount = 2);
    static InterfaceTypeData Interface(int id, std::string os, std::string model, std::string templateName);
};

// A location installer that also binds the template's level controller and counts re-injections.
class TestLocationInstaller : public Core::LocationInstaller {
public:
    Platform::Ref<Core::LevelController> _levelController;
    int reInjects = 0;

    void InstallBindings() override;
    void ReInject() override;
};

// A view that is both an installer view and an updatable view, and counts what happens to it.
class TestView : public Platform::Component, public Core::IInstallerUI, public Core::IUpdateUI {
public:
    std::vector<std::string>* journal = nullptr;
    int installs = 0;
    int reInjects = 0;
    int injections = 0;
    int updates = 0;

    void Inject(Platform::Container& container) override;
    void InstallBindings(Platform::Container& container) override;
    void ReInjectInstaller(Platform::Container& container) override;
    void UpdateUI() override;
    Platform::SceneObject& ViewObject() const override { return Owner(); }
};

// An interface installer that registers the template's test views and counts re-injections.
class TestInterfaceInstaller : public Core::InterfaceInstaller {
public:
    std::vector<Platform::Ref<TestView>> views;
    std::string eventName;
    int reInjects = 0;

    void InstallBindings() override;
    void ReInject() override;
};

// Counts its injection steps.
class CountingAnalytics : public Core::AnalyticsManager {
public:
    int inits = 0;
    void Init() override;
};

struct SceneOptions {
    bool updateManager = true;
    bool autoRun = true;
    enum class Levels { Base, Shared, ByType } levels = Levels::Shared;
};

// The start scene of the game, built in code over small catalogs, on a world with an in-memory
// settings store. Template loads are asynchronous as in the game.
class CoreScene : public TestWorld {
protected:
    CoreScene();
    // The world goes first: its managers save into the settings store on their way out.
    ~CoreScene() override { world.reset(); }

    void Build(SceneOptions options = {});
    void RegisterTemplates();
    // Records the loaded events from now on, with the frame they fire in.
    void Record();
    void Step();

    Platform::Container& Container() { return context->GetContainer(); }
    TestLocationInstaller* LocationInstance() const;
    TestInterfaceInstaller* InterfaceInstance() const;

    std::unique_ptr<Platform::SettingsStore> settings = Platform::SettingsStore::InMemory();
    SmallCatalogs catalogs;
    // The interface event the template's views wait for; empty: none.
    std::string viewEvent;
    std::vector<std::string> journal;
    int frame = 0;

    Core::SceneContext* context = nullptr;
    Core::MainManager* mainManager = nullptr;
    Core::LocationManager* locationManager = nullptr;
    Core::LevelManager* levelManager = nullptr;
    Core::InterfaceManager* interfaceManager = nullptr;
    Core::PluginsManager* pluginsManager = nullptr;
    Core::StoredValuesOfCore* storedValues = nullptr;
    VibrationManager* vibrationManager = nullptr;
    CountingAnalytics* analyticsManager = nullptr;
    Engine::AdsController* adsController = nullptr;
};

}  // namespace Velmora::Testing
