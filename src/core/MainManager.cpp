/*
 * Connects location, level and interface loading through their events. Ready subscribes and starts
 * the interface load, Run requests the location, and a loaded location leads to the level load.
 * Injection must come first, then SetContainer, then Ready.
 */
#include "core/MainManager.h"

#include "core/IInterfaceManager.h"
#include "core/ILevelManager.h"
#include "core/ILocationManager.h"
#include "core/IPluginsManager.h"
#include "platform/Container.h"

namespace Velmora::Core {

void MainManager::Inject(Platform::Container& container) {
    _locationManager = container.Resolve<ILocationManager>();
    _levelManager = container.Resolve<ILevelManager>();
    _interfaceManager = container.Resolve<IInterfaceManager>();
    _pluginsManager = container.Resolve<IPluginsManager>();
}

void MainManager::SetContainer(Platform::Container& container) {
    _container = &container;
    _locationManager->SetContainer(container);
    _interfaceManager->SetContainer(container);
}

void MainManager::SetReInjectAction(std::function<void()> action) {
    _reInjectMainInstallerAction = std::move(action);
}

void MainManager::Ready() {
    // Subscribed before the loads below start, so their loaded events are not missed.
    _locationManager->OnLocationLoaded.Subscribe(this, &MainManager::OnLocationLoaded);
    _levelManager->OnLevelLoaded.Subscribe(this, &MainManager::OnLevelLoaded);
    _interfaceManager->OnInterfaceLoaded.Subscribe(this, &MainManager::OnInterfaceLoaded);
    _levelManager->Ready();
    _interfaceManager->Load();
    if (_autoRun) {
        Run();
    }
}

void MainManager::Run() {
    // -1 selects the saved location; OnRun follows the request and does not wait for the load.
    _locationManager->Load(-1);
    OnRun.Invoke();
}

void MainManager::OnInterfaceLoaded() {
    _pluginsManager->ReInjectInstaller();
    _interfaceManager->ReInjectInstaller();
}

void MainManager::OnLocationLoaded(int locationId) {
    (void)locationId;
    // Has to precede the level load: it makes the level manager resolve its controller again, and
    // Load throws without one.
    if (_reInjectMainInstallerAction) {
        _reInjectMainInstallerAction();
    }
    _locationManager->ReInjectInstaller();
    _pluginsManager->ReInjectInstaller();
    _interfaceManager->ReInjectInstaller();
    _levelManager->Load(-1);
    _interfaceManager->UpdateUI();
}

void MainManager::OnLevelLoaded(int levelId) {
    (void)levelId;
    // When OnLocationLoaded loads the level, this event fires inside that call, so the refresh
    // waits a frame and runs after the rest of it.
    StartRoutine(WaitNextFrame([this] {
        _interfaceManager->ReInjectInstaller();
        _interfaceManager->UpdateUI();
    }));
}

// Taken by value so the callable lives in the coroutine frame across the wait.
Platform::Routine MainManager::WaitNextFrame(std::function<void()> callback) {
    co_await Platform::NextFrame();
    callback();
}

}  // namespace Velmora::Core
