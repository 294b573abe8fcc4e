#pragma once

#include <string>
#include <type_traits>
#include <vector>

#include "core/ContainerBindingExt.h"
#include "core/IInstallerUI.h"
#include "core/IInterfaceInstaller.h"
#include "core/IUpdateUI.h"
#include "core/InstallerBase.h"
#include "platform/Container.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"
#include "platform/World.h"
#include "platform/ui/UiSystem.h"

namespace Velmora::Platform {
class Canvas;
}

namespace Velmora::Core {

class IInterfaceController;

// The installer on the root of an interface template: binds the interface controller and the
// master canvas and keeps the views it registered, to re-inject and refresh them. A game's
// installer overrides InstallBindings and ReInject, calls the base versions first and registers
// its views with InitView.
class InterfaceInstaller : public InstallerBase<InterfaceInstaller>, public IInterfaceInstaller {
public:
    // Authored configuration (template).
    Platform::Ref<Platform::Canvas> _masterCanvas;
    Platform::Ref<Platform::SceneObject> _iInterfaceControllerObject;

    void InstallBindings() override;
    void ReInject() override;
    // Removes the master canvas at once and the installer's object at the end of the frame.
    void Destroy() override;
    // Refreshes the registered views that are active in the scene, in registration order.
    void UpdateUI();

    // Registers a view. Without an event name it is re-injected on every ReInject; with one it
    // stays disabled until that interface event arrives, and each arrival injects it again.
    template <class T>
    void InitView(T* instance, const std::string& nameEventForInjectAndShow = {});

    // The instance's first frame.
    void Start() override;

    std::size_t ViewsUICount() const { return _viewsUI.size(); }
    std::size_t AlwaysInjectCount() const { return _alwaysInjectObjects.size(); }

private:
    Platform::Ref<IInterfaceController> _interfaceController;
    std::vector<Platform::Ref<IUpdateUI>> _viewsUI;
    std::vector<Platform::Ref<IInstallerUI>> _alwaysInjectObjects;
};

template <class T>
void InterfaceInstaller::InitView(T* instance, const std::string& nameEventForInjectAndShow) {
    static_assert(std::is_base_of_v<Platform::Component, T>, "a view is a component");
    Platform::Container& container = GetContainer();
    ContainerBindingExt::BindAsCachedFromInstance<T>(container, instance);
    auto* installerUI = dynamic_cast<IInstallerUI*>(instance);
    if (installerUI != nullptr) {
        installerUI->InstallBindings(container);
    }
    if (auto* updateUI = dynamic_cast<IUpdateUI*>(instance)) {
        _viewsUI.emplace_back(updateUI);
    }
    if (!nameEventForInjectAndShow.empty()) {
        instance->SetEnabled(false);
        // Tied to the view: it listens for the rest of the run, but never once the view is gone.
        Platform::UiSystem::Of(GetWorld())
            .OnUiEvent.Subscribe(
                instance,
                [instance, installerUI, scene = &container,
                 nameEventForInjectAndShow](const std::string& name) {
                    if (name != nameEventForInjectAndShow) {
                        return;
                    }
                    scene->Inject(*instance);
                    if (installerUI != nullptr) {
                        installerUI->ReInjectInstaller(*scene);
                    }
                    instance->SetEnabled(true);
                },
                instance->Token());
    } else if (installerUI != nullptr) {
        _alwaysInjectObjects.emplace_back(installerUI);
    }
}

}  // namespace Velmora::Core
