#include "core/LocationInstaller.h"

#include "core/ContainerBindingExt.h"
#include "platform/Camera.h"
#include "platform/World.h"

namespace Velmora::Core {

void LocationInstaller::InstallBindings() {
    // Cached: the camera of a previous location is replaced.
    ContainerBindingExt::BindAsCachedFromInstance<Platform::Camera>(GetContainer(), _camera.Get());
}

void LocationInstaller::ReInject() {}

void LocationInstaller::Destroy() {
    GetWorld().DestroyImmediate(Owner());
}

void LocationInstaller::Start() {
    if (OnLoaded.HasSubscribers()) {
        OnLoaded.Invoke();
    }
}

}  // namespace Velmora::Core
