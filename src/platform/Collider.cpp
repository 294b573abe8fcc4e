/*
 * Enters colliders and kinematic bodies into the physics while they are enabled, and works out ray
 * hits and world bounds for boxes and spheres. CachedBounds sits in front of the virtual
 * WorldBounds and calls it again only when the transform version, the centre or the extent differs
 * from what the kept bounds were made with.
 */
#include "platform/Collider.h"

#include <algorithm>
#include <cmath>

#include "platform/Physics.h"
#include "platform/SameBits.h"
#include "platform/World.h"

namespace Velmora::Platform {

void Collider::OnEnable() { GetWorld().GetPhysics().Add(this); }
void Collider::OnDisable() { GetWorld().GetPhysics().Remove(this); }
void Collider::OnDestroy() { GetWorld().GetPhysics().Remove(this); }

void KinematicBody::OnEnable() { GetWorld().GetPhysics().Add(this); }
void KinematicBody::OnDisable() { GetWorld().GetPhysics().Remove(this); }

void KinematicBody::MoveNow(const glm::vec3& position) {
    // A body out of the physics step keeps its request until it is back, as a requested move does.
    if (!_inPhysics) {
        MovePosition(position);
        return;
    }
    _hasTarget = false;
    Owner().SetPosition(position);
}

const Bounds& Collider::CachedBounds() const {
    const std::uint32_t version = Owner().TransformVersion();
    const glm::vec3 extent = Extent();
    // The centre and size are public fields that can be written without notice, so the transform
    // version alone would miss a change to them.
    if (!_boundsValid || version != _boundsVersion || !SameBits(center, _boundsCenter) ||
        !SameBits(extent, _boundsExtent)) {
        _bounds = WorldBounds();
        _boundsVersion = version;
        _boundsCenter = center;
        _boundsExtent = extent;
        _boundsValid = true;
    }
    return _bounds;
}

float BoxCollider::Intersect(const Ray& ray) const {
    // Slab test in the box's own space, which also handles rotation and scale.
    const glm::mat4& toLocal = Owner().WorldToLocal();
    const glm::vec3 origin = glm::vec3(toLocal * glm::vec4(ray.origin, 1.0f)) - center;
    const glm::vec3 direction = glm::vec3(toLocal * glm::vec4(ray.direction, 0.0f));
    const glm::vec3 half = size * 0.5f;
    float tMin = -1e30f;
    float tMax = 1e30f;
    for (int axis = 0; axis < 3; ++axis) {
        // A ray parallel to this pair of faces never crosses them, and dividing would blow up: it
        // misses unless it starts between them.
        if (std::abs(direction[axis]) < 1e-12f) {
            if (origin[axis] < -half[axis] || origin[axis] > half[axis]) {
                return -1.0f;
            }
            continue;
        }
        float t1 = (-half[axis] - origin[axis]) / direction[axis];
        float t2 = (half[axis] - origin[axis]) / direction[axis];
        if (t1 > t2) {
            std::swap(t1, t2);
        }
        // The ray is in the box from the latest entry to the earliest exit over the three axes.
        // With half 1, origin -3 and direction 1, an axis gives 2 and 4.
        tMin = std::max(tMin, t1);
        tMax = std::min(tMax, t2);
        if (tMin > tMax) {
            return -1.0f;
        }
    }
    if (tMax < 0.0f) {
        return -1.0f;
    }
    // Parameters are in local units: measure the world distance of the hit point.
    const float t = tMin >= 0.0f ? tMin : 0.0f;
    // A ray starting inside has t 0 and so distance 0. The centre, subtracted for the test, is
    // added back before the transform.
    const glm::vec3 localHit = origin + direction * t + center;
    const glm::vec3 worldHit = Owner().TransformPoint(localHit);
    return glm::length(worldHit - ray.origin);
}

Bounds BoxCollider::WorldBounds() const {
    // The box's centre moves with the matrix; its half extents project onto each world axis.
    const glm::mat4& m = Owner().LocalToWorld();
    const glm::vec3 worldCenter = glm::vec3(m * glm::vec4(center, 1.0f));
    const glm::vec3 half = size * 0.5f;
    glm::vec3 extent(0.0f);
    for (int axis = 0; axis < 3; ++axis) {
        // Absolute values keep opposing axes from cancelling: a unit cube turned 45 degrees about
        // y reaches 0.354 + 0.354 = 0.707 along x.
        extent += glm::abs(glm::vec3(m[axis])) * half[axis];
    }
    return Bounds{worldCenter - extent, worldCenter + extent};
}

float SphereCollider::Intersect(const Ray& ray) const {
    const glm::vec3 scale = glm::abs(Owner().LossyScale());
    // The largest axis scale keeps the shape a sphere: radius 0.5 under scale (1, 2, 1) becomes 1.
    // WorldBounds uses the same radius.
    const float r = radius * std::max({scale.x, scale.y, scale.z});
    const glm::vec3 c = Owner().TransformPoint(center);
    const glm::vec3 oc = ray.origin - c;
    const float b = glm::dot(oc, ray.direction);
    // This quadratic leaves out the squared length of the direction, so the direction must be
    // normalised. From 5 units away, straight at radius 1: b -5, cc 24, disc 1, hit at 4.
    const float cc = glm::dot(oc, oc) - r * r;
    const float disc = b * b - cc;
    if (disc < 0.0f) {
        return -1.0f;
    }
    const float root = std::sqrt(disc);
    // From inside the sphere the nearer root is negative, so the exit point counts, where a box
    // would give 0.
    const float t = -b - root >= 0.0f ? -b - root : -b + root;
    return t >= 0.0f ? t : -1.0f;
}

Bounds SphereCollider::WorldBounds() const {
    const glm::vec3 scale = glm::abs(Owner().LossyScale());
    const float r = radius * std::max({scale.x, scale.y, scale.z});
    const glm::vec3 c = Owner().TransformPoint(center);
    return Bounds{c - glm::vec3(r), c + glm::vec3(r)};
}

}  // namespace Velmora::Platform
