/*
 * Places the tutorial finger over a screen point, a canvas offset or a 3D point, and keeps its tap
 * running. SetPositionByWorldPosition projects to the screen and hands over to SetPosition, which
 * turns pixels into an offset from the finger's anchor; both hide the finger when the point can't
 * be shown. Awake must run first: it caches the transform and the authored timings that the other
 * methods need.
 */
#include "tutorial/TutorialFingerView.h"

#include "platform/Camera.h"
#include "platform/World.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"

namespace Velmora::Engine {

void TutorialFingerView::Awake() {
    _rt = GetComponent<Platform::RectTransform>();
    if (Platform::Animator* animator = _animator.Get()) {
        for (const Platform::AnimatorState& state : animator->states) {
            // A negative time means that the state uses the animator's common transition time.
            _authoredSeconds.push_back(state.seconds < 0.0f ? animator->transitionSeconds : state.seconds);
        }
    }
}

void TutorialFingerView::SetDuration(float duration) {
    Platform::Animator* animator = _animator.Get();
    // Written as a negation so that NaN is refused along with zero and negative values.
    if (animator == nullptr || !(duration > 0.0f)) {
        return;
    }
    for (std::size_t i = 0; i < animator->states.size() && i < _authoredSeconds.size(); ++i) {
        // Scaled from the authored time, so repeated calls don't build up: 0.5 s becomes 1 s for a
        // duration of 2, and 0.25 s for a later duration of 0.5.
        animator->states[i].seconds = _authoredSeconds[i] * duration;
    }
}

void TutorialFingerView::Update() {
    Platform::Animator* animator = _animator.Get();
    if (animator == nullptr || animator->IsPlaying() || !animator->HasState(kPressState) ||
        !animator->HasState(kReleaseState)) {
        return;
    }
    // Flipped only when the last state has played out; the first one played is Press.
    _pressed = !_pressed;
    animator->Play(_pressed ? kPressState : kReleaseState);
}

void TutorialFingerView::SetPosition(const glm::vec3& value) {
    Platform::RectTransform* rect = _rt.Get();
    Platform::SceneObject* parent = Owner().Parent();
    Platform::Canvas* canvas = rect != nullptr ? rect->RootCanvas() : nullptr;
    if (canvas == nullptr || parent == nullptr) {
        return;
    }
    const glm::ivec2 screenSize = GetWorld().Backend().ScreenSize();
    const std::optional<glm::vec2> canvasPoint = canvas->ScreenToCanvas(glm::vec2(value), screenSize);
    if (!canvasPoint) {
        Show(false);
        return;
    }
    // The parent's units, measured from its pivot; then from the finger's anchor point in it.
    const Platform::UiLayout layout = Platform::RectTransform::LayoutOf(*parent, screenSize);
    const glm::vec2 local = (*canvasPoint - layout.space.offset) / layout.space.scale;
    // With anchorMin 0.5 in a parent 800 wide that starts at -400, the anchor is -400 + 400 = 0,
    // the middle.
    const glm::vec2 anchor = layout.rect.min + rect->anchorMin * layout.rect.size;
    rect->anchoredPosition = local - anchor;
    Show(true);
}

void TutorialFingerView::SetPositionAnchoredPosition(const glm::vec2& value) {
    if (Platform::RectTransform* rect = _rt.Get()) {
        rect->anchoredPosition = value;
        Show(true);
    }
}

void TutorialFingerView::SetPositionByWorldPosition(const glm::vec3& targetPosition) {
    const Platform::Camera* camera = GetWorld().MainCamera();
    if (camera == nullptr) {
        Show(false);
        return;
    }
    const glm::vec3 screen = camera->WorldToScreenPoint(targetPosition, GetWorld().Backend().ScreenSize());
    // Behind the camera, or under an open panel or a bar: out of the player's reach, so the finger
    // waits hidden instead of pointing at the panel.
    if (screen.z <= 0.0f || Platform::UiSystem::Of(GetWorld()).IsOverUi(glm::vec2(screen))) {
        Show(false);
        return;
    }
    SetPosition({screen.x, screen.y, 0.0f});
}

glm::vec3 TutorialFingerView::WorldPositionOf(const Platform::RectTransform& element) {
    const Platform::ScreenRect rect = element.GetScreenRect();
    return {rect.x + rect.width * 0.5f, rect.y + rect.height * 0.5f, 0.0f};
}

glm::vec2 TutorialFingerView::ScreenPoint() const {
    const Platform::RectTransform* rect = _rt.Get();
    if (rect == nullptr) {
        return {};
    }
    const Platform::ScreenRect screen = rect->GetScreenRect();
    // The pivot counts y up from the bottom edge, the screen down from the top, so a pivot y of 1
    // lands on the top edge.
    return {screen.x + screen.width * rect->pivot.x, screen.y + screen.height * (1.0f - rect->pivot.y)};
}

bool TutorialFingerView::Shown() const {
    return Owner().ActiveSelf();
}

void TutorialFingerView::Show(bool shown) {
    // The placing methods come here on each call, so SetActive is kept for a real change.
    if (Owner().ActiveSelf() != shown) {
        Owner().SetActive(shown);
    }
}

}  // namespace Velmora::Engine
