#pragma once

#include <cstdint>
#include <optional>

#include <glm/glm.hpp>

#include "platform/Backend.h"
#include "platform/Collider.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/ui/PointerEvents.h"

namespace Velmora {

// A ray-cast hit that may be kept across frames.
struct SceneHit {
    Platform::Ref<Platform::Collider> collider;
    glm::vec3 point{0.0f};
    float distance = 0.0f;
};

// What the click and drag controllers share: the pointer polled each frame, events built from the
// pointer with the movement since the previous event, and the camera ray through the pointer.
class SceneObjectPointerController : public Platform::Component {
public:
    // Called by the drag controller with the hit that begins a drag; empty here.
    virtual void OnBeginDragByPointRaycast(const Platform::PointerEventData* eventData, const SceneHit& hit);

    // An event at the pointer: its position and the movement since the previous event.
    Platform::PointerEventData CreatePointerEventData();

protected:
    // A frame can carry both edges of the pointer. Still held at its end: the old press was
    // released and a new one began. Not held: a press and its release came in this order.
    static bool ReleaseComesFirst(const Platform::PointerState& pointer) {
        return pointer.wentDown && pointer.wentUp && pointer.held;
    }

    // The nearest hit of the main camera's ray through the pointer on the mask (triggers too).
    std::optional<SceneHit> RaycastFromPointer(std::uint32_t layerMask) const;

    // Never reset: a gesture's first event carries the movement since the previous gesture.
    glm::vec2 _prevMousePosition{0.0f};
    glm::vec3 _prevMousePosition3{0.0f};
};

}  // namespace Velmora
