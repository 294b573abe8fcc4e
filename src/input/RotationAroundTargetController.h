#pragma once

#include <array>
#include <cstdint>

#include <glm/glm.hpp>

#include "input/IRotationAroundTargetController.h"
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Ref.h"

namespace Velmora::Platform {
class Camera;
class SceneObject;
}  // namespace Velmora::Platform

namespace Velmora {

// Keeps its object (a camera) on a sphere around a target and looking at it: current angles,
// distance and centre move towards the wanted ones, at once or at fixed speeds, once per frame
// after all other per-frame work. The wanted distance is also the orthographic size of `_camera`
// when one is set; without one the zoom stays with whoever owns it.
class RotationAroundTargetController : public Platform::Component, public IRotationAroundTargetController {
public:
    // Authored configuration.
    glm::vec2 _angles{0.0f};
    float _distance = 10.0f;
    float _moveSpeedAngles = 90.0f;    // degrees a second
    float _moveSpeedDistance = 10.0f;  // units a second
    float _moveSpeedPosition = 10.0f;  // units a second
    bool _smoothMove = false;          // smooth mode needs a target
    bool _readOnlyAngleX = false;
    bool _readOnlyAngleY = false;
    glm::vec3 _offsetPosition{0.0f};
    Platform::Ref<Platform::SceneObject> _target;
    Platform::Ref<Platform::Camera> _camera;

    Platform::Event<float> OnChangeDistance;

    void SetDistance(float distance) override;
    void SetAngleX(float x) override;
    void SetAngleY(float y) override;
    void ChangeAngleX(float dx);
    void ChangeAngleY(float dy);
    void SetTarget(Platform::SceneObject* target);
    void UpdatePositionAroundTarget(bool smooth) override;
    glm::vec2 Angles() const override { return _currentAngles; }
    float Distance() const override { return _distance; }
    Platform::SceneObject* Target() const { return _target.Get(); }

    glm::vec3 GetCurrentPosition() const;
    void UpdateDirection();
    void UpdatePosition(bool smooth);
    void UpdateDistance(bool smooth);
    void UpdateAngles(bool smooth);

    void Awake() override;
    void LateUpdate() override;

private:
    // Everything a pass reads: the same inputs, bit for bit, give the same pass.
    struct PassInputs {
        std::array<float, 16> values{};
        const Platform::SceneObject* target = nullptr;
        std::uint32_t targetVersion = 0;
        std::uint32_t ownVersion = 0;
        bool smooth = false;
        bool operator==(const PassInputs& other) const;
    };
    PassInputs InputsOf(bool smooth) const;
    glm::vec3 TargetPosition() const;

    glm::vec2 _currentAngles{0.0f};
    float _currentDistance = 0.0f;
    glm::vec3 _currentPosition{0.0f};
    glm::vec3 _lookedAt{0.0f};  // where UpdateDirection last turned the camera
    // The inputs of the last pass that changed nothing: the camera at rest skips the next ones.
    PassInputs _restInputs;
    bool _atRest = false;
};

}  // namespace Velmora
