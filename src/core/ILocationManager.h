#pragma once

#include "platform/Event.h"

namespace Velmora {
class LocationType;
}

namespace Velmora::Platform {
class Container;
}

namespace Velmora::Core {

// Loads the playable map of a location and remembers which one was played last.
class ILocationManager {
public:
    virtual ~ILocationManager() = default;

    // The catalog entry of the location last requested; nothing before the first load.
    virtual Velmora::LocationType* LocationType() const = 0;
    // -1 loads the saved location.
    virtual void Load(int locationId) = 0;
    virtual void RestartLocation() = 0;
    virtual void ReInjectInstaller() = 0;
    virtual void SetContainer(Platform::Container& container) = 0;

    Platform::Event<int> OnLocationLoaded;
    // Raised with the id of the location about to be removed for another, while it still stands.
    Platform::Event<int> OnLocationUnloading;
};

}  // namespace Velmora::Core
