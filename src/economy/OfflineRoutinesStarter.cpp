/*
 * Decides when the time away is measured and when the saved moment may be overwritten. The
 * location event only sets a flag; the next Update that sees it measures the absence, starts both
 * controller routines and then its own renewal loop. The order matters throughout, because each
 * rewrite erases the absence that a report still has to read.
 */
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
    // If no start has happened, the old moment stays, so an exit during loading does not wipe an
    // absence that was never reported.
    if (_started && _offlineController) {
        _offlineController->RewriteDate();
    }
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
    // Passing false keeps the saved moment in place for StartIe, which reads it again three frames
    // later.
    _secondsAwayAtStart = _offlineController->GetTimeOffline(false);
    _offlineController->StartRoutine(_offlineController->StartIe());
    _offlineController->StartRoutine(_offlineController->UpdateIe());
    StartRoutine(RenewIe());
    spdlog::info("away for {:.0f} s; the one-second play clock started", _secondsAwayAtStart);
}

Platform::Routine OfflineRoutinesStarter::RenewIe() {
    // The return report reads the old moment three frames after the start; renew only after it.
    for (int frame = 0; frame < 4; ++frame) {
        co_await Platform::NextFrame();
    }
    for (;;) {
        if (OfflineController* controller = _offlineController.Get()) {
            controller->RewriteDate();
        }
        co_await Platform::WaitSeconds(kRenewSeconds);
    }
}

void OfflineRoutinesStarter::OnApplicationPause(bool paused) {
    OfflineController* controller = _offlineController.Get();
    if (!_started || controller == nullptr) {
        return;
    }
    // On resume the report comes before the rewrite, which would otherwise reset the time away to
    // about zero. On pause only the rewrite runs, marking where the absence begins.
    if (!paused) {
        controller->Back();
    }
    controller->RewriteDate();
}

}  // namespace Velmora::Engine
