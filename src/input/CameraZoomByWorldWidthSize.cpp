#include "input/CameraZoomByWorldWidthSize.h"

#include "input/Approximately.h"
#include "input/CameraViewArea.h"
#include "platform/Camera.h"
#include "platform/Physics.h"
#include "platform/World.h"
#include "platform/ui/CanvasScaler.h"

namespace Velmora::Engine {

namespace {

// The bottom panel's height in reference pixels: the world's anchor sits just above it.
constexpr float kBottomPanelHeight = 288.0f;

}  // namespace

void CameraZoomByWorldWidthSize::Awake() {
    if (!_camera || !_objectSizeWorld) {
        return;
    }
    const glm::vec2 reference = ReferenceResolution();
    _orthographicSizeStart = _camera->orthographicSize;
    const float worldWidth = _objectSizeWorld->LocalScale().x;
    _sizeAreaObservableCameraOnDistanceStart = GetSizeAreaObservableCameraOnDistance(*_camera, 1.0f);
    _fittedScreen = GetWorld().Backend().ScreenSize();
    const glm::vec2 screen(_fittedScreen);
    const float size = _orthographicSizeStart * (worldWidth / _sizeAreaObservableCameraOnDistanceStart.x);
    _camera->orthographicSize = size;
    if (Approximately(size, _orthographicSizeStart)) {
        return;
    }
    const float k = (reference.x / screen.x) / (reference.y / screen.y);
    const float y = (kBottomPanelHeight / k - kBottomPanelHeight) * 0.5f + kBottomPanelHeight;
    const float x = static_cast<float>(static_cast<int>(screen.x / 2.0f));
    const auto [point, ray] =
        GetWorldPositionOnPositionPixelInResolution(*_camera, 1.0f, {x, y}, {screen.x, reference.y});
    // A ray that meets no ground leaves the world where it is.
    _pixelPositionInWorld = point ? *point : (_world ? _world->Position() : glm::vec3(0.0f));
    if (_world) {
        _world->SetPosition(_pixelPositionInWorld);
    }
}

void CameraZoomByWorldWidthSize::Update() {
    // Only a moved root is put back: setting it unchanged would mark the whole world as moved.
    if (_world && _world->Position() != _pixelPositionInWorld) {
        _world->SetPosition(_pixelPositionInWorld);
    }
    if (_camera && _objectSizeWorld && GetWorld().Backend().ScreenSize() != _fittedScreen) {
        ZoomToNewShape();
    }
}

void CameraZoomByWorldWidthSize::ZoomToNewShape() {
    _fittedScreen = GetWorld().Backend().ScreenSize();
    const float width = GetSizeAreaObservableCameraOnDistance(*_camera, 1.0f).x;
    if (width > 0.0f) {
        _camera->orthographicSize *= _objectSizeWorld->LocalScale().x / width;
    }
}

std::pair<std::optional<glm::vec3>, Platform::Ray>
CameraZoomByWorldWidthSize::GetWorldPositionOnPositionPixelInResolution(const Platform::Camera& camera, float,
                                                                        const glm::vec2& offsetPixels,
                                                                        const glm::vec2& resolution) const {
    // Viewport points here run from the top-left corner; the offsets are from the bottom-left.
    const glm::vec2 viewport(offsetPixels.x / resolution.x, 1.0f - offsetPixels.y / resolution.y);
    const glm::ivec2 screen = GetWorld().Backend().ScreenSize();
    const Platform::Ray ray =
        camera.ViewportPointToRay(viewport, static_cast<float>(screen.x) / static_cast<float>(screen.y));
    // Along the ray's direction, whatever the camera's position.
    const auto hit = GetWorld().GetPhysics().Raycast(ray, 1e6f, _groundLayerMask);
    return {hit ? std::optional<glm::vec3>(hit->point) : std::nullopt, ray};
}

glm::vec2 CameraZoomByWorldWidthSize::ReferenceResolution() const {
    if (const auto* scaler = GetWorld().FindComponent<Platform::CanvasScaler>()) {
        return scaler->referenceResolution;
    }
    return glm::vec2(GetWorld().Backend().ScreenSize());
}

}  // namespace Velmora::Engine
