#pragma once

#include <memory>
#include <string>

#include "platform/Component.h"
#include "platform/Ref.h"

namespace Velmora::Platform {
class TemplateRequest;
}

namespace Velmora::Engine {

class GateController;
class Office;
class Truck;

// Carries the office's stock box by box onto the truck. It opens the dock gate as soon as the truck
// is parked and a parcel waits; the truck starts loading once the gate is open.
class Forklift : public Platform::Component {
public:
    // Authored configuration.
    Platform::Ref<Office> _office;
    Platform::Ref<Truck> _truck;
    Platform::Ref<GateController> _gateController;
    float _duration = 1.0f;    // base seconds per box
    std::string _boxTemplate;  // the box shown while a parcel is carried; none when empty

    // Seconds per box at the office's truck-speed level, read anew on every use.
    float Duration() const;
    void OnReadyForLoading();
    void OnSpeedUpLoading(float speedUpInSeconds);

    void Awake() override;
    void Start() override;
    void Update() override;

private:
    friend Platform::Routine LoadingIntoTruck(Forklift& self);

    Platform::SceneObject* CreateBox();

    float _elapsedTime = 0.0f;
    std::shared_ptr<Platform::TemplateRequest> _boxRequest;
};

Platform::Routine LoadingIntoTruck(Forklift& self);

}  // namespace Velmora::Engine
