/*
 * Opens and closes a view by switching its object's active state, with an optional animation on
 * either side. Show activates the object first and then animates; Hide marks the view as closing,
 * announces it, and deactivates the object only in FinishHide, after the animation or at once
 * without one.
 */
#include "platform/ui/View.h"

#include <algorithm>

#include "platform/World.h"
#include "platform/ui/Animator.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UiSystem.h"

namespace Velmora::Platform {

namespace {
bool Lists(const std::vector<std::string>& names, const std::string& name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}
}  // namespace

void View::Show() {
    // Both flags are read before _hiding is cleared, since IsOpen depends on it. Showing an open
    // view again still moves it to the end of the back stack, but raises no events.
    const bool wasOpen = IsOpen();
    const bool wasHiding = _hiding;
    _hiding = false;
    Owner().SetActive(true);
    Group().blocksRaycasts = true;
    if (closeOnBack) {
        UiSystem::Of(GetWorld()).Opened(*this);
    }
    if (wasOpen) {
        return;
    }
    // A view caught while closing turns back from where it is.
    if (Animator* animator = AnimatorWith(showState)) {
        if (!wasHiding && animator->HasState(hideState)) {
            animator->Snap(hideState);
        }
        animator->Play(showState);
    }
    OnShow.Invoke();
    UiSystem::Of(GetWorld()).OnViewShown.Invoke(*this);
}

void View::Hide() {
    if (!IsOpen()) {
        return;
    }
    // Set before the events, so a handler that calls Hide again returns at once.
    _hiding = true;
    Group().blocksRaycasts = false;
    UiSystem::Of(GetWorld()).Closed(*this);
    OnHide.Invoke();
    UiSystem::Of(GetWorld()).OnViewHidden.Invoke(*this);
    if (Animator* animator = AnimatorWith(hideState)) {
        // Captures a Ref because the view may be destroyed before the animation ends.
        animator->Play(hideState, [view = Ref<View>(this)] {
            if (view) {
                view->FinishHide();
            }
        });
    } else {
        FinishHide();
    }
}

bool View::IsOpen() const {
    // Looks at the object's own active flag, so a view under an inactive parent can still count as
    // open.
    return Owner().ActiveSelf() && !_hiding;
}

bool View::AnswersShow(const std::string& name) const {
    return Lists(showEvents, name);
}

bool View::AnswersHide(const std::string& name) const {
    return Lists(hideEvents, name);
}

CanvasGroup& View::Group() {
    if (auto* group = GetComponent<CanvasGroup>()) {
        return *group;
    }
    return Owner().AddComponent<CanvasGroup>();
}

Animator* View::AnimatorWith(const std::string& state) const {
    auto* animator = GetComponent<Animator>();
    return animator != nullptr && animator->HasState(state) ? animator : nullptr;
}

void View::FinishHide() {
    _hiding = false;
    Owner().SetActive(false);
}

}  // namespace Velmora::Platform
