#pragma once

#include <cstdint>
#include <optional>

#include "input/SceneObjectPointerController.h"
#include "platform/Event.h"
#include "platform/Physics.h"

namespace Velmora {

// Turns a held press on the scene (not on the interface) into begin-drag, drag and end-drag steps.
// With _byLayerMask every step needs the camera ray to hit _layerMask and no object of
// _noDragOnLayer anywhere along it; a frame without such a hit has no drag step, and the end of a
// drag carries the last accepted hit. Events from hits carry the movement over the ground (x, z).
class SceneObjectDragController : public SceneObjectPointerController,
                                  public Platform::IBeginDragHandler,
                                  public Platform::IDragHandler,
                                  public Platform::IEndDragHandler {
public:
    // Authored configuration.
    std::uint32_t _layerMask = Platform::kAllLayers;
    std::uint32_t _noDragOnLayer = 0;
    bool _byLayerMask = false;

    Platform::Event<const Platform::PointerEventData&> OnBeginDragEvent;
    Platform::Event<const Platform::PointerEventData&> OnDragEvent;
    Platform::Event<const Platform::PointerEventData&> OnEndDragEvent;

    bool IsDraging() const { return _isDraging; }

    void OnBeginDrag(const Platform::PointerEventData& eventData) override;
    void OnDrag(const Platform::PointerEventData& eventData) override;
    void OnEndDrag(const Platform::PointerEventData& eventData) override;
    std::optional<SceneHit> CheckPointRaycast() const;
    using SceneObjectPointerController::CreatePointerEventData;
    // An event at a hit: no object, the hit point and its movement in x and z.
    Platform::PointerEventData CreatePointerEventData(const SceneHit& hit);

    void Awake() override;
    void Update() override;

private:
    void BeginDrag();
    void Drag();
    void EndDrag();

    Platform::Ref<Platform::IBeginDragHandler> _beginDragHandler;
    Platform::Ref<Platform::IDragHandler> _dragHandler;
    Platform::Ref<Platform::IEndDragHandler> _endDragHandler;
    bool _isDraging = false;
    SceneHit _lastRaycastHit;
};

}  // namespace Velmora
