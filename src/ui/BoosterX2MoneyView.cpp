/*
 * Doubles the coin rate for a limited time in return for a rewarded advertisement. A polling
 * routine keeps the button in step with the advertisement's readiness; a press requests one, and
 * its reward callback enters SetRateX2, which sets the rate and starts the timer. EndBooster
 * undoes this and is reached from the timer's callback, from Update or from OnDestroy. Inject must
 * have supplied the balance manager before a reward arrives, because the duration is read from it.
 */
#include "ui/BoosterX2MoneyView.h"

#include "core/IVibrationManager.h"
#include "economy/BalanceManager.h"
#include "economy/BusinessOwner.h"
#include "platform/Container.h"
#include "platform/World.h"
#include "platform/ui/Button.h"
#include "ui/AdsController.h"
#include "ui/TimerView.h"

namespace Velmora::Engine {

namespace {
constexpr float kDoubleRate = 2.0f;
constexpr double kVisibilityPeriod = 2.0;
}  // namespace

void BoosterX2MoneyView::InstallBindings(Platform::Container&) {}

void BoosterX2MoneyView::ReInjectInstaller(Platform::Container&) {}

// The rate lives on the location's wallet: a new location's wallet takes it over while the
// booster runs, and the old one (when it is still there) goes back to 1.
void BoosterX2MoneyView::Inject(Platform::Container& container) {
    _vibrationManager = container.TryResolve<Core::IVibrationManager>();
    _balanceManager = container.TryResolve<BalanceManager>();
    const Platform::Ref<BusinessOwner> owner = container.TryResolve<BusinessOwner>();
    // Compared before the field is overwritten below, since the old wallet is reachable only
    // through it. Injecting the same wallet again leaves its rate alone.
    if (_running && owner.Get() != _businessOwner.Get()) {
        if (BusinessOwner* old = _businessOwner.Get()) {
            old->SetRate(1.0f);
        }
        if (BusinessOwner* now = owner.Get()) {
            now->SetRate(kDoubleRate);
        }
    }
    _businessOwner = owner;
}

void BoosterX2MoneyView::Awake() {
    if (_busterCoinsX2UIButton) {
        _busterCoinsX2UIButton->OnClick.Subscribe(this, &BoosterX2MoneyView::OnClick);
        _busterCoinsX2UIButton->Owner().SetActive(false);
    }
    StartRoutine(Visibility());
}

void BoosterX2MoneyView::OnDestroy() {
    if (_busterCoinsX2UIButton) {
        _busterCoinsX2UIButton->OnClick.Unsubscribe(this, &BoosterX2MoneyView::OnClick);
    }
    // Without this the wallet would keep the doubled rate, as no later Update of this view could
    // end it.
    if (_running) {
        EndBooster();
    }
}

void BoosterX2MoneyView::OnClick() {
    if (AdsController* ads = AdsController::Instance(GetWorld())) {
        // The callback tests its Ref first, so a reward that comes after the view is gone does
        // nothing.
        ads->ShowRewardedAd([view = Platform::Ref<BoosterX2MoneyView>(this)] {
            if (view) {
                view->SetRateX2();
            }
        });
    }
}

Platform::Routine BoosterX2MoneyView::Visibility() {
    for (;;) {
        AdsController* ads = AdsController::Instance(GetWorld());
        Platform::Button* button = _busterCoinsX2UIButton.Get();
        if (ads == nullptr) {
            if (button != nullptr) {
                button->Owner().SetActive(false);
            }
            // With no controller yet, the check repeats every frame instead of every two seconds.
            co_await Platform::NextFrame();
            continue;
        }
        if (button != nullptr) {
            button->Owner().SetActive(ads->IsRewardedReady());
        }
        co_await Platform::WaitSeconds(kVisibilityPeriod);
    }
}

void BoosterX2MoneyView::SetRateX2() {
    TimerView& timer = *_timerView;
    timer.Owner().SetActive(true);
    if (BusinessOwner* owner = _businessOwner.Get()) {
        // A second reward passes the same 2 again, so rewards renew the time and do not stack to
        // 4.
        owner->SetRate(kDoubleRate);
    }
    _step = 1;
    _running = true;
    ++_started;
    timer.Restart(_balanceManager->GetDurationBoosterX2Money(0),
                  [view = Platform::Ref<BoosterX2MoneyView>(this)] {
                      if (view) {
                          view->EndBooster();
                      }
                  });
}

// Also the end when the timer's object is gone before its countdown ran out.
void BoosterX2MoneyView::Update() {
    if (_running && !(_timerView && _timerView->Owner().ActiveInHierarchy())) {
        EndBooster();
    }
}

void BoosterX2MoneyView::EndBooster() {
    // Cleared along with hiding the timer: Update takes a hidden timer during a run as the end,
    // and would otherwise end it again.
    _running = false;
    if (BusinessOwner* owner = _businessOwner.Get()) {
        owner->SetRate(1.0f);
    }
    if (TimerView* timer = _timerView.Get()) {
        timer->Owner().SetActive(false);
    }
    _step = 0;
}

}  // namespace Velmora::Engine
