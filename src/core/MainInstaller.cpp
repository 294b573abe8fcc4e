/*
 * Registers the start scene's managers in one container, then starts them once the update check is
 * settled. InstallBindings keeps references so that Init can run the check and OnUpdateComplete
 * can configure the main manager. ReInject is handed to that manager as an action, which lets it
 * refresh the managers after a location loads.
 */
#include "core/MainInstaller.h"

#include "core/ContainerBindingExt.h"
#include "core/IInterfaceManager.h"
#include "core/ILevelManager.h"
#include "core/ILocationManager.h"
#include "core/IMainManager.h"
#include "core/IPluginsManager.h"
#include "core/IUpdateManager.h"
#include "core/StoredValuesOfCore.h"
#include "economy/OfflineController.h"
#include "ui/AdsController.h"

namespace Velmora::Core {

void MainInstaller::InstallBindings() {
    Platform::Container& container = GetContainer();
    // Left unbound when not configured; Init then goes straight to OnUpdateComplete.
    if (_iUpdateManagerObject) {
        _updateManager =
            ContainerBindingExt::BindAsSingleFromObject<IUpdateManager>(container, _iUpdateManagerObject);
    }
    _mainManager = ContainerBindingExt::BindAsSingleFromObject<IMainManager>(container, _iMainManagerObject);
    _locationManager =
        ContainerBindingExt::BindAsSingleFromObject<ILocationManager>(container, _iLocationManagerObject);
    _levelManager =
        ContainerBindingExt::BindAsSingleFromObject<ILevelManager>(container, _iLevelManagerObject);
    _interfaceManager =
        ContainerBindingExt::BindAsSingleFromObject<IInterfaceManager>(container, _iInterfaceManagerObject);
    _pluginsManager =
        ContainerBindingExt::BindAsSingleFromObject<IPluginsManager>(container, _iPluginsManagerObject);
    ContainerBindingExt::BindAsSingleFromInstance<StoredValuesOfCore>(container, _storedValuesOfCore.Get());
    ContainerBindingExt::BindAsSingleFromInstance<Engine::OfflineController>(container,
                                                                             _offlineController.Get());
    // The controller already on the configured object is bound; no copy of the object is made.
    _adsController =
        ContainerBindingExt::BindAsSingleFromObject<Engine::AdsController>(container, _adsControllerTemplate);
}

void MainInstaller::Init() {
    if (!_updateManager) {
        OnUpdateComplete();
        return;
    }
    // Subscribed before the check starts, so a check that completes at once is still heard.
    _updateManager->OnUpdateComplete.Subscribe(this, &MainInstaller::OnUpdateComplete);
    _updateManager->CheckUpdates();
}

void MainInstaller::OnUpdateComplete() {
    // Container and action go in before Ready, which loads the interface and, with auto-run on,
    // the location; a location template arriving with no container set throws.
    _mainManager->SetContainer(GetContainer());
    // The Ref is tested at call time, so the action does nothing once it is empty.
    _mainManager->SetReInjectAction([self = Platform::Ref<MainInstaller>(this)] {
        if (self) {
            self->ReInject();
        }
    });
    _mainManager->Ready();
}

// Injecting again makes the level manager look up ILevelController anew, which a location may have
// bound since the first injection.
void MainInstaller::ReInject() {
    Platform::Container& container = GetContainer();
    container.Inject(_mainManager);
    container.Inject(_locationManager);
    container.Inject(_levelManager);
    container.Inject(_interfaceManager);
    container.Inject(_pluginsManager);
}

}  // namespace Velmora::Core
