/*
 * Places a short-lived marker where the pointer goes down outside the interface. Update detects
 * the press and Click converts the pointer from screen to canvas to this rectangle's own space,
 * copies the template there, stretches its animation and starts the routine that destroys the
 * copy.
 */
#include "ui/TouchControllerView.h"

#include <stdexcept>

#include "input/UIExt.h"
#include "platform/Resources.h"
#include "platform/Routine.h"
#include "platform/Template.h"
#include "platform/World.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace Velmora::Engine {
namespace {

Platform::Routine DestroyAfter(Platform::World& world, Platform::Ref<Platform::SceneObject> marker,
                               float seconds) {
    co_await Platform::WaitSeconds(seconds);
    // The marker may have been destroyed during the wait, so the reference is tested again before
    // use.
    if (marker) {
        world.Destroy(*marker);
    }
}

}  // namespace

void TouchControllerView::Update() {
    Platform::World& world = GetWorld();
    if (world.Pointer().wentDown && !UIExt::CheckPointerOnOverUI(world)) {
        Click();
    }
}

void TouchControllerView::Click() {
    auto* own = GetComponent<Platform::RectTransform>();
    Platform::Canvas* canvas = own != nullptr ? own->RootCanvas() : nullptr;
    if (!_template || !_parent || canvas == nullptr) {
        return;
    }
    Platform::World& world = GetWorld();
    const glm::ivec2 screenSize = world.Backend().ScreenSize();
    const std::optional<glm::vec2> canvasPoint = canvas->ScreenToCanvas(world.Pointer().position, screenSize);
    if (!canvasPoint) {
        return;
    }
    const Platform::UiLayout layout = own->Layout(screenSize);
    // Undoes the rectangle's offset and scale: with offset (100, 50) and scale 2, canvas point
    // (300, 150) becomes (100, 50).
    const glm::vec2 local = (*canvasPoint - layout.space.offset) / layout.space.scale;

    Platform::SceneObject& copy = world.GetResources().Instantiate(*_template, _parent.Get());
    auto* rect = copy.GetComponent<Platform::RectTransform>();
    if (rect == nullptr) {
        throw std::logic_error("touch marker: the template '" + _template->Name() +
                               "' has no RectTransform on its root");
    }
    Platform::RectTransform& marker = *rect;
    // The local point is measured from this rectangle's pivot, so both anchors go there and the
    // point serves directly as the anchored position.
    marker.anchorMin = marker.anchorMax = own->pivot;
    marker.anchoredPosition = local;
    marker.Owner().SetActive(true);
    if (auto* animator = marker.Owner().GetComponent<Platform::Animator>();
        animator != nullptr && animator->HasState(kTouchState)) {
        // Played at 1 / _durationTouch of its authored speed.
        for (Platform::AnimatorState& state : animator->states) {
            // A negative length stands for the animator's transitionSeconds, so it is resolved
            // before scaling. With _durationTouch at 2, a state of 0.3 s lasts 0.6 s. The lengths
            // changed belong to this copy's animator.
            state.seconds =
                (state.seconds < 0.0f ? animator->transitionSeconds : state.seconds) * _durationTouch;
        }
        animator->Play(kTouchState);
    }
    StartRoutine(DestroyAfter(world, &marker.Owner(), _durationTouch));
}

}  // namespace Velmora::Engine
