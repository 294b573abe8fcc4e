#pragma once

#include "economy/Money.h"
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Ref.h"
#include "ui/TextForReplace.h"

namespace Velmora::Platform {
class Button;
class RectTransform;
class Text;
}  // namespace Velmora::Platform

namespace Velmora::Engine {

enum class CollectViewButtonCollectX2State { Available = 0, Locked = 1 };

// The content of a window that shows an amount of coins with a collect button and, while a
// rewarded advertisement is ready, a collect-x2 button. It shows the amount, reports the presses
// and closes the window on a collect; whoever opened it pays.
class CollectView : public Platform::Component {
public:
    // Authored configuration.
    Platform::Ref<Platform::Text> _coinsText;  // its authored text is the pattern, with "{1}"
    Platform::Ref<Platform::Button> _collectUIButton;
    // Collects twice the amount after a rewarded advertisement; shown while one is ready.
    Platform::Ref<Platform::Button> _collectX2UIButton;
    // Optional: the window's coin, where collected coins start their flight.
    Platform::Ref<Platform::RectTransform> _coinIconRt;

    // Every attached handler runs on a press, in the order attached, before the window closes.
    Platform::Event<> OnClickCollectX1;
    // Raised by the collect-x2 button; the window stays open (the payer closes it once the
    // advertisement has paid).
    Platform::Event<> OnClickCollectX2;

    void SetData(Money coins);
    void SetCoins(Money coins);
    // Closes the window on top.
    void Hide();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    CollectViewButtonCollectX2State State() const { return _state; }

private:
    void OnClickCollect();
    void OnClickCollectX2Button();

    TextForReplace _coinsTextForReplace;
    CollectViewButtonCollectX2State _prevState = CollectViewButtonCollectX2State::Available;
    CollectViewButtonCollectX2State _state = CollectViewButtonCollectX2State::Available;
};

}  // namespace Velmora::Engine
