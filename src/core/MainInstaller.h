#pragma once

#include "core/MonoInstaller.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"

namespace Velmora::Engine {
class AdsController;
class OfflineController;
}  // namespace Velmora::Engine

namespace Velmora::Core {

class IUpdateManager;
class IMainManager;
class ILocationManager;
class ILevelManager;
class IInterfaceManager;
class IPluginsManager;
class StoredValuesOfCore;

// The root installer of the start scene: the framework managers, the stored values, the offline
// clock and the ads controller. Once the update check has completed it hands the container to the
// main manager and makes it ready.
class MainInstaller : public MonoInstaller {
public:
    // Authored configuration; every object but the update manager's is required.
    Platform::Ref<Platform::SceneObject> _iUpdateManagerObject;
    Platform::Ref<Platform::SceneObject> _iMainManagerObject;
    Platform::Ref<Platform::SceneObject> _iLocationManagerObject;
    Platform::Ref<Platform::SceneObject> _iLevelManagerObject;
    Platform::Ref<Platform::SceneObject> _iInterfaceManagerObject;
    Platform::Ref<Platform::SceneObject> _adsControllerTemplate;  // carries the AdsController
    Platform::Ref<Platform::SceneObject> _iPluginsManagerObject;
    Platform::Ref<StoredValuesOfCore> _storedValuesOfCore;
    Platform::Ref<Engine::OfflineController> _offlineController;

    void InstallBindings() override;
    void Init() override;
    void OnUpdateComplete();
    void ReInject();

private:
    Platform::Ref<IUpdateManager> _updateManager;
    Platform::Ref<IMainManager> _mainManager;
    Platform::Ref<ILocationManager> _locationManager;
    Platform::Ref<ILevelManager> _levelManager;
    Platform::Ref<IInterfaceManager> _interfaceManager;
    Platform::Ref<IPluginsManager> _pluginsManager;
    Platform::Ref<Engine::AdsController> _adsController;
};

}  // namespace Velmora::Core
