#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "platform/Component.h"
#include "platform/Ref.h"

namespace Velmora::Platform {
class Animator;
class RectTransform;
}  // namespace Velmora::Platform

namespace Velmora::Engine {

// The tutorial's pointing finger: an interface element under the tutorial view whose pivot is the
// fingertip. It is placed over a button, a canvas point or a point of the 3D scene, and plays its
// tap (the animator's "Press" and "Release" states, one after the other) for as long as it stands.
class TutorialFingerView : public Platform::Component {
public:
    static constexpr const char* kPressState = "Press";
    static constexpr const char* kReleaseState = "Release";

    // Authored configuration: the tap, authored as one cycle per second; may be empty.
    Platform::Ref<Platform::Animator> _animator;

    // One tap cycle every `duration` seconds.
    void SetDuration(float duration);
    // A point of the screen (pixels, top-left origin), as WorldPositionOf gives it for a button.
    void SetPosition(const glm::vec3& value);
    // The fingertip's offset from the centre of the tutorial view, in canvas units.
    void SetPositionAnchoredPosition(const glm::vec2& value);
    // Over a point of the 3D scene, through the main camera; hidden while the point is behind it.
    void SetPositionByWorldPosition(const glm::vec3& targetPosition);

    // Where an interface element stands for the finger: the centre of its rectangle on the screen.
    static glm::vec3 WorldPositionOf(const Platform::RectTransform& element);
    // The fingertip on the screen (pixels, top-left origin).
    glm::vec2 ScreenPoint() const;
    bool Shown() const;

    void Awake() override;
    void Update() override;

private:
    void Show(bool shown);

    Platform::Ref<Platform::RectTransform> _rt;
    std::vector<float> _authoredSeconds;  // each state's tween, for a one-second cycle
    bool _pressed = false;
};

}  // namespace Velmora::Engine
