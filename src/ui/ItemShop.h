#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Ref.h"
#include "ui/ItemShopState.h"

namespace Velmora::Platform {
class Animator;
class Button;
}  // namespace Velmora::Platform

namespace Velmora::Engine {

// One row of a shop: a buy button and a look per state, played by its animator. The row only
// shows and reports presses; its shop decides prices, states and purchases.
class ItemShop : public Platform::Component {
public:
    static constexpr const char* kStatePrefix = "State - ";

    // Authored configuration.
    Platform::Ref<Platform::Button> _upgradeButton;
    Platform::Ref<Platform::Animator> _animator;
    ItemShopState _state = ItemShopState::Locked;  // the look until the shop's first refresh

    Platform::Event<> OnClick;
    // The shop reports that the row has just become affordable.
    Platform::Event<> OnAvailableUpgrade;

    ItemShopState State() const { return _state; }
    const Platform::Ref<Platform::Button>& UpgradeButton() const { return _upgradeButton; }
    void SetState(ItemShopState state) { _state = state; }
    void RunOnAvailableUpgrade();

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnClickUpgrade();
    // Plays the state's animation; the one already playing continues.
    void PlayState();
};

}  // namespace Velmora::Engine
