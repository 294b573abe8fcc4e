#pragma once

#include "core/IInstallerUI.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Routine.h"

namespace Velmora::Platform {
class Button;
}

namespace Velmora::Core {
class IVibrationManager;
}

namespace Velmora::Engine {

class BalanceManager;
class BusinessOwner;
class TimerView;

// The double-money booster: a button shown whenever an advertisement is ready; a watched one sets
// the coin rate to 2 for a while. A second reward while it runs starts the countdown again at its
// full length. The rate follows the player to a new location with the remaining time, and goes
// back to 1 even when the timer goes away first.
class BoosterX2MoneyView : public Platform::Component, public Core::IInstallerUI {
public:
    // Authored configuration.
    Platform::Ref<Platform::Button> _busterCoinsX2UIButton;
    Platform::Ref<TimerView> _timerView;

    void InstallBindings(Platform::Container& container) override;
    void ReInjectInstaller(Platform::Container& container) override;
    void Inject(Platform::Container& container) override;

    void SetRateX2();
    bool Running() const { return _running; }
    int Started() const { return _started; }

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    Platform::Routine Visibility();
    void OnClick();
    void EndBooster();

    Platform::Ref<Core::IVibrationManager> _vibrationManager;
    Platform::Ref<BusinessOwner> _businessOwner;
    Platform::Ref<BalanceManager> _balanceManager;
    bool _running = false;
    int _step = 0;
    int _started = 0;
};

}  // namespace Velmora::Engine
