#pragma once

#include <cstdint>
#include <optional>
#include <utility>

#include <glm/glm.hpp>

#include "platform/Component.h"
#include "platform/Ray.h"
#include "platform/Ref.h"

namespace Velmora::Platform {
class Camera;
class SceneObject;
}  // namespace Velmora::Platform

namespace Velmora::Engine {

// Fits the location to the screen once, when created: zooms the orthographic camera so that the
// marker's x scale (the world's width) fills the screen width exactly, then places the world root
// on the ground under a screen point just above the bottom panel and holds it there every frame.
// It moves only the world root and sets only the zoom; the scroll and the orbit move the camera.
// A desktop window that changes shape is zoomed again to the world width; the world stays put.
class CameraZoomByWorldWidthSize : public Platform::Component {
public:
    // Authored configuration.
    Platform::Ref<Platform::Camera> _camera;
    Platform::Ref<Platform::SceneObject> _objectSizeWorld;
    Platform::Ref<Platform::SceneObject> _world;
    std::uint32_t _groundLayerMask = 0;  // the "Ground" layer

    // The ground point under a screen position (pixels from the bottom-left corner, the vertical one
    // in reference pixels) and the camera ray through it; no point when the ray meets no ground.
    std::pair<std::optional<glm::vec3>, Platform::Ray> GetWorldPositionOnPositionPixelInResolution(
        const Platform::Camera& camera, float distance, const glm::vec2& offsetPixels,
        const glm::vec2& resolution) const;

    const glm::vec3& PixelPositionInWorld() const { return _pixelPositionInWorld; }

    void Awake() override;
    void Update() override;

private:
    // The master canvas's reference resolution, or the screen's own size without an interface.
    glm::vec2 ReferenceResolution() const;
    void ZoomToNewShape();

    float _orthographicSizeStart = 0.0f;
    glm::vec2 _sizeAreaObservableCameraOnDistanceStart{0.0f};
    glm::vec3 _pixelPositionInWorld{0.0f};
    glm::ivec2 _fittedScreen{0};
};

}  // namespace Velmora::Engine
