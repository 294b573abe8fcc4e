#pragma once

#include "platform/Component.h"

namespace Velmora::Engine {

enum class BarrierState : int { Closing = 0, Opening = 1 };

// The road barrier: swings its pitch towards the open or the closed angle at a fixed speed.
class Barrier : public Platform::Component {
public:
    // Authored configuration, degrees and degrees per second.
    float minAngle = 0.0f;
    float maxAngle = 90.0f;
    float speed = 90.0f;

    BarrierState State() const { return _state; }
    void Open() { _state = BarrierState::Opening; }
    void Close() { _state = BarrierState::Closing; }

    void Update() override;

private:
    BarrierState _state = BarrierState::Closing;
};

// Steps `current` towards `target` by at most `maxDelta` degrees the short way round.
float MoveTowardsAngle(float current, float target, float maxDelta);

}  // namespace Velmora::Engine
