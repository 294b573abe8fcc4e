#include "economy/UpgradeLevels.h"

#include <algorithm>

#include "catalogs/LevelLimit.h"
#include "catalogs/LocationType.h"
#include "core/ILocationManager.h"
#include "core/StoredValuesOfCore.h"
#include "platform/Container.h"

namespace Velmora::Engine {

namespace {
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

int UpgradeLevels::Get(LocationUpgrade upgrade, int locationId) const {
    return Read(Key(upgrade, locationId == -1 ? CurrentLocationId() : locationId));
}

void UpgradeLevels::Set(LocationUpgrade upgrade, int value) {
    const int level = std::clamp(value, 1, kMaxLevel);
    Write(Key(upgrade, CurrentLocationId()), level);
    Changed(upgrade).Invoke(level);
}

int UpgradeLevels::Get(OfficeUpgrade upgrade, int officeTypeId) const {
    return Read(Key(upgrade, officeTypeId));
}

void UpgradeLevels::Set(OfficeUpgrade upgrade, int officeTypeId, int value) {
    const int level = std::clamp(value, 1, kMaxLevel);
    Write(Key(upgrade, officeTypeId), level);
    OnChangedOfficeLevel.Invoke(upgrade, officeTypeId, level);
}

int UpgradeLevels::Read(const std::string& key) const {
    return _storedValuesOfCore ? _storedValuesOfCore->GetIDInRange(key, {1, kMaxLevel, 1}) : 0;
}

void UpgradeLevels::Write(const std::string& key, int value) {
    if (_storedValuesOfCore) {
        _storedValuesOfCore->SetID<int>(key, value);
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
