#pragma once

#include <functional>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Routine.h"

namespace Velmora::Platform {
class RectTransform;
class SceneObject;
}  // namespace Velmora::Platform

namespace Velmora::Engine {

// A coin that flies to a target element of the interface (the coin counter's icon) and reports
// its arrival. The target is read every frame, so the coin follows it if it moves.
class CoinView : public Platform::Component {
public:
    static constexpr float kArrivalDistance = 0.1f;

    // Authored configuration.
    float _moveSpeed = 2000.0f;                      // canvas units per second
    Platform::Ref<Platform::RectTransform> _iconRt;  // the coin view's own rectangle

    // Moves the coin under `parent`, where it lies on the canvas, and aims it at the target.
    void Init(Platform::Ref<Platform::RectTransform> targetIconRt, Platform::SceneObject& parent);
    // The flight: on arrival the coin's object is destroyed, then `endCallback` runs.
    Platform::Routine MoveIe(std::function<void()> endCallback);
    void Run(std::function<void()> endCallback);

private:
    Platform::Ref<Platform::RectTransform> _targetIconRt;
};

}  // namespace Velmora::Engine
