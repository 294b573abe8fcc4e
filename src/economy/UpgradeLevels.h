#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Ref.h"

namespace Velmora::Core {
class ILocationManager;
class StoredValuesOfCore;
}  // namespace Velmora::Core

namespace Velmora::Engine {

// The four upgrades of a whole location.
enum class LocationUpgrade : std::int32_t { BeltSpeed, UpgradeCost, GoldenPackage, OfflineEarnings };
// The three upgrades of an office, kept per office kind.
enum class OfficeUpgrade : std::int32_t { MaxStock, TruckCapacity, TruckSpeed };

// The stored upgrade levels: per location (key: location id followed by the level's name) and per
// office kind (key: the level's name with ";" followed by the office kind id). Both are IDs of the
// stored values, so a level never bought reads 1. A stored level outside 1..kMaxLevel is repaired
// to the nearest bound and logged once. The offices, the conveyor, the parcel creator, the wallet
// and the shops all read and raise the levels here, many times a frame: a level read once is kept
// by upgrade and id until the stored values change otherwise than through Set.
class UpgradeLevels : public Platform::Component {
public:
    Platform::Event<int> OnChangedBeltSpeedLevel;
    Platform::Event<int> OnChangedUpgradeCostLevel;
    Platform::Event<int> OnChangedGoldenPackageLevel;
    Platform::Event<int> OnChangedOfflineEarningsLevel;
    // (upgrade, office kind id, new level)
    Platform::Event<OfficeUpgrade, int, int> OnChangedOfficeLevel;

    static std::string Key(LocationUpgrade upgrade, int locationId);
    static std::string Key(OfficeUpgrade upgrade, int officeTypeId);

    // -1 is the current location; 0 when there is no store.
    int Get(LocationUpgrade upgrade, int locationId) const;
    // Stores the current location's level (within 1..kMaxLevel) and announces it.
    void Set(LocationUpgrade upgrade, int value);
    int Get(OfficeUpgrade upgrade, int officeTypeId) const;
    void Set(OfficeUpgrade upgrade, int officeTypeId, int value);

    void Inject(Platform::Container& container) override;

private:
    int CurrentLocationId() const;
    // The cache's key of a level: its upgrade (location ones first, then office ones) and id.
    static std::uint64_t Slot(LocationUpgrade upgrade, int id);
    static std::uint64_t Slot(OfficeUpgrade upgrade, int id);
    void DropIfStale() const;
    template <class StoredKey>
    int ReadCached(std::uint64_t slot, const StoredKey& storedKey) const;
    void Write(std::uint64_t slot, const std::string& key, int value);
    Platform::Event<int>& Changed(LocationUpgrade upgrade);

    Platform::Ref<Core::StoredValuesOfCore> _storedValuesOfCore;
    Platform::Ref<Core::ILocationManager> _locationManager;
    mutable std::unordered_map<std::uint64_t, int> _levels;
    mutable std::uint64_t _levelsChanges = 0;
};

}  // namespace Velmora::Engine
