#pragma once

#include <glm/glm.hpp>

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Ref.h"

namespace Velmora::Engine {

class Truck;
enum class TruckState : int;

enum class GateState : int { Closed = 0, Opened = 1 };

// The dock gate: slides open before loading (and then lets the truck start loading) and closed as
// the truck leaves. Its state changes as soon as a movement starts.
class GateController : public Platform::Component {
public:
    // Authored configuration.
    Platform::Ref<Truck> _truck;
    glm::vec3 _toPositionForOpen{0.0f};  // local position when open
    float _duration = 0.0f;              // seconds for one movement

    Platform::Event<> OnOpened;
    Platform::Event<> OnClosed;

    GateState State() const { return _state; }
    void SetState(GateState value) { _state = value; }
    void Open();
    void Close();
    void OnChangedStateTruck(TruckState state);

    void Awake() override;

private:
    friend Platform::Routine MoveGateIe(GateController& self, glm::vec3 start, glm::vec3 end, bool opening);

    void StartMovement(const glm::vec3& start, const glm::vec3& end, bool opening);
    void OnOpenedGate();

    GateState _state = GateState::Closed;
    glm::vec3 _initPosition{0.0f};
    Platform::RoutineId _movement;
};

// The gate's opening and closing routine (one for both directions): one step per frame; the
// event comes one frame after the end position.
Platform::Routine MoveGateIe(GateController& self, glm::vec3 start, glm::vec3 end, bool opening);

}  // namespace Velmora::Engine
