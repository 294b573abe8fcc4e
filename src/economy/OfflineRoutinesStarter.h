#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Routine.h"

namespace Velmora::Core {
class ILocationManager;
}

namespace Velmora::Engine {

class OfflineController;

// Starts the offline controller's routines once per run, on the first frame after the first
// location (and with it the player level) has loaded, since both pay through a location's wallet:
// the return report (time away, then the offline window) and the one-second play clock. Later
// location loads start nothing. It also keeps the saved moment fresh — every ten seconds of play,
// at pause and at exit — so time spent playing, or before a crash, never counts as time away; a
// resume reports the time away again.
class OfflineRoutinesStarter : public Platform::Component {
public:
    static constexpr double kRenewSeconds = 10.0;

    // The time away measured at the start of this run, in seconds (negative after a clock set back).
    float SecondsAwayAtStart() const { return _secondsAwayAtStart; }

    void Inject(Platform::Container& container) override;
    void Init() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnDestroy() override;

private:
    void OnLocationLoaded(int locationId);
    Platform::Routine RenewIe();

    Platform::Ref<OfflineController> _offlineController;
    Platform::Ref<Core::ILocationManager> _locationManager;
    bool _locationLoaded = false;
    bool _started = false;
    float _secondsAwayAtStart = 0.0f;
};

}  // namespace Velmora::Engine
