#pragma once

#include "catalogs/LocationLayout.h"

namespace Velmora::Platform {
class Camera;
class SceneObject;
}  // namespace Velmora::Platform

namespace Velmora::App {

struct LocationCamera {
    Platform::Camera* camera = nullptr;
    Platform::SceneObject* dolly = nullptr;  // what the scroll moves; the camera orbits a point on it
};

// The location's orthographic camera: a dolly for the scroll, the camera orbiting a focus on it
// (with its arrival turn), and a backdrop far behind the world in the ground's colour.
LocationCamera BuildLocationCamera(Platform::SceneObject& root, const LocationLayout& layout);

// The framing that zooms the camera to the world width and places `world` on the ground under the
// screen point above the bottom panel. Built before the world's colliders, which register where the
// framing put them; the ground it casts against lies outside the world and never moves.
void BuildFraming(Platform::SceneObject& root, const LocationLayout& layout, Platform::Camera& camera,
                  Platform::SceneObject& world);

}  // namespace Velmora::App
