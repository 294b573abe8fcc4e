/*
 * Places its object on a sphere around a target from wanted angles and a wanted distance, and
 * turns it to face the target. The setters store wanted values; a pass, run in LateUpdate or by a
 * direct call, brings the current angles, distance and centre up to them, then derives the
 * position from those three. In smooth mode each of them advances by its own speed times the frame
 * time, otherwise they take the wanted values at once.
 */
#include "input/RotationAroundTargetController.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include <glm/gtc/quaternion.hpp>

#include "platform/Camera.h"
#include "platform/SceneObject.h"
#include "platform/World.h"

namespace Velmora {

namespace {

constexpr float kSmallest = std::numeric_limits<float>::denorm_min();

float FrameTime(const Platform::Component& component) {
    return static_cast<float>(component.GetWorld().Time().DeltaTime());
}

// Moves `from` towards `to` by at most `step`, landing on `to` when it is within the step.
glm::vec3 MoveTowards(const glm::vec3& from, const glm::vec3& to, float step) {
    const glm::vec3 gap = to - from;
    const float length = glm::length(gap);
    // A gap of (3, 0, 4) has length 5, so a step of 1 moves by (0.6, 0, 0.8). The zero check keeps
    // the division defined even for a negative step.
    return length <= step || length == 0.0f ? to : from + gap / length * step;
}

// An angle brought into [0, 360), as angles read back from a rotation are.
float Wrap(float degrees) {
    // fmod keeps the sign of its argument, so -90 stays -90 and needs a turn added to become 270,
    // while 450 gives 90 directly.
    const float wrapped = std::fmod(degrees, 360.0f);
    return wrapped < 0.0f ? wrapped + 360.0f : wrapped;
}

}  // namespace

// Current values start equal to the wanted ones, so a swing begins only if the angles or distance
// are changed afterwards. The centre starts at the object's own position, and smooth mode eases it
// from there to the target.
void RotationAroundTargetController::Awake() {
    _currentPosition = Owner().Position();
    _currentAngles = _angles;
    _currentDistance = _distance;
}

void RotationAroundTargetController::LateUpdate() {
    UpdatePositionAroundTarget(_smoothMove);
}

// The zoom changes at once, while in smooth mode the distance on the sphere follows over later
// passes. The event is raised on every call, even for an unchanged value.
void RotationAroundTargetController::SetDistance(float distance) {
    _distance = distance;
    if (_camera) {
        _camera->orthographicSize = distance;
    }
    OnChangeDistance.Invoke(distance);
}

// A read-only axis ignores the call silently. Values are stored as given, neither clamped nor
// wrapped.
void RotationAroundTargetController::SetAngleX(float x) {
    if (!_readOnlyAngleX) {
        _angles.x = x;
    }
}

void RotationAroundTargetController::SetAngleY(float y) {
    if (!_readOnlyAngleY) {
        _angles.y = y;
    }
}

void RotationAroundTargetController::ChangeAngleX(float dx) {
    if (!_readOnlyAngleX) {
        _angles.x += dx;
    }
}

void RotationAroundTargetController::ChangeAngleY(float dy) {
    if (!_readOnlyAngleY) {
        _angles.y += dy;
    }
}

// Null is accepted and makes the world origin the centre. The current centre is not reset, so
// smooth mode glides from the old target to the new one.
void RotationAroundTargetController::SetTarget(Platform::SceneObject* target) {
    _target = target;
}

bool RotationAroundTargetController::PassInputs::operator==(const PassInputs& other) const {
    // Comparing bytes makes a NaN equal to itself, which a float comparison would not.
    return std::memcmp(values.data(), other.values.data(), sizeof values) == 0 && target == other.target &&
           targetVersion == other.targetVersion && ownVersion == other.ownVersion && smooth == other.smooth;
}

// Anything new that a pass comes to read has to be added here, or a change in it would go
// unnoticed. The frame time belongs here because the smooth steps depend on it.
RotationAroundTargetController::PassInputs RotationAroundTargetController::InputsOf(bool smooth) const {
    PassInputs inputs;
    inputs.values = {_angles.x,          _angles.y,          _currentAngles.x,   _currentAngles.y,
                     _distance,          _currentDistance,   _currentPosition.x, _currentPosition.y,
                     _currentPosition.z, _offsetPosition.x,  _offsetPosition.y,  _offsetPosition.z,
                     _moveSpeedAngles,   _moveSpeedDistance, _moveSpeedPosition, FrameTime(*this)};
    inputs.target = _target.Get();
    inputs.targetVersion = inputs.target != nullptr ? inputs.target->TransformVersion() : 0;
    inputs.ownVersion = Owner().TransformVersion();
    inputs.smooth = smooth;
    return inputs;
}

void RotationAroundTargetController::UpdatePositionAroundTarget(bool smooth) {
    // A pass is a function of its inputs: one that moved nothing moves nothing again until they
    // change (the camera at rest, most frames).
    const PassInputs inputs = InputsOf(smooth);
    if (_atRest && inputs == _restInputs) {
        return;
    }
    // All three run before the position is derived from them; otherwise it would lag a pass
    // behind.
    UpdateAngles(smooth);
    UpdateDistance(smooth);
    UpdatePosition(smooth);
    const glm::vec3 position = GetCurrentPosition() + _offsetPosition;
    // A camera at rest is left alone: placing it again would mark it and its children as moved.
    if (position != Owner().Position() || TargetPosition() != _lookedAt) {
        Owner().SetPosition(position);
        UpdateDirection();
    }
    _restInputs = InputsOf(smooth);
    _atRest = _restInputs == inputs;
}

void RotationAroundTargetController::UpdateAngles(bool smooth) {
    if (!smooth) {
        // Handlers run before the current angles are replaced, so Angles() still returns the old
        // ones inside them; the new ones are the argument.
        if (glm::distance(_currentAngles, _angles) > kSmallest) {
            OnChangedAngles.Invoke(_angles);
        }
        _currentAngles = _angles;
        return;
    }
    const glm::quat from = Platform::QuatFromEuler(glm::vec3(_currentAngles, 0.0f));
    const glm::quat to = Platform::QuatFromEuler(glm::vec3(_angles, 0.0f));
    // A quaternion and its negative are the same rotation, so the sign is dropped. The upper limit
    // keeps rounding from pushing acos outside its domain and yielding NaN.
    const float c = std::min(std::fabs(glm::dot(from, to)), 1.0f);
    // The dot product is the cosine of half the angle between the rotations: 0.7071 gives 45
    // degrees, doubled to 90.
    const float angle = glm::degrees(2.0f * std::acos(c));
    // Arrived: the wanted angles themselves, not their noisy reading back from a rotation.
    glm::vec3 e(Wrap(_angles.x), Wrap(_angles.y), 0.0f);
    // Above this cosine the rotations are within about 0.16 degrees, and the wanted angles are
    // taken directly.
    if (c <= 0.999999f && angle > 0.0f) {
        // The fraction makes the turn a fixed number of degrees: at 90 a second, a frame of 0.02 s
        // allows 1.8, which is 0.02 of a remaining 90.
        e = Platform::EulerFromQuat(
            glm::slerp(from, to, std::min(1.0f, _moveSpeedAngles * FrameTime(*this) / angle)));
        e.z = e.z > 180.0f ? e.z - 360.0f : e.z;  // a roll read as a hair under 360 is none
    }
    if (glm::distance(glm::vec3(_currentAngles, 0.0f), e) > kSmallest) {
        OnChangedAngles.Invoke(glm::vec2(e.x, e.y));
    }
    _currentAngles = glm::vec2(e.x, e.y);
}

void RotationAroundTargetController::UpdateDistance(bool smooth) {
    if (!smooth) {
        _currentDistance = _distance;
        return;
    }
    const float step = _moveSpeedDistance * FrameTime(*this);
    const float gap = _distance - _currentDistance;
    // copysign gives the step the direction of the gap: from 10 towards 7 with a step of 0.2 the
    // result is 9.8.
    _currentDistance = std::fabs(gap) <= step ? _distance : _currentDistance + std::copysign(step, gap);
}

void RotationAroundTargetController::UpdatePosition(bool smooth) {
    if (!smooth) {
        // Without a target the centre keeps its old value, which GetCurrentPosition then leaves
        // out.
        if (_target) {
            _currentPosition = _target->Position();
        }
        return;
    }
    _currentPosition = MoveTowards(_currentPosition, TargetPosition(), _moveSpeedPosition * FrameTime(*this));
}

glm::vec3 RotationAroundTargetController::GetCurrentPosition() const {
    // The half turn puts heading 0 on the negative z side: angles of (0, 0) and a distance of 10
    // give (0, 0, -10) from the centre.
    const glm::quat rotation =
        Platform::QuatFromEuler(glm::vec3(-_currentAngles.x, _currentAngles.y - 180.0f, 0.0f));
    const glm::vec3 around = rotation * glm::vec3(0.0f, 0.0f, 1.0f) * _currentDistance;
    return _target ? around + _currentPosition : around;
}

void RotationAroundTargetController::UpdateDirection() {
    // Faces the target itself, not the eased centre, so the target stays in the middle of the view
    // while the centre is still catching up.
    Owner().LookAt(TargetPosition());
}

glm::vec3 RotationAroundTargetController::TargetPosition() const {
    return _target ? _target->Position() : glm::vec3(0.0f);
}

}  // namespace Velmora
