#pragma once

#include <cstdint>
#include <memory>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Routine.h"

namespace Velmora::Platform {
class Button;
class RectTransform;
class Template;
}  // namespace Velmora::Platform

namespace Velmora::Engine {

class CoinsView;

// The interface's answers to a player's gains, on a layer over every window: the button that has
// just bought something pops and sparkles, and collected coins burst out of their window and fly
// to the coin counter.
class FeedbackEffects : public Platform::Component {
public:
    // Authored configuration.
    std::shared_ptr<const Platform::Template> _sparkleTemplate;  // plays itself out and goes
    std::shared_ptr<const Platform::Template> _coinTemplate;     // a CoinView on its root
    Platform::Ref<CoinsView> _coinsView;                         // where burst coins fly to
    int _burstCount = 8;
    float _burstRadius = 90.0f;  // canvas units: the ring the coins start on
    float _popScale = 1.18f;
    float _popSeconds = 0.22f;

    // Coins were just taken for a purchase: the button clicked in this frame pops.
    void OnPurchase();
    // Collected coins leave the element `from` (a window's coin).
    void Burst(const Platform::RectTransform& from);

    void Awake() override;
    void OnDestroy() override;

private:
    void OnButtonClick(Platform::Button& button);
    void Pop(Platform::Button& button);
    Platform::Routine PopIe(Platform::Ref<Platform::Button> button);

    std::uint64_t _purchaseFrame = 0;
    bool _purchased = false;
};

}  // namespace Velmora::Engine
