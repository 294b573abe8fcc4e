/*
 * Turns the owner's pitch by a limited step each frame until the comparison for the current state
 * fails, then idles until Open or Close clears _settled.
 */
#include "offices/Barrier.h"

#include <algorithm>
#include <cmath>

#include "platform/World.h"

namespace Velmora::Engine {

namespace {
// The angle as the engine reports it, 0 to 360.
float Wrap360(float degrees) {
    const float wrapped = std::fmod(degrees, 360.0f);
    return wrapped < 0.0f ? wrapped + 360.0f : wrapped;
}

float DeltaAngle(float current, float target) {
    // The floor term brings the difference into 0 to 360: from 350 to 10 it is -340, which becomes
    // 20; from 10 to 350 it is 340, which turns into -20 below.
    float delta =
        std::clamp(target - current - 360.0f * std::floor((target - current) / 360.0f), 0.0f, 360.0f);
    if (delta > 180.0f) {
        delta -= 360.0f;
    }
    return delta;
}
}  // namespace

float MoveTowardsAngle(float current, float target, float maxDelta) {
    const float delta = DeltaAngle(current, target);
    // Landing exactly on the target avoids overshooting and lets Update settle on a later frame.
    if (-maxDelta < delta && delta < maxDelta) {
        return target;
    }
    return current + std::clamp(delta, -maxDelta, maxDelta);
}

void Barrier::Update() {
    if (_settled) {
        return;
    }
    const glm::vec3 angles = Owner().LocalEulerAngles();
    const float x = Wrap360(angles.x);
    float target = 0.0f;
    if (_state == BarrierState::Opening && x > _maxAngle) {
        target = _maxAngle;
    } else if (_state == BarrierState::Closing && x < _minAngle) {
        target = _minAngle;
    } else {
        _settled = true;
        return;
    }
    const float step = _speed * GetWorld().Time().DeltaTime();
    Owner().SetLocalEulerAngles(glm::vec3(MoveTowardsAngle(x, target, step), angles.y, angles.z));
}

}  // namespace Velmora::Engine
