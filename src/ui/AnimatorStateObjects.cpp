/*
 * Compares the animator's state with the last applied one in LateUpdate and runs the matching
 * rules only when it differs.
 */
#include "ui/AnimatorStateObjects.h"

#include "platform/SceneObject.h"
#include "platform/ui/Animator.h"
#include "platform/ui/CanvasGroup.h"

namespace Velmora::Engine {

void AnimatorStateObjects::OnEnable() {
    // Makes the next LateUpdate apply the rules again, even if the state is the same as before
    // disabling.
    _hasApplied = false;
}

void AnimatorStateObjects::LateUpdate() {
    if (const Platform::Animator* source = _animator.Get()) {
        if (!_hasApplied || source->CurrentState() != _applied) {
            Apply(source->CurrentState());
        }
    }
}

void AnimatorStateObjects::Apply(const std::string& state) {
    _applied = state;
    _hasApplied = true;
    // Matching rules run in order, so a later one wins on a shared object; a state without rules
    // changes nothing.
    for (const Rule& rule : _rules) {
        if (rule.state != state) {
            continue;
        }
        for (const auto& object : rule.shown) {
            if (object) {
                object->SetActive(true);
            }
        }
        for (const auto& object : rule.hidden) {
            if (object) {
                object->SetActive(false);
            }
        }
        if (Platform::CanvasGroup* target = _group.Get()) {
            target->interactable = rule.interactable;
        }
    }
}

}  // namespace Velmora::Engine
