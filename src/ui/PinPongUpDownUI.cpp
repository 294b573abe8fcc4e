/*
 * Moves the element by one step a frame and reverses it at the bounds around the position read in
 * Start.
 */
#include "ui/PinPongUpDownUI.h"

#include <algorithm>

#include "platform/World.h"
#include "platform/ui/RectTransform.h"

namespace Velmora::Engine {

void PinPongUpDownUI::Start() {
    if (_rt) {
        _startPosition = _rt->anchoredPosition;
    }
}

void PinPongUpDownUI::Update() {
    Platform::RectTransform* rt = _rt.Get();
    if (rt == nullptr) {
        return;
    }
    glm::vec2 position = rt->anchoredPosition;
    // A frame longer than one second counts as one: at speed 20, 0.05 s moves 1 unit and 3 s moves
    // 20, not 60.
    const float step = std::min(_speed, _speed * static_cast<float>(GetWorld().Time().DeltaTime()));
    position.y += _direction ? -step : step;
    const float offset = position.y - _startPosition.y;
    if (_direction && offset < _min) {
        position.y = _startPosition.y + _min;
        _direction = false;
    } else if (!_direction && offset > _max) {
        position.y = _startPosition.y + _max;
        _direction = true;
    }
    rt->anchoredPosition = position;
}

}  // namespace Velmora::Engine
