#pragma once

#include "economy/Money.h"
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Ref.h"
#include "ui/TextForReplace.h"

namespace Velmora::Platform {
class Button;
class Text;
}  // namespace Velmora::Platform

namespace Velmora::Engine {

enum class CollectViewButtonCollectX2State { Available = 0, Locked = 1 };

// The content of a window that shows an amount of coins with one collect button. It shows the
// amount, reports the press and closes the window; whoever opened it pays.
class CollectView : public Platform::Component {
public:
    // Authored configuration.
    Platform::Ref<Platform::Text> _coinsText;  // its authored text is the pattern, with "{1}"
    Platform::Ref<Platform::Button> _collectUIButton;

    // Every attached handler runs on a press, in the order attached, before the window closes.
    Platform::Event<> OnClickCollectX1;
    // Collecting twice the amount: prepared, raised by nothing.
    Platform::Event<> OnClickCollectX2;

    void SetData(Money coins);
    void SetCoins(Money coins);
    // Closes the window on top.
    void Hide();

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnClickCollect();

    TextForReplace _coinsTextForReplace;
    CollectViewButtonCollectX2State _prevState = CollectViewButtonCollectX2State::Available;
    CollectViewButtonCollectX2State _state = CollectViewButtonCollectX2State::Available;
};

}  // namespace Velmora::Engine
