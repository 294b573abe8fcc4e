/*
 * Builds the camera's view and projection matrices on demand and converts points between screen,
 * viewport and world with them. Both matrices are cached, and each rebuild raises one shared
 * counter, which tells the cached inverse of their product that it is stale. Picking goes from
 * pixels to viewport to normalised device coordinates and back through that inverse.
 */
#include "platform/Camera.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/World.h"

namespace Velmora::Platform {

namespace {
float Aspect(const glm::ivec2& size) {
    // A height of 0 gives aspect 1 instead of a division by zero.
    return size.y > 0 ? static_cast<float>(size.x) / size.y : 1.0f;
}
}  // namespace

void Camera::OnEnable() {
    if (isMain) {
        GetWorld().SetMainCamera(this);
    }
}

void Camera::OnDisable() {
    // Another camera may have taken the slot since, so only its present holder clears it.
    if (GetWorld().MainCamera() == this) {
        GetWorld().SetMainCamera(nullptr);
    }
}

const glm::mat4& Camera::ViewMatrix() const {
    const SceneObject& object = Owner();
    if (!_viewValid || _viewVersion != object.TransformVersion()) {
        const glm::vec3 eye = object.Position();
        _view = glm::lookAtLH(eye, eye + object.Forward(), object.Up());
        _viewVersion = object.TransformVersion();
        _viewValid = true;
        ++_matricesMade;
    }
    return _view;
}

const glm::mat4& Camera::ProjectionMatrix(float aspect) const {
    const ProjectionKey key{projection, fieldOfView, orthographicSize, nearClip, farClip, aspect};
    if (_projectionValid && key == _projectionKey) {
        return _projection;
    }
    if (projection == Projection::Orthographic) {
        const float h = orthographicSize;
        const float w = h * aspect;
        _projection = glm::orthoLH_NO(-w, w, -h, h, nearClip, farClip);
    } else {
        _projection = glm::perspectiveLH_NO(glm::radians(fieldOfView), aspect, nearClip, farClip);
    }
    _projectionKey = key;
    _projectionValid = true;
    ++_matricesMade;
    return _projection;
}

// Kept until the view or the projection is made again.
const glm::mat4& Camera::InverseViewProjection(float aspect) const {
    // Both calls come before the check, since either may rebuild its matrix and raise
    // _matricesMade.
    const glm::mat4& projectionMatrix = ProjectionMatrix(aspect);
    const glm::mat4& view = ViewMatrix();
    if (!_inverseValid || _inverseOf != _matricesMade) {
        _inverse = glm::inverse(projectionMatrix * view);
        _inverseOf = _matricesMade;
        _inverseValid = true;
    }
    return _inverse;
}

Ray Camera::ViewportPointToRay(const glm::vec2& viewport, float aspect) const {
    const glm::mat4& inverse = InverseViewProjection(aspect);
    // Viewport y runs down and device y runs up, hence the flip: (0, 0) becomes (-1, 1).
    const glm::vec2 ndc(viewport.x * 2.0f - 1.0f, 1.0f - viewport.y * 2.0f);
    glm::vec4 nearPoint = inverse * glm::vec4(ndc, -1.0f, 1.0f);
    glm::vec4 farPoint = inverse * glm::vec4(ndc, 1.0f, 1.0f);
    nearPoint /= nearPoint.w;
    farPoint /= farPoint.w;
    return Ray{glm::vec3(nearPoint), glm::normalize(glm::vec3(farPoint - nearPoint))};
}

Ray Camera::ScreenPointToRay(const glm::vec2& screen, const glm::ivec2& screenSize) const {
    const glm::vec2 size(screenSize);
    return ViewportPointToRay(screen / size, Aspect(screenSize));
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world, const glm::ivec2& screenSize) const {
    const glm::mat4& view = ViewMatrix();
    return Project(view, ProjectionMatrix(Aspect(screenSize)), world, screenSize);
}

Camera::ScreenProjection Camera::ProjectionFor(const glm::ivec2& screenSize) const {
    const glm::mat4& view = ViewMatrix();
    return ScreenProjection{view, ProjectionMatrix(Aspect(screenSize)), screenSize};
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen, const glm::ivec2& screenSize) const {
    const Ray ray = ScreenPointToRay(glm::vec2(screen), screenSize);
    if (projection == Projection::Orthographic) {
        // The ray starts on the near plane, already nearClip in front of the camera: for z 10 and
        // nearClip 0.3 it runs 9.7 further.
        return ray.At(screen.z - nearClip);
    }
    const float along = glm::dot(ray.direction, Owner().Forward());
    // z is depth along the forward axis, but a ray off the centre is slanted and must run further.
    // At 60 degrees from forward, along is 0.5, so depth 10 takes 20 units.
    return Owner().Position() + ray.direction * (along != 0.0f ? screen.z / along : screen.z);
}

}  // namespace Velmora::Platform
