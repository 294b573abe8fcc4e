/*
 * Binds an interface's controller and canvas, then drives its registered views. Bindings come
 * first, since ReInject uses the controller stored there. Start announces that the instance is
 * ready for both.
 */
#include "core/InterfaceInstaller.h"

#include "core/IInterfaceController.h"
#include "platform/ui/Canvas.h"

namespace Velmora::Core {

void InterfaceInstaller::InstallBindings() {
    Platform::Container& container = GetContainer();
    _interfaceController = ContainerBindingExt::BindAsCachedFromObject<IInterfaceController>(
        container, _iInterfaceControllerObject);
    ContainerBindingExt::BindAsCachedFromInstance<Platform::Canvas>(container, _masterCanvas.Get());
}

void InterfaceInstaller::ReInject() {
    Platform::Container& container = GetContainer();
    // The controller is injected before the views re-inject their parts.
    container.Inject(_interfaceController);
    for (const Platform::Ref<IInstallerUI>& view : _alwaysInjectObjects) {
        if (view) {
            view->ReInjectInstaller(container);
        }
    }
}

void InterfaceInstaller::UpdateUI() {
    for (const Platform::Ref<IUpdateUI>& view : _viewsUI) {
        // The null check comes first because ViewObject is called on the view itself.
        if (view && view->ViewObject().ActiveInHierarchy()) {
            view->UpdateUI();
        }
    }
}

void InterfaceInstaller::Destroy() {
    if (_masterCanvas) {
        GetWorld().DestroyImmediate(_masterCanvas->Owner());
    }
    // The canvas may have been on this very object.
    if (IsAlive()) {
        GetWorld().Destroy(Owner());
    }
}

void InterfaceInstaller::Start() {
    // Listeners must subscribe between instantiation and the first frame, as InterfaceManager
    // does.
    if (OnLoaded.HasSubscribers()) {
        OnLoaded.Invoke();
    }
}

}  // namespace Velmora::Core
