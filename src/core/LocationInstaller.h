#pragma once

#include "core/ILocationInstaller.h"
#include "core/InstallerBase.h"
#include "platform/Ref.h"

namespace Velmora::Platform {
class Camera;
}

namespace Velmora::Core {

// The installer on the root of a location template. A game's location installer derives from it,
// overrides InstallBindings and ReInject and calls the base versions first.
class LocationInstaller : public InstallerBase<LocationInstaller>, public ILocationInstaller {
public:
    // Authored configuration (template): the location's camera.
    Platform::Ref<Platform::Camera> _camera;

    void InstallBindings() override;
    void ReInject() override;
    // Removes the location instance at once, with everything below it.
    void Destroy() override;

    // The instance's first frame.
    void Start() override;
};

}  // namespace Velmora::Core
