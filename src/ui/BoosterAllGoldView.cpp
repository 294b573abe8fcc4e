/*
 * Offers a rewarded advertisement through a button that appears at intervals, and turns parcels
 * golden for a limited time once the reward is earned. The Visibility routine shows and hides the
 * button; a click leads through the ads controller to StartBooster, which starts the timer and
 * converts the existing parcels and those created later. Each converted parcel is recorded with
 * whether it was golden before, so that the end of the booster can put the others back. The
 * timer's callback, Update and OnDestroy can each end it.
 */
#include "ui/BoosterAllGoldView.h"

#include <vector>

#include "conveyor/PostSubject.h"
#include "conveyor/PostSubjectsCreator.h"
#include "core/IVibrationManager.h"
#include "economy/BalanceManager.h"
#include "platform/Container.h"
#include "platform/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/View.h"
#include "ui/AdsController.h"
#include "ui/TimerView.h"

namespace Velmora::Engine {

void BoosterAllGoldView::InstallBindings(Platform::Container&) {}

void BoosterAllGoldView::ReInjectInstaller(Platform::Container&) {}

void BoosterAllGoldView::Inject(Platform::Container& container) {
    _balanceManager = container.TryResolve<BalanceManager>();
    _vibrationManager = container.TryResolve<Core::IVibrationManager>();
    Follow(container.TryResolve<PostSubjectsCreator>().Get());
}

// A new location brings a new parcel creator: a running booster leaves the old one (its parcels
// went with their location) and makes the new location's parcels golden.
void BoosterAllGoldView::Follow(PostSubjectsCreator* creator) {
    // An unchanged creator needs nothing; going on would run RunBooster a second time for the same
    // parcels.
    if (creator == _postSubjectsCreator.Get() && creator != nullptr) {
        return;
    }
    if (PostSubjectsCreator* old = _postSubjectsCreator.Get()) {
        old->OnCreatedPostSubject.Unsubscribe(this, &BoosterAllGoldView::OnCreatedPostSubject);
    }
    _postSubjectsCreator = creator;
    if (_running && creator != nullptr) {
        RunBooster();
    }
}

void BoosterAllGoldView::Awake() {
    if (_uiButton) {
        _uiButton->OnClick.Subscribe(this, &BoosterAllGoldView::OnClick);
    }
    SetActiveButton(false);
    StartRoutine(Visibility());
}

void BoosterAllGoldView::OnDestroy() {
    if (_uiButton) {
        _uiButton->OnClick.Unsubscribe(this, &BoosterAllGoldView::OnClick);
    }
    if (_running) {
        // Puts back the price types of the recorded parcels and removes the handlers that point at
        // this view.
        EndBooster();
    }
}

void BoosterAllGoldView::OnClick() {
    if (AdsController* ads = AdsController::Instance(GetWorld())) {
        // The reward may arrive after this view is gone, so the callback holds a Ref and checks it
        // before use.
        ads->ShowRewardedAd([view = Platform::Ref<BoosterAllGoldView>(this)] {
            if (view) {
                view->StartBooster();
            }
        });
    }
    if (_vibrationManager) {
        _vibrationManager->RunMedium();
    }
}

void BoosterAllGoldView::SetActiveButton(bool state) {
    if (Platform::View* panel = _panelView.Get()) {
        if (state) {
            panel->Show();
        } else if (panel->IsOpen()) {
            panel->Hide();
        }
    }
    _shown = state;
}

bool BoosterAllGoldView::IsActiveBooster() const {
    return _timerView && _timerView->Owner().ActiveInHierarchy();
}

// One clock, _elapsedTime, serves both phases: it counts up to _durationShow while the button is
// visible and to _intervalShow while it is hidden, and returns to zero at each change. It stands
// still while the booster runs.
Platform::Routine BoosterAllGoldView::Visibility() {
    for (;;) {
        AdsController* ads = AdsController::Instance(GetWorld());
        if (ads == nullptr) {
            co_await Platform::NextFrame();
            continue;
        }
        // With no advertisement ready, the button stays hidden and readiness is asked again only
        // every _durationShow seconds, instead of each frame.
        if (!_canShowRewardedVideo) {
            _canShowRewardedVideo = ads->IsRewardedReady();
            SetActiveButton(false);
            co_await Platform::WaitSeconds(_durationShow);
            continue;
        }
        if (IsActiveBooster()) {
            co_await Platform::NextFrame();
            continue;
        }
        _elapsedTime += GetWorld().Time().DeltaTime();
        if (_shown) {
            if (Platform::Image* ring = _progressImage.Get()) {
                // The ring empties as time passes: with a _durationShow of 10 seconds, 4 elapsed
                // seconds leave it at 0.6.
                ring->fillAmount = 1.0f - _elapsedTime / _durationShow;
            }
            if (_elapsedTime >= _durationShow) {
                _elapsedTime = 0.0f;
                SetActiveButton(false);
            }
        } else if (_elapsedTime >= _intervalShow) {
            _elapsedTime = 0.0f;
            // Readiness is checked again right before showing; if it has been lost, the next pass
            // falls into the slower polling above.
            _canShowRewardedVideo = ads->IsRewardedReady();
            if (_canShowRewardedVideo) {
                SetActiveButton(true);
            }
        }
        co_await Platform::NextFrame();
    }
}

void BoosterAllGoldView::StartBooster() {
    _elapsedTime = 0.0f;
    SetActiveButton(false);
    ++_started;
    TimerView& timer = *_timerView;
    timer.Owner().SetActive(true);
    // Set after the timer's object is activated, because Update ends a running booster whose timer
    // is inactive, and before RunBooster, because OnCreatedPostSubject ignores parcels while this
    // is false.
    _running = true;
    RunBooster();
    timer.Restart(_balanceManager->GetDurationBoosterAllGold(),
                  [view = Platform::Ref<BoosterAllGoldView>(this)] {
                      if (view) {
                          view->EndBooster();
                      }
                  });
}

// Also the end when the timer's object is gone before its countdown ran out.
void BoosterAllGoldView::Update() {
    if (_running && !IsActiveBooster()) {
        EndBooster();
    }
}

void BoosterAllGoldView::EndBooster() {
    _running = false;
    if (TimerView* timer = _timerView.Get()) {
        timer->Owner().SetActive(false);
    }
    CancelBooster();
}

void BoosterAllGoldView::RunBooster() {
    PostSubjectsCreator* creator = _postSubjectsCreator.Get();
    if (creator == nullptr) {
        return;
    }
    // The loop walks a copy of the list, so a change to the creator's own list during the
    // conversion cannot disturb it.
    const std::vector<PostSubject*> existing = creator->Items();
    for (PostSubject* postSubject : existing) {
        OnCreatedPostSubject(*postSubject);
    }
    creator->OnCreatedPostSubject.Subscribe(this, &BoosterAllGoldView::OnCreatedPostSubject);
}

void BoosterAllGoldView::OnCreatedPostSubject(PostSubject& postSubject) {
    // A parcel already recorded is skipped; recording it again would note it as golden and lose
    // its earlier type.
    if (!_running || _priceTypeByPostSubject.contains(&postSubject)) {
        return;
    }
    // The earlier type is read before SetPriceType overwrites it.
    _priceTypeByPostSubject[&postSubject] = {&postSubject,
                                             postSubject.PriceType() == PostSubjectPriceType::Gold};
    postSubject.SetPriceType(PostSubjectPriceType::Gold);
    postSubject.OnDestroyEvent.Subscribe(this, &BoosterAllGoldView::OnDestroyPostSubject);
}

void BoosterAllGoldView::OnDestroyPostSubject(PostSubject& postSubject) {
    // The address is the key, so a stale entry would make a later parcel at the same address look
    // already converted.
    _priceTypeByPostSubject.erase(&postSubject);
}

void BoosterAllGoldView::CancelBooster() {
    if (PostSubjectsCreator* creator = _postSubjectsCreator.Get()) {
        creator->OnCreatedPostSubject.Unsubscribe(this, &BoosterAllGoldView::OnCreatedPostSubject);
    }
    for (auto& [key, entry] : _priceTypeByPostSubject) {
        if (PostSubject* postSubject = entry.postSubject.Get()) {
            // Parcels that were golden before the booster stay golden; the rest return to Default.
            if (!entry.wasGolden) {
                postSubject->SetPriceType(PostSubjectPriceType::Default);
            }
            postSubject->OnDestroyEvent.Unsubscribe(this, &BoosterAllGoldView::OnDestroyPostSubject);
        }
    }
    _priceTypeByPostSubject.clear();
}

}  // namespace Velmora::Engine
