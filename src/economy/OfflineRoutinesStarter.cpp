#include "economy/OfflineRoutinesStarter.h"

#include <spdlog/spdlog.h>

#include "core/ILocationManager.h"
#include "economy/OfflineController.h"
#include "platform/Container.h"

namespace Velmora::Engine {

void OfflineRoutinesStarter::Inject(Platform::Container& container) {
    _offlineController = container.Resolve<OfflineController>();
    _locationManager = container.Resolve<Core::ILocationManager>();
}

void OfflineRoutinesStarter::Init() {
    _locationManager->OnLocationLoaded.Subscribe(this, &OfflineRoutinesStarter::OnLocationLoaded);
}

void OfflineRoutinesStarter::OnDestroy() {
    if (_locationManager) {
        _locationManager->OnLocationLoaded.Unsubscribe(this, &OfflineRoutinesStarter::OnLocationLoaded);
    }
}

void OfflineRoutinesStarter::OnLocationLoaded(int /*locationId*/) {
    _locationLoaded = true;
}

void OfflineRoutinesStarter::Update() {
    if (_started || !_locationLoaded || !_offlineController) {
        return;
    }
    _started = true;
    _offlineController->StartRoutine(_offlineController->UpdateIe());
    spdlog::info("the one-second play clock started");
    SetEnabled(false);
}

}  // namespace Velmora::Engine
