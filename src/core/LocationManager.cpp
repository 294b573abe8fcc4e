/*
 * Swaps one location instance for another in stages that may span frames. Load settles the id,
 * LoadLocation removes the old instance and requests the template, OnTemplateLoaded places and
 * installs it, and OnInstanceLoaded finishes once the installer signals its first frame. _pending
 * covers the span from the request to that signal and turns further Load calls away. The container
 * must be set before a template arrives, and the catalog must be injected before Load.
 */
#include "core/LocationManager.h"

#include <limits>
#include <stdexcept>

#include <spdlog/spdlog.h>

#include "catalogs/LocationType.h"
#include "catalogs/LocationTypesManager.h"
#include "core/LocationInstaller.h"
#include "core/StoredRange.h"
#include "platform/Container.h"
#include "platform/Resources.h"
#include "platform/SettingsStore.h"
#include "platform/World.h"

namespace Velmora::Core {

void LocationManager::Inject(Platform::Container& container) {
    _locationTypesManager = container.Resolve<LocationTypesManager>();
}

void LocationManager::SetContainer(Platform::Container& container) {
    _container = &container;
}

void LocationManager::Load(int locationId) {
    // Two locations at once would both write the one balance and its keys: the first one wins.
    if (_pending) {
        spdlog::warn("location {} was requested while location {} is still loading; the request is ignored",
                     locationId, _currentLocationId);
        return;
    }
    // -1 asks for the saved location.
    if (locationId == -1) {
        locationId = SavedOrFirstLocationId();
    }
    _currentLocationId = locationId;
    LoadLocation(locationId);
}

void LocationManager::RestartLocation() {
    Load(_currentLocationId);
}

void LocationManager::ReInjectInstaller() {
    if (_locationInstaller) {
        _locationInstaller->ReInject();
    }
}

void LocationManager::LoadLocation(int locationId) {
    // Cleared first so HasLoadedLocation is false during the unloading event and the wait.
    _loaded = false;
    if (_locationInstaller) {
        // Sent before Destroy, while the old instance still exists; it carries _loadedLocationId
        // because _currentLocationId already holds the new id.
        OnLocationUnloading.Invoke(_loadedLocationId);
        _locationInstaller->Destroy();
        _locationInstaller = nullptr;
    }
    _locationType = _locationTypesManager->GetById(locationId);
    if (_locationType == nullptr) {
        throw std::invalid_argument("location " + std::to_string(locationId) +
                                    " is not in the location catalog");
    }
    // Set after the catalog check, so an unknown id throws without blocking later requests, and
    // before the template request, whose callback may clear it.
    _pending = true;
    _locationType->InstallerTemplate(
        [this, locationId](Platform::Template* locationTemplate) {
            OnTemplateLoaded(locationTemplate, locationId);
        },
        *this);
}

void LocationManager::OnTemplateLoaded(Platform::Template* locationTemplate, int locationId) {
    if (locationTemplate == nullptr) {
        // Without this, a missing template would make Load ignore later requests.
        _pending = false;
        throw std::runtime_error("location " + std::to_string(locationId) + ": no template named '" +
                                 _locationType->TemplateName() + "'");
    }
    Platform::SceneObject& instance = GetWorld().GetResources().Instantiate(*locationTemplate, &Owner());
    LocationInstaller& installer = LocationInstaller::InstallFromInstance(instance, RequireContainer());
    _locationInstaller = &installer;
    // The installer raises OnLoaded from Start and skips it without subscribers, so subscribing
    // here, ahead of the first frame, is what lets the load finish.
    installer.OnLoaded.Subscribe(
        this, [this, locationId] { OnInstanceLoaded(locationId); }, Token());
}

void LocationManager::OnInstanceLoaded(int locationId) {
    // Cleared before listeners run, so one of them may request another location from inside
    // OnLocationLoaded.
    _pending = false;
    _loadedLocationId = locationId;
    // Saved as soon as the location is there, so a crash does not forget a change of location.
    SaveLocationId(locationId);
    _loaded = true;
    spdlog::info("location {} loaded", locationId);
    OnLocationLoaded.Invoke(locationId);
}

void LocationManager::OnDestroy() {
    // 0 means no location was requested; writing it would store -1 over the saved value.
    if (_currentLocationId != 0) {
        SaveLocationId(_currentLocationId);
    }
}

// The store holds the id minus 1, so a saved 2 means location 3. The upper limit test keeps saved
// + 1 from overflowing, and the fallback uses the first entry's own id, which need not be 1.
int LocationManager::SavedOrFirstLocationId() const {
    const int saved = ReadSavedLocationId();
    // A saved id the catalog does not know (an older catalog, a damaged value) must not stop every
    // later start: play the first location and keep the rest of the save.
    if (saved < 0 || saved >= std::numeric_limits<int>::max() ||
        _locationTypesManager->GetById(saved + 1) == nullptr) {
        const Velmora::LocationType* first = _locationTypesManager->GetByIndex(0);
        if (first == nullptr) {
            throw std::invalid_argument("the location catalog is empty");
        }
        spdlog::warn("the saved location ({} = {}) is not in the location catalog; starting in location {}",
                     SavedLocationKey, saved, first->ID());
        return first->ID();
    }
    return saved + 1;
}

int LocationManager::ReadSavedLocationId() const {
    Platform::SettingsStore* settings = GetWorld().Settings();
    // A missing store throws here, whereas SaveLocationId quietly skips the write.
    if (settings == nullptr) {
        throw std::logic_error(
            "LocationManager: the world has no settings store to read the saved location from");
    }
    return StoredRead::Int(*settings, SavedLocationKey, {0, StoredLimits::kMaxId - 1, 0});
}

void LocationManager::SaveLocationId(int locationId) const {
    if (Platform::SettingsStore* settings = GetWorld().Settings()) {
        settings->SetInt(SavedLocationKey, locationId - 1);
    }
}

Platform::Container& LocationManager::RequireContainer() const {
    if (_container == nullptr) {
        throw std::logic_error("LocationManager: a location was loaded before the container was set");
    }
    return *_container;
}

}  // namespace Velmora::Core
