#pragma once

#include <stdexcept>

namespace Velmora::Platform {
class Container;
}

namespace Velmora::Core {

// Something with a binding step: it adds its bindings to the container it installs into.
class Installer {
public:
    virtual ~Installer() = default;

    virtual void InstallBindings() = 0;

    void SetContainer(Platform::Container& container) { _container = &container; }
    bool HasContainer() const { return _container != nullptr; }
    Platform::Container& GetContainer() const {
        if (_container == nullptr) {
            throw std::logic_error("installer used before it was given a container");
        }
        return *_container;
    }

private:
    // The container belongs to the scene's context, which outlives every installer of the scene.
    Platform::Container* _container = nullptr;
};

}  // namespace Velmora::Core
