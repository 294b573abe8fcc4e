#pragma once

#include "platform/Event.h"

namespace Velmora::Core {

// The installer on the root of an interface instance.
class IInterfaceInstaller {
public:
    virtual ~IInterfaceInstaller() = default;

    virtual void InstallBindings() = 0;
    virtual void ReInject() = 0;
    virtual void Destroy() = 0;

    Platform::Event<> OnLoaded;
};

}  // namespace Velmora::Core
