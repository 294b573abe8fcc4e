/*
 * Builds pointer events and casts the camera ray for the controllers derived from it. Both take
 * the pointer's current position from the world. Building an event also stores that position, so a
 * second call in the same frame gives a delta of zero.
 */
#include "input/SceneObjectPointerController.h"

#include "platform/Camera.h"
#include "platform/Physics.h"
#include "platform/World.h"

namespace Velmora {

void SceneObjectPointerController::OnBeginDragByPointRaycast(const Platform::PointerEventData* eventData,
                                                             const SceneHit& hit) {
    (void)eventData;
    (void)hit;
}

Platform::PointerEventData SceneObjectPointerController::CreatePointerEventData() {
    const glm::vec2 position = GetWorld().Pointer().position;
    Platform::PointerEventData eventData;
    eventData.position = position;
    eventData.delta = position - _prevMousePosition;
    _prevMousePosition = position;
    return eventData;
}

std::optional<SceneHit> SceneObjectPointerController::RaycastFromPointer(std::uint32_t layerMask) const {
    Platform::World& world = GetWorld();
    const Platform::Camera* camera = world.MainCamera();
    // A mask of 0 selects no layer, so it counts as a miss without a cast.
    if (camera == nullptr || layerMask == 0) {
        return std::nullopt;
    }
    const Platform::Ray ray =
        camera->ScreenPointToRay(world.Pointer().position, world.Backend().ScreenSize());
    const auto hit = world.GetPhysics().Raycast(ray, 1e6f, layerMask, true);
    if (!hit) {
        return std::nullopt;
    }
    return SceneHit{hit->collider, hit->point, hit->distance};
}

}  // namespace Velmora
