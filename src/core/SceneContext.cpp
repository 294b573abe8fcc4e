/*
 * Runs the scene's installers against one shared container, then uses that container to inject the
 * components below the context. Awake must come before Start, because injection draws on the
 * bindings the installers make there.
 */
#include "core/SceneContext.h"

#include <algorithm>

#include "platform/SceneObject.h"

namespace Velmora::Core {

void SceneContext::Awake() {
    for (const Platform::Ref<MonoInstaller>& installer : _monoInstallers) {
        installer->SetContainer(_container);
        installer->InstallBindings();
    }
    for (const std::shared_ptr<Installer>& installer : _assetInstallers) {
        installer->SetContainer(_container);
        installer->InstallBindings();
    }
}

void SceneContext::Start() {
    for (Platform::Component* component : Owner().GetComponentsInChildren<Platform::Component>(true)) {
        // The context skips itself, and the listed installers are left for the loop below, which
        // injects them last.
        if (component != this && !IsInstaller(*component)) {
            _container.Inject(*component);
        }
    }
    for (const Platform::Ref<MonoInstaller>& installer : _monoInstallers) {
        _container.Inject(installer);
    }
}

bool SceneContext::IsInstaller(const Platform::Component& component) const {
    return std::any_of(
        _monoInstallers.begin(), _monoInstallers.end(),
        [&](const Platform::Ref<MonoInstaller>& installer) { return installer.Get() == &component; });
}

}  // namespace Velmora::Core
