/*
 * Declares the scene tree's node, which combines a transform, an active state and a list of owned
 * components. Setters store local values and mark the cached world transforms of the object and
 * its subtree as stale; the world getters rebuild them on the next read, going up through the
 * parents. The active state runs the other way, pushed from parent to children whenever it
 * changes. The component templates stand below the class, after the include of Component.h,
 * because they use Component's members.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/ComponentType.h"
#include "platform/Object.h"
#include "platform/Ref.h"

namespace Velmora::Platform {

class Component;
class World;

// Euler angles in degrees, applied Z, then X, then Y (Y up, +Z forward, left-handed).
glm::quat QuatFromEuler(const glm::vec3& degrees);
// Returns angles from 0 up to 360, so -90 about Y reads back as 270. Other angles may come back
// for the same rotation: (100, 0, 0) reads as about (80, 180, 180). When X is within about a
// degree of straight up or down, Z is given as 0 and Y carries the whole turn.
glm::vec3 EulerFromQuat(const glm::quat& rotation);

// A node of the scene: name, active flag, layer, transform, parent and ordered children, and the
// components it owns. The world owns every scene object.
class SceneObject : public Object {
public:
    SceneObject(World& world, std::string name);
    ~SceneObject() override;

    World& GetWorld() const { return _world; }
    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }

    bool ActiveSelf() const { return _activeSelf; }
    // Held as a value and refreshed on changes, so reading it does not walk the parents.
    bool ActiveInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool active);
    int Layer() const { return _layer; }
    // Clamps to 0..31, so 40 becomes 31, and tells physics only when the layer really changes.
    void SetLayer(int layer);
    bool IsTemplatePrototype() const { return _prototype; }

    // Hierarchy.
    SceneObject* Parent() const { return _parent; }
    const std::vector<SceneObject*>& Children() const { return _children; }
    // By default the local values stay, so the object moves in the world along with its new
    // parent. With keepWorldPosition the world position and rotation are restored, but not the
    // scale. The object goes to the end of the new parent's children; a null parent makes it a
    // root.
    void SetParent(SceneObject* parent, bool keepWorldPosition = false);
    SceneObject* FindChild(const std::string& name) const;       // direct children
    SceneObject* FindDescendant(const std::string& name) const;  // depth first, including self
    // Gives 0 for a root, the same as for a first child.
    int SiblingIndex() const;

    // Transform.
    const glm::vec3& LocalPosition() const { return _localPosition; }
    void SetLocalPosition(const glm::vec3& position);
    const glm::quat& LocalRotation() const { return _localRotation; }
    void SetLocalRotation(const glm::quat& rotation);
    glm::vec3 LocalEulerAngles() const { return EulerFromQuat(_localRotation); }
    void SetLocalEulerAngles(const glm::vec3& degrees) { SetLocalRotation(QuatFromEuler(degrees)); }
    const glm::vec3& LocalScale() const { return _localScale; }
    void SetLocalScale(const glm::vec3& scale);
    glm::vec3 Position() const;
    // Converts through the parent's inverse matrix: under an unrotated parent at (10, 0, 0) with
    // scale 2, world (14, 0, 0) is stored as local (2, 0, 0).
    void SetPosition(const glm::vec3& position);
    glm::quat Rotation() const;
    void SetRotation(const glm::quat& rotation);
    glm::vec3 EulerAngles() const { return EulerFromQuat(Rotation()); }
    void SetEulerAngles(const glm::vec3& degrees) { SetRotation(QuatFromEuler(degrees)); }
    // Multiplies the local scales up the parents axis by axis, ignoring rotations: 3 under a
    // parent of 2 gives 6. It is not cached, so each call walks to the root.
    glm::vec3 LossyScale() const;
    glm::vec3 Forward() const { return Rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 Right() const { return Rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 Up() const { return Rotation() * glm::vec3(0, 1, 0); }
    const glm::mat4& LocalToWorld() const;
    const glm::mat4& WorldToLocal() const;
    glm::vec3 TransformPoint(const glm::vec3& local) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
    // Does nothing when the target is closer than about 1e-6, where no direction can be derived.
    void LookAt(const glm::vec3& target, const glm::vec3& up = glm::vec3(0, 1, 0));

    // Components.
    template <class T, class... Args>
    T& AddComponent(Args&&... args);
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    // Calls visit(T&) for each component GetComponents<T> would list, without building the list.
    template <class T, class Visit>
    void ForEachComponent(Visit&& visit) const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;
    // Unfiltered: it also holds components marked _destroying, which GetComponents leaves out.
    const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }

private:
    friend class World;
    friend class Scenes;

    Component& Attach(std::unique_ptr<Component> component, std::uint8_t hooks, ComponentClassId classId);
    void MarkTransformDirty();
    // Active means the parent is active, the own flag is set, and the object is neither a
    // prototype nor queued for destruction. If the result is unchanged the walk stops there, so an
    // already inactive child's subtree is not visited when its parent goes inactive.
    void RefreshActiveInHierarchy(bool parentActive);
    template <class T>
    void CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const;

    World& _world;
    std::string _name;
    bool _activeSelf = true;
    bool _activeInHierarchy = true;
    bool _prototype = false;
    bool _destroyQueued = false;
    bool _dontDestroy = false;
    int _layer = 0;
    int _scene = 0;
    // Plain pointers, as the world owns the objects; SetParent updates both sides of the link
    // together.
    SceneObject* _parent = nullptr;
    std::vector<SceneObject*> _children;
    // Held by pointer, so references returned by AddComponent stay valid when the vector grows.
    std::vector<std::unique_ptr<Component>> _components;

    glm::vec3 _localPosition{0.0f};
    glm::quat _localRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 _localScale{1.0f};
    // Filled in by const getters, hence mutable: even a const read may write to this object and
    // its parents.
    mutable glm::mat4 _localToWorld{1.0f};
    mutable glm::mat4 _worldToLocal{1.0f};
    mutable bool _matrixDirty = true;
    mutable bool _inverseDirty = true;
    mutable glm::quat _worldRotation{1.0f, 0.0f, 0.0f, 0.0f};
    mutable bool _rotationDirty = true;
    // Marked as changed and nothing has read the world transform since (matrices, rotation, scale).
    mutable bool _unreadSinceMarked = false;
    std::uint32_t _transformVersion = 0;

public:
    // Changes whenever this object's world transform changes after it has been read (through
    // LocalToWorld, WorldToLocal, Position, Rotation, LossyScale or what is built on them): a value
    // worked out from such a read holds while the version stays. Physics keeps bounds by it.
    std::uint32_t TransformVersion() const { return _transformVersion; }
};

}  // namespace Velmora::Platform

#include "platform/Component.h"

namespace Velmora::Platform {

template <class T, class... Args>
T& SceneObject::AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "components derive from Component");
    auto component = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *component;
    // Attach sees only the base class, so the values that depend on T are worked out here. It also
    // sets the owner, which is therefore not yet known while T's constructor runs.
    Attach(std::move(component), HooksOf<T>(), ClassIdOf<T>());
    return ref;
}

template <class T>
T* SceneObject::GetComponent() const {
    // Attach appends, so of several matches the one added first is returned.
    for (const auto& component : _components) {
        if (component->IsAlive() && !component->_destroying) {
            if (auto* found = ComponentAs<T>(*component)) {
                return found;
            }
        }
    }
    return nullptr;
}

template <class T>
std::vector<T*> SceneObject::GetComponents() const {
    std::vector<T*> found;
    for (const auto& component : _components) {
        if (auto* typed = ComponentAs<T>(*component); typed != nullptr && !component->_destroying) {
            found.push_back(typed);
        }
    }
    return found;
}

template <class T, class Visit>
void SceneObject::ForEachComponent(Visit&& visit) const {
    // Walks the live vector, so visit must not add components to this object; code that does so
    // can go through the list from GetComponents instead.
    for (const auto& component : _components) {
        if (auto* typed = ComponentAs<T>(*component); typed != nullptr && !component->_destroying) {
            visit(*typed);
        }
    }
}

template <class T>
void SceneObject::CollectInChildren(std::vector<T*>& out, bool includeInactive, bool firstOnly) const {
    // An inactive object hides its whole subtree. Prototypes are exempt because they count as
    // inactive whatever their own flag says, and a search in them would find nothing.
    if (!includeInactive && !_activeInHierarchy && !_prototype) {
        return;
    }
    for (T* component : GetComponents<T>()) {
        out.push_back(component);
        if (firstOnly) {
            return;
        }
    }
    for (const SceneObject* child : _children) {
        child->CollectInChildren(out, includeInactive, firstOnly);
        // Relies on the caller passing an empty list when firstOnly is set, since anything in it
        // counts as the match.
        if (firstOnly && !out.empty()) {
            return;
        }
    }
}

template <class T>
T* SceneObject::GetComponentInChildren(bool includeInactive) const {
    std::vector<T*> found;
    CollectInChildren(found, includeInactive, true);
    return found.empty() ? nullptr : found.front();
}

template <class T>
std::vector<T*> SceneObject::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> found;
    CollectInChildren(found, includeInactive, false);
    return found;
}

template <class T>
T* SceneObject::GetComponentInParent() const {
    // Starts with the object itself, and inactive objects count too.
    for (const SceneObject* node = this; node != nullptr; node = node->_parent) {
        if (T* found = node->GetComponent<T>()) {
            return found;
        }
    }
    return nullptr;
}

}  // namespace Velmora::Platform
