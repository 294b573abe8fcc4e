#pragma once

#include "platform/Event.h"

namespace Velmora::Platform {
class Container;
}

namespace Velmora::Core {

// Chooses the interface variant for the device, loads it and refreshes it.
class IInterfaceManager {
public:
    virtual ~IInterfaceManager() = default;

    virtual void Load() = 0;
    virtual void ReloadInterface() = 0;
    virtual void ReInjectInstaller() = 0;
    virtual void SetContainer(Platform::Container& container) = 0;
    virtual void UpdateUI() = 0;

    Platform::Event<> OnInterfaceLoaded;
};

}  // namespace Velmora::Core
