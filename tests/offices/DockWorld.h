/*
 * Builds a complete small dock for tests: stored values and economy services on one object, an
 * office with its truck, gate, forklift and barrier on others. The constructor creates the
 * services first, wires the scene while construction is held open, then hands the services to the
 * office and subscribes to its events. Tests put parcels into the stock, run frames until a
 * condition holds and read the payments and truck states gathered on the way.
 */
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "catalogs/LocationType.h"
#include "catalogs/OfficeType.h"
#include "catalogs/PostSubjectType.h"
#include "core/ILocationManager.h"
#include "core/StoredValuesOfCore.h"
#include "core/VibrationManager.h"
#include "economy/BalanceManager.h"
#include "economy/UpgradeLevels.h"
#include "economy/Upgrades.h"
#include "offices/Barrier.h"
#include "offices/BarrierController.h"
#include "offices/DestinationTruck.h"
#include "offices/Forklift.h"
#include "offices/GateController.h"
#include "offices/Office.h"
#include "offices/Truck.h"
#include "platform/Collider.h"
#include "platform/Container.h"
#include "platform/SettingsStore.h"
#include "support/CoreStubs.h"
#include "support/TestWorld.h"

namespace Velmora::Testing {

// The truck object is put on this layer and the destination's mask is made from it, so the two
// cannot drift apart.
constexpr int kTruckLayer = 12;

// One office of location 1 (position 1, office level 1: a parcel pays 1 coin) with its dock: a
// truck on a road along +z whose destination trigger lies `destination` units ahead, a forklift, a
// gate and a barrier. Parcels are put into the stock directly.
class DockWorld : public TestWorld {
protected:
    // The values a test may vary; a derived fixture passes its own Layout to the explicit
    // constructor. Durations are in seconds and the speed in units a second, so the truck covers
    // the default 6 units in about 1.5 s.
    struct Layout {
        float gateDuration = 0.0f;
        float forkliftDuration = 1.0f;
        float truckSpeed = 4.0f;
        float destination = 6.0f;
    };

    DockWorld() : DockWorld(Layout{}) {}

    explicit DockWorld(const Layout& layout) : settings(Platform::SettingsStore::InMemory()) {
        // Attached before any component is added, so that components find the settings in the
        // world from the start.
        world->AttachSettings(settings.get());
        postSubjectType =
            std::make_shared<Velmora::PostSubjectType>(PostSubjectTypeData{{1, "Letters", ""}, ""});
        officeType = std::make_shared<Velmora::OfficeType>(
            OfficeTypeData{{1, "Letters", ""}, OfficeSide::Left, 1}, postSubjectType, *settings);
        officeType->Upgrade();
        location = std::make_unique<Velmora::LocationType>(
            LocationTypeData{{1, "Tollbrook", ""}, "", 1, {1}},
            std::vector<std::shared_ptr<Velmora::OfficeType>>{officeType});

        Platform::SceneObject& core = Make("Core");
        stored = &core.AddComponent<Core::StoredValuesOfCore>(*settings);
        vibration = &core.AddComponent<VibrationManager>();
        // A container of its own that serves only the vibration manager and ends with the
        // constructor. The member container is filled further down and stays available to the
        // tests.
        Platform::Container services;
        services.BindSingle<Core::StoredValuesOfCore>(stored);
        services.Inject(*vibration);
        balance = &core.AddComponent<Engine::BalanceManager>();
        locations = &core.AddComponent<StubLocationManager>();
        // The stub receives a plain pointer; the fixture's unique_ptr stays the owner.
        locations->location = location.get();
        levels = &core.AddComponent<Engine::UpgradeLevels>();
        upgrades = &core.AddComponent<Engine::Upgrades>();
        container.BindSingle<Core::StoredValuesOfCore>(stored);
        container.BindSingle<Core::ILocationManager>(locations);
        container.BindSingle<Engine::BalanceManager>(balance);
        container.BindSingle<Engine::UpgradeLevels>(levels);
        // Injected only after all the bindings above are in place, UpgradeLevels among them.
        container.Inject(*levels);
        container.Inject(*upgrades);

        // Construction stays open until the whole dock is wired. The office and the truck point at
        // each other, and the forklift needs office, truck and gate, so no order of creation could
        // give each component its references before Awake.
        world->BeginConstruction();
        Platform::SceneObject& officeObject = Make("Office");
        office = &officeObject.AddComponent<Engine::Office>();
        // The truck, its destination and the barrier are children of this anchor, so the
        // destination's local z is the distance ahead of the truck's starting point.
        Platform::SceneObject& anchor = Make("Truck anchor", &officeObject);
        Platform::SceneObject& truckObject = Make("Truck", &anchor);
        truckObject.SetLayer(kTruckLayer);
        truckObject.AddComponent<Platform::KinematicBody>();
        truckObject.AddComponent<Platform::BoxCollider>().size = glm::vec3(1.0f, 1.0f, 2.0f);
        truck = &truckObject.AddComponent<Engine::Truck>();
        truck->_office = office;
        truck->_speed = layout.truckSpeed;
        office->_truck = truck;

        Platform::SceneObject& destinationObject = Make("Destination", &anchor);
        destinationObject.SetLocalPosition(glm::vec3(0.0f, 0.0f, layout.destination));
        auto& trigger = destinationObject.AddComponent<Platform::BoxCollider>();
        trigger.isTrigger = true;
        // 1 << 12 sets just the truck's layer bit, so the mask names no other layer.
        destinationObject.AddComponent<Engine::DestinationTruck>()._layerMask = 1u << kTruckLayer;

        Platform::SceneObject& gateObject = Make("Gate", &officeObject);
        gate = &gateObject.AddComponent<Engine::GateController>();
        gate->_truck = truck;
        gate->_toPositionForOpen = glm::vec3(0.0f, 2.0f, 0.0f);
        gate->_duration = layout.gateDuration;

        forklift = &Make("Forklift", &officeObject).AddComponent<Engine::Forklift>();
        forklift->_office = office;
        forklift->_truck = truck;
        forklift->_gateController = gate;
        forklift->_duration = layout.forkliftDuration;

        Platform::SceneObject& barrierObject = Make("Barrier", &anchor);
        // The barrier starts at its closed angle. _minAngle is that closed angle although it is
        // the larger number; opening turns down from 359 to 280.
        barrierObject.SetLocalEulerAngles(glm::vec3(359.0f, 0.0f, 0.0f));
        barrier = &barrierObject.AddComponent<Engine::Barrier>();
        barrier->_minAngle = 359.0f;
        barrier->_maxAngle = 280.0f;
        barrier->_speed = 160.0f;
        auto& barrierController =
            Make("Barrier controller", &anchor).AddComponent<Engine::BarrierController>();
        barrierController._barrier = barrier;
        barrierController._truck = truck;
        world->EndConstruction();

        // The office receives its type and services only after EndConstruction, so its Awake
        // cannot count on them.
        office->SetOfficeType(officeType.get());
        office->SetUpgradeLevels(levels);
        office->SetUpgrades(upgrades);
        office->SetVibrationManager(Platform::Ref<Core::IVibrationManager>(vibration));
        office->SetBalanceManager(balance);
        office->SetLocationManager(Platform::Ref<Core::ILocationManager>(locations));
        office->SetIdInLocation(1);
        // Subscribed last, so both lists hold only what happens once the dock is complete.
        office->OnGetProfit.Subscribe(this, [this](Money coins) { payments.push_back(coins); });
        truck->OnChangedState.Subscribe(this, [this](Engine::TruckState state) { states.push_back(state); });
    }

    // The world belongs to the base class and would outlive this class's members. Destroying it
    // here ends the components first, while the settings, office type and location they point at
    // still exist.
    ~DockWorld() override { world.reset(); }

    // Adds the parcels one by one in the same frame; a count of zero adds none.
    void Stock(int parcels, Engine::PostSubjectPriceType type = Engine::PostSubjectPriceType::Default) {
        for (int i = 0; i < parcels; ++i) {
            office->AddItem(type);
        }
    }
    // Writes the level straight into the stored values under the key UpgradeLevels uses for this
    // office type, so no purchase is needed.
    void SetLevel(Engine::OfficeUpgrade upgrade, int level) {
        stored->SetID<int>(Engine::UpgradeLevels::Key(upgrade, officeType->ID()), level);
    }
    // Tests the condition before each frame, so none runs if it already holds. A timeout is not
    // reported: the caller has to check the condition afterwards. The limit is in world time, so
    // the default 60 s is about 3600 frames.
    void RunUntil(const std::function<bool()>& done, double maxSeconds = 60.0) {
        const double end = world->Time().Time() + maxSeconds;
        while (!done() && world->Time().Time() < end) {
            Frames(1);
        }
    }

    // Declared before the office type, which is built on it: members are destroyed in reverse
    // order, so the settings go last.
    std::unique_ptr<Platform::SettingsStore> settings;
    std::shared_ptr<Velmora::PostSubjectType> postSubjectType;
    std::shared_ptr<Velmora::OfficeType> officeType;
    std::unique_ptr<Velmora::LocationType> location;
    Platform::Container container;
    // This pointer and the other raw ones below refer to components that the world owns, so they
    // are valid only until the world is reset.
    Core::StoredValuesOfCore* stored = nullptr;
    VibrationManager* vibration = nullptr;
    Engine::BalanceManager* balance = nullptr;
    Engine::UpgradeLevels* levels = nullptr;
    Engine::Upgrades* upgrades = nullptr;
    StubLocationManager* locations = nullptr;
    Engine::Office* office = nullptr;
    Engine::Truck* truck = nullptr;
    Engine::GateController* gate = nullptr;
    Engine::Forklift* forklift = nullptr;
    Engine::Barrier* barrier = nullptr;
    // One entry for each profit event, in the order the office raised them.
    std::vector<Money> payments;
    std::vector<Engine::TruckState> states;
};

}  // namespace Velmora::Testing
