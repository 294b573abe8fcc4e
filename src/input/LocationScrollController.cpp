/*
 * Turns vertical drags into a progress between 0 and 1 and places the movement target accordingly.
 * A drag step changes the progress and raises OnChangedProgress, and the controller's own
 * subscription to that event moves the target. The travel that the progress is multiplied by is
 * refitted each frame, but computed again only when the camera or the length has changed.
 */
#include "input/LocationScrollController.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "input/Approximately.h"
#include "input/CameraViewArea.h"
#include "input/SceneObjectDragController.h"
#include "platform/Camera.h"
#include "platform/World.h"

namespace Velmora {

namespace {

// Margins of the view, as fractions of its height, that the far end keeps in sight.
constexpr float kTopMargin = 0.16420361f;
constexpr float kBottomMargin = 0.0591133f;

}  // namespace

void LocationScrollController::Awake() {
    if (_dragController) {
        _dragController->OnDragEvent.Subscribe(this, &LocationScrollController::OnDrag);
        _dragController->OnBeginDragEvent.Subscribe(this, &LocationScrollController::OnBeginDrag);
    }
    // OnDrag never moves the target itself: without this subscription the progress would change
    // and the view would stay still.
    OnChangedProgress.Subscribe(this, &LocationScrollController::UpdatePositionByProgress);
}

void LocationScrollController::Update() {
    Init();
}

void LocationScrollController::Init() {
    if (!_camera) {
        return;
    }
    // The view's height is a function of the camera's matrices alone: kept while they and the
    // location's length stay the same, bit for bit.
    const glm::ivec2 screen = GetWorld().Backend().ScreenSize();
    const glm::mat4& matrices =
        _camera->InverseViewProjection(static_cast<float>(screen.x) / static_cast<float>(screen.y));
    const float length = Owner().LocalScale().z;
    if (_fitted && std::memcmp(&matrices, &_fittedMatrices, sizeof matrices) == 0 &&
        std::memcmp(&length, &_fittedLength, sizeof length) == 0 && _camera.Get() == _fittedCamera) {
        return;
    }
    const float h = GetSizeAreaObservableCameraOnDistance(*_camera, 1.0f).y;
    // With a length of 20 and a view height of 10, the view and its margins take about 12.23,
    // which leaves a travel of about 7.77. The absolute value keeps the travel positive when the
    // location is shorter than the view.
    _maxY = std::fabs(length - (h + h * kTopMargin + h * kBottomMargin));
    _fittedMatrices = matrices;
    _fittedLength = length;
    _fittedCamera = _camera.Get();
    _fitted = true;
}

void LocationScrollController::OnBeginDrag(const Platform::PointerEventData&) {
    // Without this, the first step of a drag would be measured from where the previous drag ended
    // and the view would jump.
    _lastDragPosition = PointerPosition();
}

void LocationScrollController::OnDrag(const Platform::PointerEventData&) {
    const glm::vec3 position = PointerPosition();
    const float dy = position.y - _lastDragPosition.y;
    _lastDragPosition = position;
    // From 0.5, a drag of 100 pixels upwards at a speed of 0.001 gives 0.4.
    const float progress = std::clamp(_progress - dy * _moveSpeed, 0.0f, 1.0f);
    // At either end the clamp gives the same progress and no event is raised. The drag position is
    // already stored by then, so turning back takes effect at once.
    if (Approximately(progress, _progress)) {
        return;
    }
    _progress = progress;
    OnChangedProgress.Invoke(_progress);
}

void LocationScrollController::UpdatePositionByProgress(float progress) {
    if (_movementTarget) {
        _movementTarget->SetLocalPosition(glm::vec3(0.0f, 0.0f, _maxY * progress));
    }
}

glm::vec3 LocationScrollController::PointerPosition() const {
    Platform::World& world = GetWorld();
    const glm::vec2 pointer = world.Pointer().position;
    return glm::vec3(pointer.x, static_cast<float>(world.Backend().ScreenSize().y) - pointer.y, 0.0f);
}

}  // namespace Velmora
