#pragma once

#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Ref.h"

namespace Velmora::Platform {
class Animator;
class CanvasGroup;
}  // namespace Velmora::Platform

namespace Velmora::Engine {

// What an animator's state does besides tweening values: which objects it shows or hides and
// whether the buttons below `group` can be pressed (a locked shop row, a finished one). Follows
// the animator's current state within the frame it changes.
class AnimatorStateObjects : public Platform::Component {
public:
    struct Rule {
        std::string state;
        std::vector<Platform::Ref<Platform::SceneObject>> shown;
        std::vector<Platform::Ref<Platform::SceneObject>> hidden;
        bool interactable = true;
    };

    // Authored configuration.
    Platform::Ref<Platform::Animator> _animator;
    Platform::Ref<Platform::CanvasGroup> _group;
    std::vector<Rule> _rules;

    void OnEnable() override;
    void LateUpdate() override;

private:
    void Apply(const std::string& state);

    std::string _applied;
    bool _hasApplied = false;
};

}  // namespace Velmora::Engine
