#pragma once

#include "platform/Component.h"

namespace Velmora::Engine {

enum class BarrierState : int { Closing = 0, Opening = 1 };

// The road barrier: swings its pitch towards the open or the closed angle at a fixed speed.
class Barrier : public Platform::Component {
public:
    // Authored configuration, degrees and degrees per second.
    float _minAngle = 0.0f;
    float _maxAngle = 90.0f;
    float _speed = 90.0f;

    BarrierState State() const { return _state; }
    void Open() { SetState(BarrierState::Opening); }
    void Close() { SetState(BarrierState::Closing); }

    void Update() override;

private:
    void SetState(BarrierState state) {
        _state = state;
        _settled = false;
    }

    BarrierState _state = BarrierState::Closing;
    // Nothing left to move until the next Open or Close: only the barrier turns its arm.
    bool _settled = false;
};

// Steps `current` towards `target` by at most `maxDelta` degrees the short way round.
float MoveTowardsAngle(float current, float target, float maxDelta);

}  // namespace Velmora::Engine
