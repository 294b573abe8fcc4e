#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"

namespace Velmora::Core {
class ILocationManager;
}

namespace Velmora::Engine {

class OfflineController;

// Starts the offline controller's routines once per run: on the first frame after the first
// location (and with it the player level) has loaded, since both routines pay through a location's
// wallet. Later location loads start nothing.
class OfflineRoutinesStarter : public Platform::Component {
public:
    bool TickStarted() const { return _started; }

    void Inject(Platform::Container& container) override;
    void Init() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnLocationLoaded(int locationId);

    Platform::Ref<OfflineController> _offlineController;
    Platform::Ref<Core::ILocationManager> _locationManager;
    bool _locationLoaded = false;
    bool _started = false;
};

}  // namespace Velmora::Engine
