/*
 * Pops a button that has just spent coins and throws a ring of flying coins towards the counter. A
 * purchase is matched to its button by frame number: the purchase stamps the frame, and the click
 * reported later in that frame uses up the mark and starts the pop. The coins thrown here are
 * decoration: their arrival plays the counter's effect and adds no money.
 */
#include "ui/FeedbackEffects.h"

#include <cmath>
#include <numbers>

#include "platform/Resources.h"
#include "platform/SceneObject.h"
#include "platform/Template.h"
#include "platform/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "ui/CoinView.h"
#include "ui/CoinsView.h"
#include "ui/UiPlacement.h"

namespace Velmora::Engine {

void FeedbackEffects::Awake() {
    Platform::UiSystem::Of(GetWorld()).OnButtonClick.Subscribe(this, &FeedbackEffects::OnButtonClick);
}

void FeedbackEffects::OnDestroy() {
    if (Platform::UiSystem* ui = Platform::UiSystem::Find(GetWorld())) {
        ui->OnButtonClick.Unsubscribe(this, &FeedbackEffects::OnButtonClick);
    }
}

void FeedbackEffects::OnPurchase() {
    _purchaseFrame = GetWorld().Time().FrameCount();
    _purchased = true;
}

// A button's own handlers buy before the interface reports its click, in the same frame.
void FeedbackEffects::OnButtonClick(Platform::Button& button) {
    // A purchase made without a click leaves the mark set, but its frame number no longer matches
    // later on, so an unrelated button does not pop.
    if (_purchased && _purchaseFrame == GetWorld().Time().FrameCount()) {
        _purchased = false;
        Pop(button);
    }
}

void FeedbackEffects::Pop(Platform::Button& button) {
    StartRoutine(PopIe(&button));
    const auto* rect = button.GetComponent<Platform::RectTransform>();
    if (!_sparkleTemplate || rect == nullptr) {
        return;
    }
    Platform::SceneObject& sparkle = GetWorld().GetResources().Instantiate(*_sparkleTemplate, &Owner());
    if (auto* sparkleRect = sparkle.GetComponent<Platform::RectTransform>()) {
        // Near the button's upper right corner, where a price ends (its pivot may lie anywhere).
        const glm::vec2 corner = CanvasPosition(*rect) +
                                 rect->sizeDelta * (glm::vec2(0.5f) - rect->pivot + glm::vec2(0.35f, 0.3f));
        // With a 200 by 100 rectangle and a centred pivot the offset is (70, 30); with the pivot
        // at (0, 0) it is (170, 80), the same spot.
        SetCanvasPosition(*sparkleRect, corner);
    }
}

// Up and back along half a sine, from wherever the button's scale is.
Platform::Routine FeedbackEffects::PopIe(Platform::Ref<Platform::Button> button) {
    // With the defaults the scale runs from 1 through 1.18 at 0.11 s and back. The button is
    // tested again after each wait because it may be destroyed meanwhile.
    float elapsed = 0.0f;
    while (button && elapsed < _popSeconds) {
        const float bump = std::sin(std::numbers::pi_v<float> * elapsed / _popSeconds);
        const float scale = 1.0f + (_popScale - 1.0f) * bump;
        button->Owner().SetLocalScale(glm::vec3(scale, scale, 1.0f));
        elapsed += static_cast<float>(GetWorld().Time().UnscaledDeltaTime());
        co_await Platform::NextFrame();
    }
    // The loop ends on the first frame at or past the full time, so the last scale it wrote is
    // usually a little off 1.
    if (button) {
        button->Owner().SetLocalScale(glm::vec3(1.0f));
    }
}

void FeedbackEffects::Burst(const Platform::RectTransform& from) {
    CoinsView* counter = _coinsView.Get();
    if (!_coinTemplate || counter == nullptr || !counter->IconRt()) {
        return;
    }
    const glm::vec2 centre = CanvasPosition(from);
    for (int i = 0; i < _burstCount; ++i) {
        Platform::SceneObject& object = GetWorld().GetResources().Instantiate(*_coinTemplate, &Owner());
        auto* coin = object.GetComponent<CoinView>();
        if (coin == nullptr || !coin->_iconRt) {
            GetWorld().Destroy(object);
            continue;
        }
        // Eight coins start 45 degrees apart; coin 2 starts 90 units from the centre along y.
        const float angle = 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / _burstCount;
        SetCanvasPosition(*coin->_iconRt,
                          centre + _burstRadius * glm::vec2(std::cos(angle), std::sin(angle)));
        coin->Init(counter->IconRt(), Owner());
        // Each a little faster than the one before, so they arrive as a stream, not a clump.
        coin->_moveSpeed *= 0.7f + 0.6f * static_cast<float>(i) / static_cast<float>(_burstCount);
        coin->Run([view = Platform::Ref<CoinsView>(counter)] {
            if (CoinsView* coins = view.Get()) {
                coins->RunAddedCoinEffect();
            }
        });
    }
}

}  // namespace Velmora::Engine
