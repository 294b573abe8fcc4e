#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/RenderList.h"

namespace Velmora::Platform {

class Graphic;

// A named set of values for an interface element's object; unset values are left alone.
struct AnimatorState {
    std::string name{};
    std::optional<glm::vec3> scale{};             // the object's local scale
    std::optional<glm::vec2> anchoredPosition{};  // its RectTransform
    std::optional<Color> color{};                 // its graphics (Image, Text)
    std::optional<float> alpha{};                 // its CanvasGroup, or without one its graphics' alpha
    float seconds = -1.0f;  // tween length; below zero: the animator's transitionSeconds
};

// Plays authored states by name: a short eased tween from the current values to the state's.
// Runs on unscaled time, so the interface moves while the game is slowed or paused.
class Animator : public Component {
public:
    std::vector<AnimatorState> states;
    float transitionSeconds = 0.15f;

    // Tweens to the state; `onReached` runs when it gets there (not when another Play cuts in).
    // On an inactive object the values are set at once. An unknown state name is an error.
    void Play(const std::string& state, std::function<void()> onReached = {});
    // Sets the state's values at once.
    void Snap(const std::string& state);
    bool HasState(const std::string& state) const;
    const std::string& CurrentState() const { return _current; }
    bool IsPlaying() const { return _playing; }

    void Update() override;

private:
    struct Values {
        glm::vec3 scale{1.0f};
        glm::vec2 anchoredPosition{0.0f};
        float groupAlpha = 1.0f;
        std::vector<std::pair<Ref<Graphic>, Color>> colors;
    };

    const AnimatorState& Find(const std::string& state) const;
    Values Capture() const;
    void Apply(const AnimatorState& target, float t) const;
    void Finish();

    std::string _current;
    Values _from;
    float _elapsed = 0.0f;
    float _duration = 0.0f;
    bool _playing = false;
    std::function<void()> _onReached;
};

}  // namespace Velmora::Platform
