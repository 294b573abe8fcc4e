/*
 * Recognises clicks by pairing a press with its release. Update watches the pointer's edges, Press
 * decides whether a press counts, and Release checks the time and the place again before passing
 * an event to the click handler. _isDowned links the two: a release without an accepted press does
 * nothing.
 */
#include "input/SceneObjectClickController.h"

#include "input/UIExt.h"
#include "platform/World.h"

namespace Velmora {

void SceneObjectClickController::OnPointerClick(const Platform::PointerEventData& eventData) {
    OnPointerClickEvent.Invoke(eventData);
}

std::optional<SceneHit> SceneObjectClickController::CheckPointRaycast() const {
    std::optional<SceneHit> hit = RaycastFromPointer(_layerMask);
    // With _byThisObject a hit on another object counts as a miss, and so does a hit without a
    // collider.
    if (hit && _byThisObject && (!hit->collider || &hit->collider->Owner() != &Owner())) {
        return std::nullopt;
    }
    return hit;
}

Platform::PointerEventData SceneObjectClickController::CreatePointerEventData(const SceneHit& hit) {
    Platform::PointerEventData eventData;
    if (hit.collider) {
        eventData.pointerPressRaycast.gameObject = &hit.collider->Owner();
    }
    eventData.pointerPressRaycast.worldPosition = hit.point;
    // Each call stores its point for the next: after (1, 2), a hit at (4, 6) gives a movement of
    // (3, 4).
    eventData.delta = {hit.point.x - _prevMousePosition3.x, hit.point.y - _prevMousePosition3.y};
    _prevMousePosition3 = hit.point;
    return eventData;
}

void SceneObjectClickController::Awake() {
    // This class implements the interface too, so the handler can be this component itself, which
    // then raises OnPointerClickEvent.
    _pointerClickHandler = GetComponent<Platform::IPointerClickHandler>();
}

void SceneObjectClickController::Update() {
    const Platform::World& world = GetWorld();
    const Platform::PointerState& pointer = world.Pointer();
    // Both edges of a frame are handled, in the order they happened; otherwise a press and its
    // release in one frame would leave a press under way that swallows the next click too.
    const bool releaseFirst = ReleaseComesFirst(pointer);
    if (releaseFirst && _isDowned) {
        Release();
    }
    if (pointer.wentDown && !_isDowned) {
        Press();
    }
    // A press accepted just above can end here in the same frame, with a held time of 0.
    if (pointer.wentUp && !releaseFirst && _isDowned) {
        Release();
    }
}

void SceneObjectClickController::Press() {
    const Platform::World& world = GetWorld();
    if (UIExt::IsPointerOverInterface(world)) {
        return;
    }
    // Without the layer mask, a press anywhere off the interface is accepted.
    _isDowned = !_byLayerMask || CheckPointRaycast().has_value();
    _timeBeginDrag = static_cast<float>(world.Time().Time());
}

void SceneObjectClickController::Release() {
    // Cleared before the checks, so a refused click still ends the press and the next one can
    // start.
    _isDowned = false;
    const Platform::World& world = GetWorld();
    const float held = static_cast<float>(world.Time().Time()) - _timeBeginDrag;
    Platform::IPointerClickHandler* handler = _pointerClickHandler.Get();
    // The limit itself is excluded: 0.15 s is a click, 0.2 s is not.
    if (handler == nullptr || UIExt::IsPointerOverInterface(world) || held >= _maxIntervalSecondsForClick) {
        return;
    }
    if (!_byLayerMask) {
        // The event describes the hit found at release, not the one at the press; a release that
        // misses gives no click.
        handler->OnPointerClick(CreatePointerEventData());
    } else if (const std::optional<SceneHit> hit = CheckPointRaycast()) {
        handler->OnPointerClick(CreatePointerEventData(*hit));
    }
}

}  // namespace Velmora
