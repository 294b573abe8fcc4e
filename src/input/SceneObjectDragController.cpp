/*
 * Polls the pointer in Update and turns it into begin, drag and end steps, with _isDraging
 * deciding which of them may run. Each step builds an event, either from a scene hit or from the
 * screen position, and passes it to the handler that Awake looked up. The public OnBeginDrag,
 * OnDrag and OnEndDrag only forward what they receive to the matching events.
 */
#include "input/SceneObjectDragController.h"

#include "input/UIExt.h"
#include "platform/World.h"

namespace Velmora {

void SceneObjectDragController::OnBeginDrag(const Platform::PointerEventData& eventData) {
    OnBeginDragEvent.Invoke(eventData);
}

void SceneObjectDragController::OnDrag(const Platform::PointerEventData& eventData) {
    OnDragEvent.Invoke(eventData);
}

void SceneObjectDragController::OnEndDrag(const Platform::PointerEventData& eventData) {
    OnEndDragEvent.Invoke(eventData);
}

std::optional<SceneHit> SceneObjectDragController::CheckPointRaycast() const {
    std::optional<SceneHit> hit = RaycastFromPointer(_layerMask);
    // The forbidden layers get a ray of their own, so an object on them blocks the drag even
    // behind the accepted hit. The default mask of 0 yields no hit and so forbids nothing.
    if (!hit || RaycastFromPointer(_noDragOnLayer)) {
        return std::nullopt;
    }
    return hit;
}

Platform::PointerEventData SceneObjectDragController::CreatePointerEventData(const SceneHit& hit) {
    Platform::PointerEventData eventData;
    eventData.pointerPressRaycast.worldPosition = hit.point;
    // Ground movement maps z to the event's y: from (1, 0, 2) to (4, 5, 6) the delta is (3, 4),
    // and the height is dropped.
    eventData.delta = {hit.point.x - _prevMousePosition3.x, hit.point.z - _prevMousePosition3.z};
    _prevMousePosition3 = hit.point;
    return eventData;
}

void SceneObjectDragController::Awake() {
    _beginDragHandler = GetComponent<Platform::IBeginDragHandler>();
    _dragHandler = GetComponent<Platform::IDragHandler>();
    _endDragHandler = GetComponent<Platform::IEndDragHandler>();
}

void SceneObjectDragController::Update() {
    const Platform::World& world = GetWorld();
    const Platform::PointerState& pointer = world.Pointer();
    // Both edges of a frame are handled, in the order they happened (see the click controller).
    const bool releaseFirst = ReleaseComesFirst(pointer);
    const bool releaseLast = pointer.wentUp && !releaseFirst;
    // When the frame holds a release followed by a new press, the old drag must end first, or the
    // press below would be ignored because _isDraging is still set.
    if (releaseFirst && _isDraging) {
        EndDrag();
    }
    if (pointer.wentDown && !_isDraging) {
        BeginDrag();
    } else if (!releaseLast && pointer.held && _isDraging && !UIExt::CheckPointerOnOverUI(world)) {
        Drag();
    }
    if (releaseLast && _isDraging) {
        EndDrag();
    }
}

void SceneObjectDragController::BeginDrag() {
    if (UIExt::IsPointerOverInterface(GetWorld())) {
        return;
    }
    Platform::PointerEventData eventData;
    if (_byLayerMask) {
        const std::optional<SceneHit> hit = CheckPointRaycast();
        if (!hit) {
            return;
        }
        _lastRaycastHit = *hit;
        OnBeginDragByPointRaycast(nullptr, *hit);
        eventData = CreatePointerEventData(*hit);
    } else {
        eventData = CreatePointerEventData();
    }
    if (Platform::IBeginDragHandler* handler = _beginDragHandler.Get()) {
        handler->OnBeginDrag(eventData);
    }
    _isDraging = true;
}

void SceneObjectDragController::Drag() {
    Platform::PointerEventData eventData;
    if (_byLayerMask) {
        const std::optional<SceneHit> hit = CheckPointRaycast();
        if (!hit) {
            return;  // no step this frame; the drag goes on
        }
        _lastRaycastHit = *hit;
        eventData = CreatePointerEventData(*hit);
    } else {
        eventData = CreatePointerEventData();
    }
    if (Platform::IDragHandler* handler = _dragHandler.Get()) {
        handler->OnDrag(eventData);
    }
}

void SceneObjectDragController::EndDrag() {
    // The ray may miss at release, so the last accepted hit is used; its point is already the
    // previous position, which makes the delta zero.
    const Platform::PointerEventData eventData =
        _byLayerMask ? CreatePointerEventData(_lastRaycastHit) : CreatePointerEventData();
    if (Platform::IEndDragHandler* handler = _endDragHandler.Get()) {
        handler->OnEndDrag(eventData);
    }
    _isDraging = false;
}

}  // namespace Velmora
