/*
 * Moves the element's scale each frame towards a target one second of movement ahead, or towards
 * the bound when that target would pass it. The x scale alone decides when the direction flips,
 * and a bound is applied to all three axes alike.
 */
#include "ui/PulsingUI.h"

#include <glm/glm.hpp>

#include "platform/SceneObject.h"
#include "platform/World.h"
#include "platform/ui/RectTransform.h"

namespace Velmora::Engine {

void PulsingUI::Update() {
    Platform::RectTransform* rt = _rt.Get();
    if (rt == nullptr) {
        return;
    }
    const glm::vec3 scale = rt->Owner().LocalScale();
    glm::vec3 target = scale + glm::vec3(_direction ? -_speed : _speed);
    if (_direction && target.x < _min) {
        target = glm::vec3(_min);
        _direction = false;
    } else if (!_direction && target.x > _max) {
        target = glm::vec3(_max);
        _direction = true;
    }
    // Towards the target by at most speed x frame time, measured along the vector.
    const glm::vec3 offset = target - scale;
    const float distance = glm::length(offset);
    const float step = _speed * static_cast<float>(GetWorld().Time().DeltaTime());
    // A target within one step is taken exactly, which prevents overshoot and keeps a zero
    // distance out of the division.
    rt->Owner().SetLocalScale(distance <= step || distance == 0.0f ? target
                                                                   : scale + offset / distance * step);
}

}  // namespace Velmora::Engine
