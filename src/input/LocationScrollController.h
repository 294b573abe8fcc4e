#pragma once

#include <cstdint>

#include <glm/glm.hpp>

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Ref.h"

namespace Velmora::Platform {
class Camera;
class SceneObject;
struct PointerEventData;
}  // namespace Velmora::Platform

namespace Velmora {

class SceneObjectDragController;

// Moves the view along the location: a vertical drag changes the progress (0..1), and the movement
// target sits at local (0, 0, _maxY × progress). _maxY follows the camera's view every frame: the
// controller's own z scale is the length to show, less what the camera already sees.
class LocationScrollController : public Platform::Component {
public:
    // Authored configuration.
    std::uint32_t _dragOnLayer = 0;
    std::uint32_t _notDragOnLayer = 0;
    float _moveSpeed = 1.0f;  // progress per screen pixel of vertical drag
    Platform::Ref<Platform::SceneObject> _movementTarget;
    Platform::Ref<SceneObjectDragController> _dragController;
    Platform::Ref<Platform::Camera> _camera;
    float _progress = 0.0f;  // the start progress; not stored

    Platform::Event<float> OnChangedProgress;

    float Progress() const { return _progress; }
    float MaxY() const { return _maxY; }

    void Init() override;  // recomputes _maxY; also run every frame
    void OnBeginDrag(const Platform::PointerEventData& eventData);
    void OnDrag(const Platform::PointerEventData& eventData);
    void UpdatePositionByProgress(float progress);

    void Awake() override;
    void Update() override;

private:
    // The pointer in screen pixels with y up, so that dragging upwards lowers the progress.
    glm::vec3 PointerPosition() const;

    float _maxY = 0.0f;
    glm::vec3 _lastDragPosition{0.0f};
    // What _maxY was computed from.
    glm::mat4 _fittedMatrices{1.0f};
    float _fittedLength = 0.0f;
    const Platform::Camera* _fittedCamera = nullptr;
    bool _fitted = false;
};

}  // namespace Velmora
