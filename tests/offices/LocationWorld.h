/*
 * Provides the fixture for tests that need a whole location: catalogs, services, a conveyor with
 * three loops and six office positions. The constructor fills the catalogs, registers an office
 * template for each kind and binds the services. BuildLocation then creates the location's
 * objects, binds its managers and injects them. A derived test can change the level, the location
 * or stored values between those two steps. Offices themselves come from the registered templates,
 * so they appear only when the offices manager creates them.
 */
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "catalogs/Catalogs.h"
#include "catalogs/LocationType.h"
#include "catalogs/OfficeType.h"
#include "conveyor/ConveyorCycleManager.h"
#include "conveyor/ConveyorManager.h"
#include "conveyor/CycleConveyor.h"
#include "conveyor/FeedingConveyor.h"
#include "conveyor/IOfficeCreatedNotifier.h"
#include "conveyor/OfficeBranchConveyor.h"
#include "core/ILevelManager.h"
#include "core/ILocationManager.h"
#include "core/StoredValuesOfCore.h"
#include "core/VibrationManager.h"
#include "economy/BalanceManager.h"
#include "economy/BusinessOwner.h"
#include "economy/OfflineController.h"
#include "economy/UpgradeLevels.h"
#include "economy/Upgrades.h"
#include "offices/Office.h"
#include "offices/OfficeLockedUI.h"
#include "offices/OfficesManager.h"
#include "offices/Truck.h"
#include "platform/Container.h"
#include "platform/Resources.h"
#include "platform/SettingsStore.h"
#include "platform/ui/Text.h"
#include "support/CoreStubs.h"
#include "support/TestWorld.h"

namespace Velmora::Testing {

// A location as its template builds it, in small: two locations of six office kinds each in the
// catalog, the conveyor manager with three five-point loops of growing length and a feeding
// conveyor, the offices manager with six positions (locked sign, upgrade marker) and the wallet.
// Office templates carry an office, its branch (crossing every loop it can meet) and a truck.
class LocationWorld : public TestWorld {
protected:
    static constexpr int kKindsPerLocation = 6;

    explicit LocationWorld(int locationId = 1, int level = 1)
        : settings(Platform::SettingsStore::InMemory()) {
        world->AttachSettings(settings.get());
        BuildCatalogs();
        // Kinds 1 to 12 cover both locations, 1 to 6 for the first and 7 to 12 for the second. The
        // catalogs must exist by now, since the template names are read from them.
        for (int kind = 1; kind <= 2 * kKindsPerLocation; ++kind) {
            resources().RegisterTemplate(
                catalogs.officeTypes->GetById(kind)->TemplateName(),
                [this, kind](Platform::SceneObject& root) { BuildOffice(root, kind); });
        }
        Platform::SceneObject& services = Make("Services");
        stored = &services.AddComponent<Core::StoredValuesOfCore>(*settings);
        balance = &services.AddComponent<Engine::BalanceManager>();
        offline = &services.AddComponent<Engine::OfflineController>();
        locations = &services.AddComponent<StubLocationManager>();
        // The id must be 1 or 2, the two locations that BuildCatalogs creates.
        locations->location = catalogs.locationTypes->GetById(locationId);
        levels = &services.AddComponent<StubLevelManager>();
        levels->level = level;
        vibration = &services.AddComponent<VibrationManager>();
        container.BindSingle<Core::StoredValuesOfCore>(stored);
        container.BindSingle<Core::IVibrationManager>(vibration);
        // The vibration manager is injected here and not in InjectLocation, so injecting the
        // location again leaves it alone.
        container.Inject(*vibration);
        container.BindSingle<Engine::BalanceManager>(balance);
        container.BindSingle<Engine::OfflineController>(offline);
        container.BindSingle<Core::ILocationManager>(locations);
        container.BindSingle<Core::ILevelManager>(levels);
    }

    // The world is a member of the base class and would otherwise outlive the settings, catalogs
    // and container declared here. Resetting it first destroys the components while the things
    // they refer to still exist.
    ~LocationWorld() override { world.reset(); }

    // Builds the location's objects and injects its managers, as the location installer does;
    // `configure` sets authored fields first.
    void BuildLocation(const std::function<void()>& configure = {}) {
        world->BeginConstruction();
        Platform::SceneObject& root = Make("Location");
        BuildConveyor(root);
        Platform::SceneObject& managers = Make("Managers", &root);
        upgradeLevels = &managers.AddComponent<Engine::UpgradeLevels>();
        owner = &managers.AddComponent<Engine::BusinessOwner>();
        upgrades = &managers.AddComponent<Engine::Upgrades>();
        offices = &managers.AddComponent<Engine::OfficesManager>();
        for (int i = 0; i < kKindsPerLocation; ++i) {
            BuildPosition(root, i);
        }
        // Runs when all objects and managers exist but before construction ends and before
        // anything is injected, so a value set here is in place when the managers first read it.
        if (configure) {
            configure();
        }
        world->EndConstruction();
        container.BindCached<Engine::UpgradeLevels>(upgradeLevels);
        container.BindCached<Engine::Upgrades>(upgrades);
        container.BindCached<Engine::OfficesManager>(offices);
        // The same offices manager is bound under a second type, so whoever asks for the notifier
        // gets the object that creates the offices.
        container.BindCached<Engine::IOfficeCreatedNotifier>(offices);
        container.BindCached<Engine::ConveyorManager>(conveyor);
        container.BindCached<Engine::BusinessOwner>(owner);
        // All bindings come before the first injection, because the managers may ask for one
        // another whatever their order.
        InjectLocation();
    }

    // May be called again after BuildLocation to inject the same objects a second time, which
    // tests use to check that subscriptions do not pile up. The pointers are null before
    // BuildLocation, so it cannot be called earlier.
    void InjectLocation() {
        container.Inject(*upgradeLevels);
        container.Inject(*upgrades);
        container.Inject(*offices);
        container.Inject(*conveyor);
        container.Inject(*owner);
    }

    Platform::Resources& resources() { return world->GetResources(); }
    Velmora::OfficeType& Kind(int id) { return *catalogs.officeTypes->GetById(id); }
    // Types count from 1, so type 1 is the small loop at index 0. The list is filled by
    // BuildConveyor and is empty before it.
    Engine::ConveyorCycleManager& Holder(int type) { return *holders[static_cast<std::size_t>(type - 1)]; }
    Engine::CycleConveyor& Loop(int type) { return Holder(type).Conveyer(); }
    std::string SignText(int idInLocation) { return signs[static_cast<std::size_t>(idInLocation - 1)]->text; }

    // Frames until `done` holds (at most `limit`); true when it held.
    bool FramesUntil(const std::function<bool()>& done, int limit = 600) {
        // The condition is tested before each frame, so no frame runs when it already holds. It is
        // asked once more for the return value and should therefore have no side effects.
        for (int i = 0; i < limit && !done(); ++i) {
            Frames(1);
        }
        return done();
    }

    // Loops: five points each, all starting at (0, 0, -1), 9, 19 and 29 long.
    static std::vector<glm::vec3> LoopPoints(float length) {
        return {{0.0f, 0.0f, -1.0f},
                {2.5f, 0.0f, 0.5f},
                {2.5f, 0.0f, length},
                {-2.5f, 0.0f, length},
                {-2.5f, 0.0f, 0.5f}};
    }
    // Office i + 1 stands at z = 4, 14, 24 for i / 2 = 0, 1, 2, left for even i, right for odd.
    static glm::vec3 PositionOf(int i) { return {i % 2 == 0 ? -8.0f : 8.0f, 0.0f, 4.0f + 10.0f * (i / 2)}; }

    // Declared before the catalogs and the container, since members are destroyed in reverse order
    // and the catalogs are registered with a reference to these settings.
    std::unique_ptr<Platform::SettingsStore> settings;
    Catalogs catalogs;
    Platform::Container container;
    // The raw pointers from here on do not own anything: the components belong to objects of the
    // world. Those up to levels are set by the constructor, the rest stay null until
    // BuildLocation.
    Core::StoredValuesOfCore* stored = nullptr;
    VibrationManager* vibration = nullptr;
    Engine::BalanceManager* balance = nullptr;
    Engine::OfflineController* offline = nullptr;
    StubLocationManager* locations = nullptr;
    StubLevelManager* levels = nullptr;
    Engine::BusinessOwner* owner = nullptr;
    Engine::UpgradeLevels* upgradeLevels = nullptr;
    Engine::Upgrades* upgrades = nullptr;
    Engine::OfficesManager* offices = nullptr;
    Engine::ConveyorManager* conveyor = nullptr;
    Engine::FeedingConveyor* feeder = nullptr;
    std::vector<Engine::ConveyorCycleManager*> holders;
    // Signs and markers are indexed by the office's id in its location minus one.
    std::vector<Platform::Text*> signs;
    std::vector<Platform::SceneObject*> markers;

private:
    void BuildCatalogs() {
        ContentData content;
        for (int location = 1; location <= 2; ++location) {
            LocationTypeData type;
            type.id = location;
            type.name = "Location " + std::to_string(location);
            // The second location opens at level 25, and tests of background income rely on that
            // number.
            type.accessLevel = location == 1 ? 1 : 25;
            for (int i = 1; i <= kKindsPerLocation; ++i) {
                // Kinds run on across locations: office 3 of location 2 is (2 - 1) * 6 + 3 = 9.
                // Each kind takes the parcel type with the same number.
                const int kind = (location - 1) * kKindsPerLocation + i;
                PostSubjectTypeData parcel;
                parcel.id = kind;
                parcel.name = "Parcel " + std::to_string(kind);
                parcel.templateName = parcel.name;
                content.postSubjectTypes.items.push_back(parcel);
                OfficeTypeData office;
                office.id = kind;
                office.name = "Office " + std::to_string(kind);
                office.templateName = office.name;
                office.postSubjectType = kind;
                content.officeTypes.items.push_back(office);
                type.officeTypes.push_back(kind);
            }
            content.locationTypes.items.push_back(type);
        }
        catalogs = Catalogs::Register(resources(), content, *settings);
    }

    void BuildConveyor(Platform::SceneObject& root) {
        Platform::SceneObject& object = Make("Conveyor", &root);
        conveyor = &object.AddComponent<Engine::ConveyorManager>();
        feeder = &Make("Feeder", &object).AddComponent<Engine::FeedingConveyor>();
        // The feeder ends at (0, 0, -1), the first point of every loop, so it meets whichever loop
        // is in use without being moved.
        feeder->_spline = Platform::Curve({{0.0f, 0.0f, -9.0f}, {0.0f, 0.0f, -1.0f}}, false);
        feeder->_needSetNextConveyerFromCode = true;
        const float lengths[] = {9.0f, 19.0f, 29.0f};
        Platform::Ref<Engine::ConveyorCycleManager>* fields[] = {
            &conveyor->_smallConveyor, &conveyor->_mediumConveyor, &conveyor->_largeConveyor};
        // Loops are added in the order small, medium, large, which is what lets Holder find them
        // by type.
        for (int i = 0; i < 3; ++i) {
            Platform::SceneObject& loop = Make(("Loop " + std::to_string(i + 1)).c_str(), &object);
            auto& cycle = loop.AddComponent<Engine::CycleConveyor>();
            cycle._spline = Platform::Curve(LoopPoints(lengths[i]), true);
            auto& holder = loop.AddComponent<Engine::ConveyorCycleManager>();
            holder._conveyer = cycle;
            *fields[i] = holder;
            holders.push_back(&holder);
        }
    }

    void BuildPosition(Platform::SceneObject& root, int i) {
        Platform::SceneObject& group = Make(("Position " + std::to_string(i + 1)).c_str(), &root);
        group.SetLocalPosition(PositionOf(i));
        // Offices on the right are turned by half a circle, so local +x points at the loops from
        // both sides and one template serves all positions.
        group.SetLocalEulerAngles(glm::vec3(0.0f, i % 2 == 0 ? 0.0f : 180.0f, 0.0f));
        // Spawn points are appended in position order, so the index of a spawn matches that of its
        // sign and marker.
        offices->_spawns.emplace_back(Make("Spawn", &group));
        Platform::SceneObject& sign = Make("Locked", &group);
        auto& text = Make("Text", &sign).AddComponent<Platform::Text>();
        // The {1} is a placeholder for the access level: the sign of office 3 in location 1 reads
        // "Level 5".
        text.text = "Level {1}";
        signs.push_back(&text);
        sign.AddComponent<Engine::OfficeLockedUI>()._levelText = text;
        // The name comes from the manager's own constant, so the marker and the manager cannot
        // disagree about it.
        markers.push_back(&Make(Engine::OfficesManager::kUpgradeMarkerName, &group));
    }

    // Local +x points at the loops: the branch leaves from 1.5 inside the loops' edge.
    static void BuildOffice(Platform::SceneObject& root, int kind) {
        (void)kind;
        auto& office = root.AddComponent<Engine::Office>();
        auto& branch =
            root.GetWorld().CreateObject("Branch", &root).AddComponent<Engine::OfficeBranchConveyor>();
        // At a left office, x = -8, the branch runs from world x -1.5 to -6.4 and so crosses the
        // loops' edge at -2.5. Which loops it meets depends on z: at 14 the small loop, ending at
        // 9, is out of reach and the medium one is the first to be crossed.
        branch._spline = Platform::Curve({{6.5f, 0.0f, 0.0f}, {3.5f, 0.0f, 0.0f}, {1.6f, 0.0f, 0.0f}}, false);
        branch._office = office;
        office._conveyer = branch;
        auto& truck = root.GetWorld().CreateObject("Truck", &root).AddComponent<Engine::Truck>();
        // The truck and the branch each refer back to the office that refers to them, so both
        // directions have to be set.
        truck._office = office;
        office._truck = truck;
    }
};

}  // namespace Velmora::Testing
