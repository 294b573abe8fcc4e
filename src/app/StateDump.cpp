/*
 * Turns the running game's state into one JSON object and can write it to a file. DumpState looks
 * up the components it needs in the world and lets a helper build each larger section. The
 * top-level keys are present even when a component is missing, with a zero, an empty list or an
 * empty object in its place, so a reader need not test for them. The ordered JSON type keeps keys
 * in the order of insertion, which makes two dumps easy to compare.
 */
#include "app/StateDump.h"

#include <fstream>
#include <stdexcept>

#include "catalogs/LocationType.h"
#include "catalogs/OfficeType.h"
#include "core/ILevelController.h"
#include "core/ILevelManager.h"
#include "core/ILocationManager.h"
#include "core/LocationManager.h"
#include "core/StoredValuesOfCore.h"
#include "economy/BusinessOwner.h"
#include "economy/OfflineRoutinesStarter.h"
#include "offices/Office.h"
#include "offices/Truck.h"
#include "platform/SettingsStore.h"
#include "platform/World.h"
#include "tutorial/TutorialState.h"
#include "ui/InterfaceControllerTollbrook.h"

namespace Velmora::App {

namespace {

// The switch has no default, so a compiler can warn when a new state is added without a name here.
// The last return covers a value outside the enumeration.
const char* TruckStateName(Engine::TruckState state) {
    switch (state) {
        case Engine::TruckState::Passive:
            return "Passive";
        case Engine::TruckState::Loading:
            return "Loading";
        case Engine::TruckState::TravellingForward:
            return "TravellingForward";
        case Engine::TruckState::TravellingBack:
            return "TravellingBack";
    }
    return "Unknown";
}

// Gold is the only kind told apart; every other value is written as Default. Starting from an
// explicit array makes an empty stock appear as [] and not as null.
nlohmann::ordered_json PriceTypes(const std::vector<Engine::PostSubjectPriceType>& items) {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const auto item : items) {
        list.push_back(item == Engine::PostSubjectPriceType::Gold ? "Gold" : "Default");
    }
    return list;
}

// The keys in the dump are the very keys of the store, so a value found here can be looked up in
// the save under the same name.
nlohmann::ordered_json UpgradeLevels(Core::StoredValuesOfCore& store, const LocationType& location) {
    nlohmann::ordered_json levels;
    const std::string id = std::to_string(location.ID());
    for (const char* key :
         {"BeltSpeedLevel", "UpgradeCostLevel", "GoldenPackageLevel", "OfflineEarningsLevel"}) {
        // Location keys begin with the number: for location 3 the first is 3BeltSpeedLevel.
        levels[id + key] = store.GetID<int>(id + key);
    }
    for (const OfficeType* office : location.OfficeTypes()) {
        const std::string kind = std::to_string(office->ID());
        // Office keys end with the number instead, after a semicolon: office kind 7 gives
        // MaxStockLevel;7.
        for (const char* key : {"MaxStockLevel;", "TruckCapacityLevel;", "TruckSpeedLevel;"}) {
            levels[key + kind] = store.GetID<int>(key + kind);
        }
        // The office's own level comes from the office type and not from a read of the store here,
        // but is listed under the key the type names for it.
        levels[office->KeyLevel()] = office->Level();
    }
    return levels;
}

// Sorted by the number within the location, so the list does not depend on the order in which the
// world returns the offices.
nlohmann::ordered_json Offices(Platform::World& world) {
    std::vector<Engine::Office*> offices = world.FindComponents<Engine::Office>();
    std::sort(offices.begin(), offices.end(), [](const Engine::Office* a, const Engine::Office* b) {
        return a->IdInLocation() < b->IdInLocation();
    });
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const Engine::Office* office : offices) {
        nlohmann::ordered_json entry;
        entry["idInLocation"] = office->IdInLocation();
        entry["officeType"] = office->OfficeType() != nullptr ? office->OfficeType()->ID() : 0;
        entry["stock"] = PriceTypes(office->Items());
        entry["maxStock"] = office->MaxStockOccupancy();
        // The truck is searched for among the office's child objects. An office without one has no
        // truck key at all, unlike the office type, which falls back to 0.
        if (const auto* truck = office->Owner().GetComponentInChildren<Engine::Truck>()) {
            entry["truck"] = {{"state", TruckStateName(truck->State())},
                              {"load", PriceTypes(truck->Items())},
                              {"capacity", truck->MaxCapacity()}};
        }
        list.push_back(entry);
    }
    return list;
}

// Three independent sources: the saved moment is the raw text from the settings, the time away
// comes from the starter, and the coins from the interface controller. Each has its own fallback,
// so one can be filled while the others are empty.
nlohmann::ordered_json Offline(Platform::World& world) {
    nlohmann::ordered_json offline;
    const auto* settings = world.Settings();
    offline["savedMoment"] = settings != nullptr ? settings->GetString("TimeOfflineTime") : std::string();
    const auto* starter = world.FindComponent<Engine::OfflineRoutinesStarter>();
    offline["secondsAway"] = starter != nullptr ? starter->SecondsAwayAtStart() : 0.0f;
    const auto* controller = world.FindComponent<Engine::InterfaceControllerTollbrook>();
    offline["coinsOffered"] = controller != nullptr ? controller->OfferedOfflineCoins() : 0;
    return offline;
}

nlohmann::ordered_json PendingCollections(Platform::World& world) {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    if (const auto* controller = world.FindComponent<Engine::InterfaceControllerTollbrook>()) {
        for (const auto& pending : controller->PendingAmounts()) {
            list.push_back({{"window", pending.window}, {"coins", pending.coins}});
        }
    }
    return list;
}

// Accepts a null store and then reports every step as NotComplete, so the list of steps is always
// whole.
nlohmann::ordered_json Tutorial(Core::StoredValuesOfCore* store) {
    nlohmann::ordered_json steps = nlohmann::ordered_json::object();
    for (const char* key : Engine::TutorialKeys::kAll) {
        steps[key] = Engine::ToString(store != nullptr ? Engine::ReadTutorialState(*store, key)
                                                       : Engine::TutorialState::NotComplete);
    }
    return steps;
}

}  // namespace

nlohmann::ordered_json DumpState(Platform::World& world) {
    nlohmann::ordered_json state;
    const auto* manager = world.FindComponent<Core::LocationManager>();
    // Until then every other key holds its zero.
    state["loaded"] = manager != nullptr && manager->HasLoadedLocation();
    auto* locations = world.FindComponent<Core::ILocationManager>();
    const LocationType* location = locations != nullptr ? locations->LocationType() : nullptr;
    state["location"] = location != nullptr ? location->ID() : 0;
    auto* levels = world.FindComponent<Core::ILevelManager>();
    state["level"] = levels != nullptr ? levels->CurrentLevel() : 0;
    auto* progress = world.FindComponent<Core::ILevelController>();
    state["progress"] = progress != nullptr ? progress->Progress() : 0.0f;
    auto* owner = world.FindComponent<Engine::BusinessOwner>();
    state["coins"] = owner != nullptr ? owner->Coins() : 0;
    auto* store = world.FindComponent<Core::StoredValuesOfCore>();
    // Needs both the store to read from and the location whose number and office kinds form the
    // keys; with either missing the section is an empty object.
    state["upgradeLevels"] = store != nullptr && location != nullptr ? UpgradeLevels(*store, *location)
                                                                     : nlohmann::ordered_json::object();
    state["offices"] = Offices(world);
    state["offline"] = Offline(world);
    state["pendingCollections"] = PendingCollections(world);
    state["tutorial"] = Tutorial(store);
    return state;
}

void WriteStateDump(Platform::World& world, const std::filesystem::path& path) {
    std::ofstream out(path);
    out << DumpState(world).dump(2) << '\n';
    // One test after writing covers two cases: a file that could not be opened leaves the stream
    // failed, the output to it does nothing, and the failure is still set here.
    if (!out) {
        throw std::runtime_error("cannot write the state dump to " + path.string());
    }
}

}  // namespace Velmora::App
