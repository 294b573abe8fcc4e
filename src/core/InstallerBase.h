#pragma once

#include <stdexcept>
#include <string>

#include "core/ContainerBindingExt.h"
#include "core/MonoInstaller.h"
#include "platform/Container.h"
#include "platform/SceneObject.h"

namespace Velmora::Core {

// Base of the installers that sit on the root of a loaded template (locations, interfaces).
template <class TDerived>
class InstallerBase : public MonoInstaller {
public:
    // Takes the TDerived installer of `instance`, injects `container` into it and runs its binding
    // step, so the instance's bindings join that container.
    static TDerived& InstallFromInstance(Platform::SceneObject& instance, Platform::Container& container) {
        TDerived* installer = instance.GetComponent<TDerived>();
        if (installer == nullptr) {
            throw std::logic_error("template '" + instance.Name() + "' has no " +
                                   ContainerBindingExt::TypeName(typeid(TDerived)) + " on its root");
        }
        installer->SetContainer(container);
        container.Inject(*installer);
        installer->InstallBindings();
        return *installer;
    }
};

}  // namespace Velmora::Core
