#pragma once

#include "core/IInstallerUI.h"
#include "core/IUpdateUI.h"
#include "platform/Component.h"
#include "platform/Ref.h"

namespace Velmora::Engine {

class CoinsView;
class LevelView;

// The top bar of the game screen: the coin counter and the player level.
class TopBarView : public Platform::Component, public Core::IInstallerUI, public Core::IUpdateUI {
public:
    // Authored configuration.
    Platform::Ref<Engine::CoinsView> _coinsView;
    Platform::Ref<Engine::LevelView> _levelView;

    Engine::CoinsView& CoinsView() const { return *_coinsView; }

    void InstallBindings(Platform::Container& container) override;
    void ReInjectInstaller(Platform::Container& container) override;
    void UpdateUI() override;
    Platform::SceneObject& ViewObject() const override { return Owner(); }
};

}  // namespace Velmora::Engine
