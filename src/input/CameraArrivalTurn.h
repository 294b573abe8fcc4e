#pragma once

#include <glm/glm.hpp>

#include "platform/Component.h"
#include "platform/Ref.h"

namespace Velmora {

class RotationAroundTargetController;

// On arrival in a location the camera starts turned away and swings, at the orbit's own speed,
// round to the angles the location is framed at.
class CameraArrivalTurn : public Platform::Component {
public:
    // Authored configuration.
    Platform::Ref<RotationAroundTargetController> _orbit;
    glm::vec2 _angles{0.0f};  // where the turn ends

    void Start() override;
};

}  // namespace Velmora
