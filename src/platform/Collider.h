#pragma once

#include <glm/glm.hpp>

#include "platform/Component.h"
#include "platform/Ray.h"

namespace Velmora::Platform {

// A collision shape on its object's layer; a trigger reports bodies that enter it.
class Collider : public Component {
public:
    glm::vec3 center{0.0f};
    bool isTrigger = false;
    // For a trigger: the layers of the bodies it reports. Narrowing it spares the physics step the
    // bounds of every other moving collider.
    std::uint32_t detectLayers = 0xFFFFFFFFu;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // The distance along the ray to the first point of the shape, or a negative value.
    virtual float Intersect(const Ray& ray) const = 0;
    virtual Bounds WorldBounds() const = 0;
    // WorldBounds, recomputed only when the object has moved or the shape has changed since the
    // last call.
    const Bounds& CachedBounds() const;
    bool IsStatic() const { return _static; }

private:
    friend class Physics;
    bool _static = true;
    bool _registered = false;
    mutable std::uint32_t _rayStamp = 0;
    // What the shape's size is; the cached bounds hold for it.
    virtual glm::vec3 Extent() const = 0;

    mutable Bounds _bounds;
    mutable std::uint32_t _boundsVersion = 0;
    mutable glm::vec3 _boundsCenter{0.0f};
    mutable glm::vec3 _boundsExtent{0.0f};
    mutable bool _boundsValid = false;
};

class BoxCollider : public Collider {
public:
    glm::vec3 size{1.0f};
    float Intersect(const Ray& ray) const override;
    Bounds WorldBounds() const override;

private:
    glm::vec3 Extent() const override { return size; }
};

class SphereCollider : public Collider {
public:
    float radius = 0.5f;
    float Intersect(const Ray& ray) const override;
    Bounds WorldBounds() const override;

private:
    glm::vec3 Extent() const override { return glm::vec3(radius); }
};

// Marks an object (and its colliders) as moving: requested moves are applied in the physics
// step, and its colliders entering a trigger are reported once per entry.
class KinematicBody : public Component {
public:
    void MovePosition(const glm::vec3& position) {
        _target = position;
        _hasTarget = true;
    }
    // MovePosition applied at once rather than in the physics step, with the very same result: for
    // a mover that sets its bodies every step, so that an object is not written twice. A move still
    // pending is dropped, as this later request would have replaced it.
    void MoveNow(const glm::vec3& position);
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class Physics;
    glm::vec3 _target{0.0f};
    bool _hasTarget = false;
    bool _inPhysics = false;
};

}  // namespace Velmora::Platform
