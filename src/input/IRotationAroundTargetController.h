#pragma once

#include <glm/glm.hpp>

#include "platform/Event.h"

namespace Velmora {

// A camera held on a sphere around a target: wanted angles (x the elevation, y the heading, in
// degrees) and a wanted distance, which the holder moves towards.
class IRotationAroundTargetController {
public:
    virtual ~IRotationAroundTargetController() = default;
    virtual void SetDistance(float distance) = 0;
    virtual void SetAngleX(float x) = 0;
    virtual void SetAngleY(float y) = 0;
    virtual void UpdatePositionAroundTarget(bool smooth) = 0;
    virtual glm::vec2 Angles() const = 0;
    virtual float Distance() const = 0;

    Platform::Event<glm::vec2> OnChangedAngles;
};

}  // namespace Velmora
