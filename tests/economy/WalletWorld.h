/*
 * Builds a small world with a wallet, level progress, a level manager and an offline controller,
 * and keeps pointers to them for tests. The constructor works in a fixed order: settings and
 * world, catalog entries, components, bindings, injection, and last the level load. Tests then
 * move time with Frames and Seconds, and imitate a restart by building a second WalletWorld over
 * the same folder once the first is gone.
 */
#pragma once

#include <filesystem>
#include <memory>
#include <vector>

#include "catalogs/LocationType.h"
#include "catalogs/OfficeType.h"
#include "catalogs/PostSubjectType.h"
#include "core/ILocationManager.h"
#include "core/SharedLevelManager.h"
#include "core/StoredValuesOfCore.h"
#include "economy/BalanceManager.h"
#include "economy/BusinessOwner.h"
#include "economy/LevelControllerTollbrook.h"
#include "economy/OfflineController.h"
#include "platform/Container.h"
#include "platform/SettingsStore.h"
#include "platform/World.h"
#include "platform/null/NullBackend.h"
#include "support/CoreStubs.h"

namespace Velmora::Testing {

// The wallet and the level progress of one run, wired as the location installer wires them, over
// a settings store that is either in memory or a save folder (for restarts).
class WalletWorld {
public:
    // The default empty path selects a store in memory, so nothing is left after the run.
    explicit WalletWorld(const std::filesystem::path& saveFolder = {})
        : settings(saveFolder.empty() ? Platform::SettingsStore::InMemory()
                                      : Platform::SettingsStore::Open(saveFolder)),
          world(std::make_unique<Platform::World>(backend)) {
        // The world gets a plain pointer; the store stays owned by this class.
        world->AttachSettings(settings.get());
        // Each entry takes the one before it: the office type needs the post subject type, and the
        // location needs the office type.
        postSubjectType =
            std::make_shared<Velmora::PostSubjectType>(PostSubjectTypeData{{1, "Letters", ""}, ""});
        officeType = std::make_shared<Velmora::OfficeType>(
            OfficeTypeData{{1, "Letters", ""}, OfficeSide::Left, 1}, postSubjectType, *settings);
        location = std::make_unique<Velmora::LocationType>(
            LocationTypeData{{1, "Tollbrook", ""}, "", 1, {1}},
            std::vector<std::shared_ptr<Velmora::OfficeType>>{officeType});

        Platform::SceneObject& core = world->CreateObject("Core");
        stored = &core.AddComponent<Core::StoredValuesOfCore>(*settings);
        locationManager = &core.AddComponent<StubLocationManager>();
        // The stub is given a plain pointer to the location owned here, so the location must
        // outlive the world's components.
        locationManager->location = location.get();
        levelManager = &core.AddComponent<Core::SharedLevelManager>();
        offline = &core.AddComponent<Engine::OfflineController>();

        Platform::SceneObject& place = world->CreateObject("Location");
        balance = &place.AddComponent<Engine::BalanceManager>();
        owner = &place.AddComponent<Engine::BusinessOwner>();
        controller = &place.AddComponent<Engine::LevelControllerTollbrook>();

        // Everything is bound before the first Inject, so each injected component can find what it
        // asks for. The managers and the level controller are bound under their interfaces, the
        // rest under their own types.
        container.BindSingle<Core::StoredValuesOfCore>(stored);
        container.BindSingle<Core::ILocationManager>(locationManager);
        container.BindSingle<Core::ILevelManager>(levelManager);
        container.BindSingle<Engine::OfflineController>(offline);
        container.BindCached<Engine::BalanceManager>(balance);
        container.BindCached<Engine::BusinessOwner>(owner);
        container.BindCached<Core::ILevelController>(controller);
        container.Inject(*levelManager);
        container.Inject(*owner);
        container.Inject(*controller);
        // Loading comes last, when the level manager, the wallet and the controller have all been
        // injected.
        levelManager->Load(-1);
    }

    // Members are destroyed in reverse order, which would take the container and the location away
    // before the world. Resetting the world first lets its components shut down, and write their
    // last values, while those and the settings still exist.
    ~WalletWorld() { world.reset(); }

    void Frames(int count) { world->RunFrames(count); }
    void Seconds(double seconds) { world->RunSeconds(seconds); }

    // Declared before the world, whose constructor takes it.
    Platform::NullBackend backend;
    std::unique_ptr<Platform::SettingsStore> settings;
    std::unique_ptr<Platform::World> world;
    std::shared_ptr<Velmora::PostSubjectType> postSubjectType;
    std::shared_ptr<Velmora::OfficeType> officeType;
    std::unique_ptr<Velmora::LocationType> location;
    Platform::Container container;
    // Plain pointers into components that belong to the world's objects; they are valid only as
    // long as the world is.
    Core::StoredValuesOfCore* stored = nullptr;
    StubLocationManager* locationManager = nullptr;
    Core::SharedLevelManager* levelManager = nullptr;
    Engine::OfflineController* offline = nullptr;
    Engine::BalanceManager* balance = nullptr;
    Engine::BusinessOwner* owner = nullptr;
    Engine::LevelControllerTollbrook* controller = nullptr;
};

}  // namespace Velmora::Testing
