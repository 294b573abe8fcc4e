#pragma once

#include <cstdint>
#include <optional>

#include "input/SceneObjectPointerController.h"
#include "platform/Event.h"
#include "platform/Physics.h"

namespace Velmora {

// Turns a short press and release on the scene (not on the interface) into a click. With
// _byLayerMask the press and the release must both hit an object on _layerMask (with
// _byThisObject: this object, nearest along the ray).
class SceneObjectClickController : public SceneObjectPointerController,
                                   public Platform::IPointerClickHandler {
public:
    // Authored configuration.
    std::uint32_t _layerMask = Platform::kAllLayers;
    bool _byLayerMask = false;
    bool _byThisObject = false;

    static constexpr float _maxIntervalSecondsForClick = 0.2f;

    Platform::Event<const Platform::PointerEventData&> OnPointerClickEvent;

    void OnPointerClick(const Platform::PointerEventData& eventData) override;
    std::optional<SceneHit> CheckPointRaycast() const;
    using SceneObjectPointerController::CreatePointerEventData;
    // An event at a hit: the hit object, the hit point and its movement in x and y.
    Platform::PointerEventData CreatePointerEventData(const SceneHit& hit);

    void Awake() override;
    void Update() override;

private:
    void Press();
    // Ends the press under way; a click when it was short and still on target.
    void Release();

    Platform::Ref<Platform::IPointerClickHandler> _pointerClickHandler;
    bool _isDowned = false;
    float _timeBeginDrag = 0.0f;
};

}  // namespace Velmora
