#pragma once

#include <string>

#include "core/ILocationManager.h"
#include "platform/Component.h"
#include "platform/Ref.h"

namespace Velmora {
class LocationTypesManager;
}

namespace Velmora::Platform {
class Template;
}

namespace Velmora::Core {

class LocationInstaller;

// Loads a location: removes the previous instance, loads the template of the location's catalog
// entry, places an instance under this object, installs its bindings into the scene's container
// and reports OnLocationLoaded on the instance's first frame. The id of the location is saved
// ("SavedLocationId", id minus 1, straight in the settings store) once it has loaded and again when
// the manager goes.
class LocationManager : public Platform::Component, public ILocationManager {
public:
    static constexpr const char* SavedLocationKey = "SavedLocationId";

    void Inject(Platform::Container& container) override;

    Velmora::LocationType* LocationType() const override { return _locationType; }
    void Load(int locationId) override;
    void RestartLocation() override;
    void ReInjectInstaller() override;
    void SetContainer(Platform::Container& container) override;

    void LoadLocation(int locationId);

    int CurrentLocationId() const { return _currentLocationId; }
    bool IsLoading() const { return _pending; }
    Platform::Ref<LocationInstaller> CurrentInstaller() const { return _locationInstaller; }
    // A location instance is in the scene and has reported it is loaded (false while one loads).
    bool HasLoadedLocation() const { return _loaded && _locationInstaller; }

    void OnDestroy() override;

private:
    void OnTemplateLoaded(Platform::Template* locationTemplate, int locationId);
    void OnInstanceLoaded(int locationId);
    int ReadSavedLocationId() const;
    int SavedOrFirstLocationId() const;
    void SaveLocationId(int locationId) const;
    Platform::Container& RequireContainer() const;

    int _currentLocationId = 0;
    int _loadedLocationId = 0;
    bool _pending = false;  // a location's template or first frame is on its way
    Platform::Ref<LocationTypesManager> _locationTypesManager;
    Velmora::LocationType* _locationType = nullptr;
    Platform::Container* _container = nullptr;
    Platform::Ref<LocationInstaller> _locationInstaller;
    bool _loaded = false;
};

}  // namespace Velmora::Core
