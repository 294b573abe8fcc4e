/*
 * Drives a shop row's look and forwards its button presses through OnClick. SetState only stores
 * the state; OnEnable and each Update then compare the wanted animation with the running one and
 * switch when they differ.
 */
#include "ui/ItemShop.h"

#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"

namespace Velmora::Engine {

std::string ToString(ItemShopState state) {
    switch (state) {
        case ItemShopState::Locked:
            return "Locked";
        case ItemShopState::Available:
            return "Available";
        case ItemShopState::NotEnoughFunds:
            return "NotEnoughFunds";
        case ItemShopState::MaxLevel:
            return "MaxLevel";
    }
    // A value outside the enum becomes its number, so 7 would ask the animator for "State - 7".
    return std::to_string(static_cast<int>(state));
}

void ItemShop::Awake() {
    if (_upgradeButton) {
        _upgradeButton->OnClick.Subscribe(this, &ItemShop::OnClickUpgrade);
    }
}

void ItemShop::OnDestroy() {
    if (_upgradeButton) {
        _upgradeButton->OnClick.Unsubscribe(this, &ItemShop::OnClickUpgrade);
    }
}

void ItemShop::OnEnable() {
    PlayState();
}

void ItemShop::Update() {
    PlayState();
}

void ItemShop::RunOnAvailableUpgrade() {
    OnAvailableUpgrade.Invoke();
}

void ItemShop::OnClickUpgrade() {
    OnClick.Invoke();
}

void ItemShop::PlayState() {
    if (Platform::Animator* animator = _animator.Get()) {
        const std::string name = kStatePrefix + ToString(_state);
        // The check keeps the repeated calls from Update from issuing Play again for an animation
        // that is already running.
        if (animator->CurrentState() != name) {
            animator->Play(name);
        }
    }
}

}  // namespace Velmora::Engine
