/*
 * Reads and writes upgrade levels in the stored values, with a cache in front so that repeated
 * reads neither build a key string nor reach the store. Each level has two identities: a text key
 * for the store and a 64-bit slot for the cache. Every cache access first compares the store's
 * change number with the one last seen and empties the cache if they differ. Writes go to the
 * store and the cache together, and the setters then raise the matching event.
 */
#include "economy/UpgradeLevels.h"

#include <algorithm>

#include "catalogs/LevelLimit.h"
#include "catalogs/LocationType.h"
#include "core/ILocationManager.h"
#include "core/StoredValuesOfCore.h"
#include "platform/Container.h"

namespace Velmora::Engine {

namespace {
// These names are part of the stored keys, so changing one would leave levels saved under the old
// name unread.
const char* NameOf(LocationUpgrade upgrade) {
    switch (upgrade) {
        case LocationUpgrade::BeltSpeed:
            return "BeltSpeedLevel";
        case LocationUpgrade::UpgradeCost:
            return "UpgradeCostLevel";
        case LocationUpgrade::GoldenPackage:
            return "GoldenPackageLevel";
        case LocationUpgrade::OfflineEarnings:
            return "OfflineEarningsLevel";
    }
    return "";
}

const char* NameOf(OfficeUpgrade upgrade) {
    switch (upgrade) {
        case OfficeUpgrade::MaxStock:
            return "MaxStockLevel;";
        case OfficeUpgrade::TruckCapacity:
            return "TruckCapacityLevel;";
        case OfficeUpgrade::TruckSpeed:
            return "TruckSpeedLevel;";
    }
    return "";
}
}  // namespace

void UpgradeLevels::Inject(Platform::Container& container) {
    _storedValuesOfCore = container.TryResolve<Core::StoredValuesOfCore>();
    _locationManager = container.TryResolve<Core::ILocationManager>();
}

// Belt speed at location 2 is stored under "2BeltSpeedLevel", while the office overload puts the
// id last, as in "MaxStockLevel;2".
std::string UpgradeLevels::Key(LocationUpgrade upgrade, int locationId) {
    return std::to_string(locationId) + NameOf(upgrade);
}

std::string UpgradeLevels::Key(OfficeUpgrade upgrade, int officeTypeId) {
    return NameOf(upgrade) + std::to_string(officeTypeId);
}

int UpgradeLevels::CurrentLocationId() const {
    const Core::ILocationManager* locations = _locationManager.Get();
    const LocationType* location = locations != nullptr ? locations->LocationType() : nullptr;
    return location != nullptr ? location->ID() : 0;
}

// The upgrade fills the upper 32 bits and the id the lower ones. Casting the id to unsigned 32
// bits first keeps a negative id from spreading its sign into the upgrade half.
std::uint64_t UpgradeLevels::Slot(LocationUpgrade upgrade, int id) {
    return (static_cast<std::uint64_t>(upgrade) << 32) | static_cast<std::uint32_t>(id);
}

std::uint64_t UpgradeLevels::Slot(OfficeUpgrade upgrade, int id) {
    // Office upgrades are numbered after the location ones: OfflineEarnings is 3, so MaxStock gets
    // 4 and TruckSpeed 6. A location upgrade added after OfflineEarnings must be used here
    // instead, or its slots would collide with those of MaxStock.
    constexpr std::uint64_t kOfficeSlots = static_cast<std::uint64_t>(LocationUpgrade::OfflineEarnings) + 1;
    return ((kOfficeSlots + static_cast<std::uint64_t>(upgrade)) << 32) | static_cast<std::uint32_t>(id);
}

int UpgradeLevels::Get(LocationUpgrade upgrade, int locationId) const {
    // -1 is resolved before the slot is built, so the cache never holds a "current location" entry
    // that would outlive a change of location.
    const int id = locationId == -1 ? CurrentLocationId() : locationId;
    // The key is passed as a lambda so that its string is built only on a cache miss.
    return ReadCached(Slot(upgrade, id), [&] { return Key(upgrade, id); });
}

void UpgradeLevels::Set(LocationUpgrade upgrade, int value) {
    // The event carries this clamped level, not the requested value: a request for 0 stores and
    // announces 1. It is raised even when the level did not change.
    const int level = std::clamp(value, 1, kMaxLevel);
    const int id = CurrentLocationId();
    Write(Slot(upgrade, id), Key(upgrade, id), level);
    Changed(upgrade).Invoke(level);
}

int UpgradeLevels::Get(OfficeUpgrade upgrade, int officeTypeId) const {
    return ReadCached(Slot(upgrade, officeTypeId), [&] { return Key(upgrade, officeTypeId); });
}

void UpgradeLevels::Set(OfficeUpgrade upgrade, int officeTypeId, int value) {
    const int level = std::clamp(value, 1, kMaxLevel);
    Write(Slot(upgrade, officeTypeId), Key(upgrade, officeTypeId), level);
    OnChangedOfficeLevel.Invoke(upgrade, officeTypeId, level);
}

// The first read goes to the stored values (which repair a bad level once); later reads come
// from the cache until a value is written anywhere else.
void UpgradeLevels::DropIfStale() const {
    // The change number does not tell which value changed, so the whole cache goes.
    if (const std::uint64_t changes = _storedValuesOfCore->Changes(); changes != _levelsChanges) {
        _levels.clear();
        _levelsChanges = changes;
    }
}

template <class StoredKey>
int UpgradeLevels::ReadCached(std::uint64_t slot, const StoredKey& storedKey) const {
    if (!_storedValuesOfCore) {
        return 0;
    }
    DropIfStale();
    if (const auto cached = _levels.find(slot); cached != _levels.end()) {
        return cached->second;
    }
    const int level = _storedValuesOfCore->GetIDInRange(storedKey(), {1, kMaxLevel, 1});
    // Run before the insertion, because a moved change number would otherwise make the next read
    // throw the new entry away.
    DropIfStale();  // a repaired level was written back
    _levels.emplace(slot, level);
    return level;
}

void UpgradeLevels::Write(std::uint64_t slot, const std::string& key, int value) {
    if (_storedValuesOfCore) {
        // Entries made stale by an earlier outside change must go before the write, since adopting
        // the new change number below would make them pass as current.
        DropIfStale();
        _storedValuesOfCore->SetID<int>(key, value);
        _levelsChanges = _storedValuesOfCore->Changes();
        _levels.insert_or_assign(slot, value);
    }
}

Platform::Event<int>& UpgradeLevels::Changed(LocationUpgrade upgrade) {
    switch (upgrade) {
        case LocationUpgrade::BeltSpeed:
            return OnChangedBeltSpeedLevel;
        case LocationUpgrade::UpgradeCost:
            return OnChangedUpgradeCostLevel;
        case LocationUpgrade::GoldenPackage:
            return OnChangedGoldenPackageLevel;
        case LocationUpgrade::OfflineEarnings:
            break;
    }
    return OnChangedOfflineEarningsLevel;
}

}  // namespace Velmora::Engine
