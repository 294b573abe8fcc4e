#pragma once

namespace Velmora::Platform {
class Container;
}

namespace Velmora::Core {

// A view that adds bindings of its own and re-injects its parts.
class IInstallerUI {
public:
    virtual ~IInstallerUI() = default;

    // Adds the view's own bindings; called once, when the view is registered.
    virtual void InstallBindings(Platform::Container& container) = 0;
    virtual void ReInjectInstaller(Platform::Container& container) = 0;
};

}  // namespace Velmora::Core
