/*
 * Moves a coin across the canvas frame by frame until it is close enough to its target. Init has
 * to supply the target before Run starts the routine, which reads both positions anew on each
 * pass.
 */
#include "ui/CoinView.h"

#include "platform/World.h"
#include "platform/ui/RectTransform.h"
#include "ui/UiPlacement.h"

namespace Velmora::Engine {

namespace {
glm::vec2 MoveTowards(const glm::vec2& from, const glm::vec2& to, float maxStep) {
    const glm::vec2 offset = to - from;
    const float distance = glm::length(offset);
    // From (0,0) to (30,40) the distance is 50: a step of 10 gives (6,8), a step of 60 lands on
    // the target without overshooting. The zero test guards the division below.
    if (distance <= maxStep || distance == 0.0f) {
        return to;
    }
    return from + offset / distance * maxStep;
}
}  // namespace

void CoinView::Init(Platform::Ref<Platform::RectTransform> targetIconRt, Platform::SceneObject& parent) {
    SetParentKeepingPosition(*_iconRt, parent);
    _targetIconRt = std::move(targetIconRt);
}

void CoinView::Run(std::function<void()> endCallback) {
    StartRoutine(MoveIe(std::move(endCallback)));
}

Platform::Routine CoinView::MoveIe(std::function<void()> endCallback) {
    for (;;) {
        const glm::vec2 position = CanvasPosition(*_iconRt);
        const glm::vec2 target = CanvasPosition(*_targetIconRt);
        // Checked before moving, so a coin that starts at the target arrives without a step.
        if (glm::length(target - position) <= kArrivalDistance) {
            GetWorld().Destroy(Owner());
            if (endCallback) {
                endCallback();
            }
            co_return;
        }
        const float step = _moveSpeed * GetWorld().Time().DeltaTime();
        SetCanvasPosition(*_iconRt, MoveTowards(position, target, step));
        co_await Platform::NextFrame();
    }
}

}  // namespace Velmora::Engine
