#pragma once

#include <functional>

#include "core/IMainManager.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Routine.h"

namespace Velmora::Core {

class ILocationManager;
class ILevelManager;
class IInterfaceManager;
class IPluginsManager;

// Drives the start-up sequence and re-injects everything after each load, so that objects made
// earlier pick up the bindings a later load added to the same container.
class MainManager : public Platform::Component, public IMainManager {
public:
    // Authored configuration: request the saved location as soon as the manager is ready.
    bool _autoRun = false;

    void Inject(Platform::Container& container) override;

    void Run() override;
    void Ready() override;
    void SetReInjectAction(std::function<void()> action) override;
    void SetContainer(Platform::Container& container) override;

    void OnLocationLoaded(int locationId);
    void OnLevelLoaded(int levelId);
    void OnInterfaceLoaded();

    Platform::Container* GetContainer() const { return _container; }

private:
    Platform::Routine WaitNextFrame(std::function<void()> callback);

    Platform::Ref<ILocationManager> _locationManager;
    Platform::Ref<ILevelManager> _levelManager;
    Platform::Ref<IInterfaceManager> _interfaceManager;
    Platform::Ref<IPluginsManager> _pluginsManager;
    Platform::Container* _container = nullptr;
    std::function<void()> _reInjectMainInstallerAction;
};

}  // namespace Velmora::Core
