#pragma once

#include <glm/glm.hpp>

namespace Velmora::Platform {
class RectTransform;
class SceneObject;
}  // namespace Velmora::Platform

namespace Velmora::Engine {

// Where an element's pivot lies, in units of its root canvas: the interface's "world position".
glm::vec2 CanvasPosition(const Platform::RectTransform& rect);
// Moves the element (through its anchored position) so that its pivot lies at the canvas point.
void SetCanvasPosition(Platform::RectTransform& rect, const glm::vec2& canvasPoint);
// Moves the element under `parent`, keeping where it lies on the canvas.
void SetParentKeepingPosition(Platform::RectTransform& rect, Platform::SceneObject& parent);

}  // namespace Velmora::Engine
