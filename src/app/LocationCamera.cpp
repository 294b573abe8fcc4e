/*
 * Builds a location's camera rig and the objects that frame the world in its view.
 * BuildLocationCamera runs first, because BuildFraming needs the camera it returns. The orbit's
 * target hangs from the dolly while the camera hangs from the root, so a move of the dolly reaches
 * the camera through the orbit controller.
 */
#include "app/LocationCamera.h"

#include <cmath>

#include <glm/glm.hpp>

#include "app/LocationLook.h"
#include "core/GameLayers.h"
#include "input/CameraArrivalTurn.h"
#include "input/CameraZoomByWorldWidthSize.h"
#include "input/QuadOnFullScreen.h"
#include "input/RotationAroundTargetController.h"
#include "platform/Camera.h"
#include "platform/Collider.h"
#include "platform/Layers.h"
#include "platform/MeshRenderer.h"
#include "platform/SceneObject.h"

namespace Velmora::App {

namespace {

using LocationLook::Child;
using Platform::SceneObject;

// Far enough behind the world that nothing of it lies beyond, well inside the far clip.
constexpr float kBackdropDistance = 300.0f;
// The ground the framing casts against: wider than any view of a location.
constexpr float kGroundPlaneSize = 400.0f;

// Elevation and heading (degrees) of the orbit that puts the camera at `position` around `lookAt`.
glm::vec2 OrbitAngles(const glm::vec3& position, const glm::vec3& lookAt) {
    // The two points must differ, or the division by the length has no result. A camera at (0, 10,
    // -10) around the origin gives an elevation of 45 and a heading of 0; one at (-10, 0, 0) gives
    // 0 and 90.
    const glm::vec3 d = position - lookAt;
    const float elevation = glm::degrees(std::asin(d.y / glm::length(d)));
    const float heading = glm::degrees(std::atan2(-d.x, -d.z));
    return {elevation, heading};
}

}  // namespace

LocationCamera BuildLocationCamera(SceneObject& root, const LocationLayout& layout) {
    const LocationLayout::CameraLayout& authored = layout.camera;
    SceneObject& dolly = Child(root, "Camera Dolly");
    SceneObject& focus = Child(dolly, "Camera Focus", authored.lookAt);
    SceneObject& cameraObject = Child(root, "Camera", authored.position);
    cameraObject.LookAt(authored.lookAt);
    auto& camera = cameraObject.AddComponent<Platform::Camera>();
    camera.projection = Platform::Projection::Orthographic;
    camera.orthographicSize = authored.orthographicSize;
    camera.clearColor = layout.palette.sky;

    const glm::vec2 angles = OrbitAngles(authored.position, authored.lookAt);
    auto& orbit = cameraObject.AddComponent<RotationAroundTargetController>();
    // The orbit starts turned away from the authored heading, with the elevation unchanged, while
    // the arrival component below gets the authored angles. With a heading of 0 and an arrival
    // turn of 30, the orbit starts at 30.
    orbit._angles = angles + glm::vec2(0.0f, authored.arrivalTurn);
    orbit._distance = glm::distance(authored.position, authored.lookAt);
    orbit._moveSpeedAngles = authored.turnSpeed;
    orbit._moveSpeedDistance = authored.followSpeed;
    orbit._moveSpeedPosition = authored.followSpeed;
    orbit._smoothMove = true;
    orbit._target = focus;  // no camera: the zoom stays the framing's
    auto& arrival = cameraObject.AddComponent<CameraArrivalTurn>();
    arrival._orbit = orbit;
    arrival._angles = angles;
    return {&camera, &dolly};
}

void BuildFraming(SceneObject& root, const LocationLayout& layout, Platform::Camera& camera,
                  SceneObject& world) {
    // The box is 0.1 thick and centred at -0.05, so its top face lies exactly at height 0.
    SceneObject& plane = Child(root, "Ground Plane", glm::vec3(0.0f, -0.05f, 0.0f));
    plane.SetLayer(Core::Layers::Ground);
    plane.AddComponent<Platform::BoxCollider>().size = glm::vec3(kGroundPlaneSize, 0.1f, kGroundPlaneSize);

    SceneObject& width = Child(root, "World Width");
    // The object has no shape; its x scale alone carries the world width to the framing.
    width.SetLocalScale(glm::vec3(layout.camera.worldWidth, 1.0f, 1.0f));
    auto& framing = Child(root, "Framing").AddComponent<Engine::CameraZoomByWorldWidthSize>();
    framing._camera = camera;
    framing._objectSizeWorld = width;
    framing._world = world;
    // Must name the same layer as the ground plane above, or the cast finds nothing to hit.
    framing._groundLayerMask = Platform::LayerMask::Of(Core::Layers::Ground);

    // Sized after the framing's zoom, since it is created after the framing.
    SceneObject& backdrop = Child(camera.Owner(), "Backdrop", glm::vec3(0.0f, 0.0f, kBackdropDistance));
    LocationLook::Shape(backdrop, Platform::MeshKind::Box, glm::vec3(1.0f, 1.0f, 0.01f), layout.ground.color)
        .castsShadow = false;
    auto& quad = backdrop.AddComponent<Engine::QuadOnFullScreen>();
    quad._camera = camera;
    // Must equal the backdrop's own z offset, since the quad is sized for this distance.
    quad._distance = kBackdropDistance;
}

}  // namespace Velmora::App
