#pragma once

#include "platform/Event.h"

namespace Velmora::Core {

// Asks the plugins installer to inject its device adapters again.
class IPluginsManager {
public:
    virtual ~IPluginsManager() = default;

    virtual void ReInjectInstaller() = 0;

    Platform::Event<> OnReInjectInstaller;
};

}  // namespace Velmora::Core
