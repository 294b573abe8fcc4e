/*
 * Shows an earned amount at a world position, then lets it rise and fade until its object is
 * destroyed. SetCoins and SetPosition prepare the view, and Run starts the routine that moves it.
 */
#include "ui/EarnedCoinsView.h"

#include <algorithm>
#include <string>

#include "platform/Camera.h"
#include "platform/World.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "ui/CoinView.h"
#include "ui/UiPlacement.h"

namespace Velmora::Engine {

namespace {
std::string Trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    // Blank text returns early, as there is no first character to cut from.
    if (first == std::string::npos) {
        return {};
    }
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}
}  // namespace

void EarnedCoinsView::Awake() {
    if (_coinsText) {
        _coinsTextForReplace.Take(*_coinsText);
    }
}

void EarnedCoinsView::SetCoins(Money coins) {
    _coinsTextForReplace.Fill(*_coinsText, {std::to_string(coins)});
    // Trimmed after filling, so blanks around the pattern do not shift the shown number.
    _coinsText->text = Trimmed(_coinsText->text);
}

void EarnedCoinsView::SetPosition(const glm::vec3& targetPosition) {
    Platform::World& world = GetWorld();
    const Platform::Camera* camera = world.MainCamera();
    const Platform::Canvas* canvas = _rt->RootCanvas();
    // Without a camera or a canvas the view stays where it is.
    if (camera == nullptr || canvas == nullptr) {
        return;
    }
    const glm::ivec2 screenSize = world.Backend().ScreenSize();
    const glm::vec3 screen = camera->WorldToScreenPoint(targetPosition, screenSize);
    // The conversion may give no point, and then the position is also left alone.
    if (const auto point = canvas->ScreenToCanvas(glm::vec2(screen), screenSize)) {
        SetCanvasPosition(*_rt, *point);
    }
}

void EarnedCoinsView::Run() {
    StartRoutine(MoveIe());
}

Platform::Routine EarnedCoinsView::MoveIe() {
    float elapsed = 0.0f;
    for (;;) {
        // Tested before the division below, so a duration of 0 ends at once instead of dividing by
        // zero.
        if (elapsed >= _duration) {
            GetWorld().Destroy(Owner());
            co_return;
        }
        const float deltaTime = GetWorld().Time().DeltaTime();
        elapsed += deltaTime;
        // Towards a point one second's rise above: never more than that in one frame.
        _rt->anchoredPosition.y += _speed * std::min(deltaTime, 1.0f);
        // The fade is linear: 0.5 seconds into a duration of 2, alpha is 0.75.
        _canvasGroup->alpha = 1.0f - elapsed / _duration;
        co_await Platform::NextFrame();
    }
}

}  // namespace Velmora::Engine
