#pragma once

#include <glm/glm.hpp>

#include "platform/Ref.h"
#include "platform/SceneObject.h"

namespace Velmora::Platform {

// What a pointer press hit in the scene.
struct PointerRaycastResult {
    Ref<SceneObject> gameObject;
    glm::vec3 worldPosition{0.0f};
};

// A pointer event as handed to receivers: screen position (pixels, top-left origin), movement
// since the previous event, and the press's ray-cast result. Fields a sender does not fill keep
// these defaults.
struct PointerEventData {
    glm::vec2 position{0.0f};
    glm::vec2 delta{0.0f};
    PointerRaycastResult pointerPressRaycast;
};

// Receivers of pointer gestures, found on objects by interface.
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& eventData) = 0;
};

class IBeginDragHandler {
public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(const PointerEventData& eventData) = 0;
};

class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(const PointerEventData& eventData) = 0;
};

class IEndDragHandler {
public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(const PointerEventData& eventData) = 0;
};

}  // namespace Velmora::Platform
