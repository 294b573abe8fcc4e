#include "platform/SceneObject.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/MatrixProducts.h"
#include "platform/Physics.h"
#include "platform/World.h"

namespace Velmora::Platform {

namespace {
// The library calls below give exact answers at zero (C's Annex F, which glibc follows), and most
// Euler triples have zero in them: a rotation about one axis only. These forms skip the calls there
// and give the same bits everywhere.

// glm::angleAxis: sin(±0) is ±0 and cos(±0) is 1.
glm::quat AxisRotation(float angle, const glm::vec3& axis) {
    const float half = angle * 0.5f;
    if (half == 0.0f) {
        return glm::quat(1.0f, axis * half);
    }
    return glm::quat(std::cos(half), axis * std::sin(half));
}

// asin(±0) is ±0.
float Asin(float value) {
    return value == 0.0f ? value : std::asin(value);
}

// atan2(±0, x) is ±0 for every x > 0.
float Atan2(float y, float x) {
    return y == 0.0f && x > 0.0f ? y : std::atan2(y, x);
}

// fmod(x, 360) is x itself for x in [0, 360), and x − 360 for x in [360, 720), where that
// difference is exact (Sterbenz).
float Wrap360(float degrees) {
    if (degrees >= 0.0f && degrees < 360.0f) {
        return degrees;
    }
    if (degrees >= 360.0f && degrees < 720.0f) {
        return degrees - 360.0f;
    }
    return std::fmod(degrees, 360.0f);
}
}  // namespace

glm::quat QuatFromEuler(const glm::vec3& degrees) {
    const glm::vec3 r = glm::radians(degrees);
    return AxisRotation(r.y, glm::vec3(0, 1, 0)) * AxisRotation(r.x, glm::vec3(1, 0, 0)) *
           AxisRotation(r.z, glm::vec3(0, 0, 1));
}

glm::vec3 EulerFromQuat(const glm::quat& rotation) {
    const glm::mat3 m = glm::mat3_cast(rotation);
    // m[column][row]; the rotation is Ry * Rx * Rz.
    const float sinX = std::clamp(-m[2][1], -1.0f, 1.0f);
    glm::vec3 radians;
    radians.x = Asin(sinX);
    if (std::abs(sinX) < 0.9999f) {
        radians.y = Atan2(m[2][0], m[2][2]);
        radians.z = Atan2(m[0][1], m[1][1]);
    } else {
        radians.y = Atan2(-m[0][2], m[0][0]);
        radians.z = 0.0f;
    }
    glm::vec3 degrees = glm::degrees(radians);
    for (int i = 0; i < 3; ++i) {
        degrees[i] = Wrap360(degrees[i] + 360.0f);
    }
    return degrees;
}

SceneObject::SceneObject(World& world, std::string name) : _world(world), _name(std::move(name)) {}

SceneObject::~SceneObject() = default;

void SceneObject::SetActive(bool active) {
    if (_activeSelf == active) {
        return;
    }
    _activeSelf = active;
    RefreshActiveInHierarchy(_parent == nullptr || _parent->_activeInHierarchy);
}

void SceneObject::RefreshActiveInHierarchy(bool parentActive) {
    const bool now = parentActive && _activeSelf && !_prototype && !_destroyQueued;
    if (now == _activeInHierarchy) {
        return;
    }
    _activeInHierarchy = now;
    for (std::size_t i = 0; i < _components.size(); ++i) {
        _world.ActivationChanged(*_components[i], now);
    }
    for (std::size_t i = 0; i < _children.size(); ++i) {
        _children[i]->RefreshActiveInHierarchy(now);
    }
}

void SceneObject::SetLayer(int layer) {
    const int clamped = std::clamp(layer, 0, 31);
    if (clamped == _layer) {
        return;
    }
    _layer = clamped;
    _world.GetPhysics().LayerChanged();
}

void SceneObject::SetParent(SceneObject* parent, bool keepWorldPosition) {
    if (parent == _parent || parent == this) {
        return;
    }
    const glm::vec3 position = Position();
    const glm::quat rotation = Rotation();
    if (_parent != nullptr) {
        std::erase(_parent->_children, this);
    }
    _parent = parent;
    ++_world._hierarchyVersion;
    if (_parent != nullptr) {
        _parent->_children.push_back(this);
    }
    if (keepWorldPosition) {
        SetPosition(position);
        SetRotation(rotation);
    }
    MarkTransformDirty();
    RefreshActiveInHierarchy(_parent == nullptr || _parent->_activeInHierarchy);
}

SceneObject* SceneObject::FindChild(const std::string& name) const {
    for (SceneObject* child : _children) {
        if (child->_name == name) {
            return child;
        }
    }
    return nullptr;
}

SceneObject* SceneObject::FindDescendant(const std::string& name) const {
    if (_name == name) {
        return const_cast<SceneObject*>(this);
    }
    for (SceneObject* child : _children) {
        if (SceneObject* found = child->FindDescendant(name)) {
            return found;
        }
    }
    return nullptr;
}

int SceneObject::SiblingIndex() const {
    if (_parent == nullptr) {
        return 0;
    }
    const auto& siblings = _parent->_children;
    return static_cast<int>(std::find(siblings.begin(), siblings.end(), this) - siblings.begin());
}

// An object marked before and not read since has its whole subtree marked and unread (a read of a
// child reads its parents), so a second change before the next read need not walk the subtree: a
// parcel moved every step and drawn once a frame, or never when nothing draws, with its look below.
void SceneObject::MarkTransformDirty() {
    ++_transformVersion;
    if (_unreadSinceMarked) {
        return;
    }
    _unreadSinceMarked = true;
    _matrixDirty = true;
    _inverseDirty = true;
    _rotationDirty = true;
    for (SceneObject* child : _children) {
        child->MarkTransformDirty();
    }
}

// Setting the same position again (bit for bit) changes nothing, so the matrices and every cache
// kept by the transform version stay as they are: a body moved by physics to where its conveyor
// already put it is the common case.
void SceneObject::SetLocalPosition(const glm::vec3& position) {
    if (std::memcmp(&position, &_localPosition, sizeof position) == 0) {
        return;
    }
    _localPosition = position;
    MarkTransformDirty();
}

// Like the position: a rotation that normalises to the one held, bit for bit, changes nothing (a
// camera that looks at its target every frame from where it stands).
void SceneObject::SetLocalRotation(const glm::quat& rotation) {
    const glm::quat normalized = glm::normalize(rotation);
    if (std::memcmp(&normalized, &_localRotation, sizeof normalized) == 0) {
        return;
    }
    _localRotation = normalized;
    MarkTransformDirty();
}

void SceneObject::SetLocalScale(const glm::vec3& scale) {
    _localScale = scale;
    MarkTransformDirty();
}

const glm::mat4& SceneObject::LocalToWorld() const {
    if (_matrixDirty) {
        // T * R * S built directly: the rotation's columns scaled, the translation in the last.
        const glm::mat3 rotation = glm::mat3_cast(_localRotation);
        glm::mat4 local(1.0f);
        for (int axis = 0; axis < 3; ++axis) {
            local[axis] = glm::vec4(rotation[axis] * _localScale[axis], 0.0f);
        }
        local[3] = glm::vec4(_localPosition, 1.0f);
        _localToWorld = _parent != nullptr ? Multiply(_parent->LocalToWorld(), local) : local;
        _matrixDirty = false;
        _unreadSinceMarked = false;
    }
    return _localToWorld;
}

const glm::mat4& SceneObject::WorldToLocal() const {
    if (_inverseDirty) {
        _worldToLocal = glm::inverse(LocalToWorld());
        _inverseDirty = false;
    }
    return _worldToLocal;
}

glm::vec3 SceneObject::Position() const {
    return glm::vec3(LocalToWorld()[3]);
}

void SceneObject::SetPosition(const glm::vec3& position) {
    if (_parent == nullptr) {
        SetLocalPosition(position);
    } else {
        SetLocalPosition(glm::vec3(Multiply(_parent->WorldToLocal(), glm::vec4(position, 1.0f))));
    }
}

glm::quat SceneObject::Rotation() const {
    if (_rotationDirty) {
        _worldRotation = _parent != nullptr ? _parent->Rotation() * _localRotation : _localRotation;
        _rotationDirty = false;
        _unreadSinceMarked = false;
    }
    return _worldRotation;
}

void SceneObject::SetRotation(const glm::quat& rotation) {
    SetLocalRotation(_parent != nullptr ? glm::inverse(_parent->Rotation()) * rotation : rotation);
}

glm::vec3 SceneObject::LossyScale() const {
    _unreadSinceMarked = false;
    return _parent != nullptr ? _parent->LossyScale() * _localScale : _localScale;
}

glm::vec3 SceneObject::TransformPoint(const glm::vec3& local) const {
    return glm::vec3(Multiply(LocalToWorld(), glm::vec4(local, 1.0f)));
}

glm::vec3 SceneObject::InverseTransformPoint(const glm::vec3& world) const {
    return glm::vec3(Multiply(WorldToLocal(), glm::vec4(world, 1.0f)));
}

void SceneObject::LookAt(const glm::vec3& target, const glm::vec3& up) {
    const glm::vec3 direction = target - Position();
    if (glm::dot(direction, direction) < 1e-12f) {
        return;
    }
    SetRotation(glm::quatLookAtLH(glm::normalize(direction), up));
}

Component& SceneObject::Attach(std::unique_ptr<Component> component, std::uint8_t hooks,
                               ComponentClassId classId) {
    Component& ref = *component;
    ref._owner = this;
    ref._hooks = hooks;
    ref._classId = classId;
    _components.push_back(std::move(component));
    _world.RegisterComponent(ref);
    return ref;
}

}  // namespace Velmora::Platform
