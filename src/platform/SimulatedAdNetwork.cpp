/*
 * Plays the part of an ad network inside the game: requests start routines that wait and then
 * answer through events. A rewarded ad goes from loading to ready to showing, tracked by flags
 * that change before the matching event is raised, so a handler sees the new state. The subclass
 * puts the ad on screen in Present, may call EarnReward, and ends with FinishShowing.
 */
#include "platform/SimulatedAdNetwork.h"

#include <algorithm>

#include <spdlog/spdlog.h>

#include "platform/World.h"

namespace Velmora::Platform {

namespace {
constexpr int kNoFillCode = 204;
constexpr int kNotReadyCode = -5201;
constexpr float kReferenceWidth = 1080.0f;
constexpr float kReferenceHeight = 1920.0f;
}  // namespace

void SimulatedAdNetwork::InitializeSdk() {
    // A second call while starting or after it does nothing, so the event is raised once.
    if (_initialized || _initialising) {
        return;
    }
    _initialising = true;
    StartRoutine(Initialise());
}

Routine SimulatedAdNetwork::Initialise() {
    // Waits a frame, so a caller can still subscribe after InitializeSdk returns.
    co_await NextFrame();
    _initialized = true;
    _initialising = false;
    OnSdkInitializedEvent.Invoke(GetSdkConfiguration());
}

void SimulatedAdNetwork::ShowMediationDebugger() {
    spdlog::info("ad network '{}': country {}, fill rate {}, load latency {} s, revenue {} per showing",
                 settings.networkName, settings.countryCode, settings.fillRate, settings.loadLatencySeconds,
                 settings.revenuePerShow);
}

void SimulatedAdNetwork::CreateBanner(const std::string& adUnitId, BannerPosition) {
    _bannerUnit = adUnitId;
    StartRoutine(LoadBanner(adUnitId));
}

// Takes the unit by value, because the routine outlives the caller's string.
Routine SimulatedAdNetwork::LoadBanner(std::string adUnitId) {
    co_await WaitSeconds(settings.loadLatencySeconds);
    _bannerLoaded = true;
    AdInfo info = Info();
    info.adUnitIdentifier = adUnitId;
    info.revenue = 0.0;
    OnBannerAdLoadedEvent.Invoke(adUnitId, info);
}

void SimulatedAdNetwork::ShowBanner(const std::string& adUnitId) {
    if (_bannerLoaded && adUnitId == _bannerUnit && !_bannerShown) {
        _bannerShown = true;
        BannerVisibilityChanged();
    }
}

void SimulatedAdNetwork::HideBanner(const std::string& adUnitId) {
    if (adUnitId == _bannerUnit && _bannerShown) {
        _bannerShown = false;
        BannerVisibilityChanged();
    }
}

float SimulatedAdNetwork::BannerHeight() const {
    if (!_bannerShown) {
        return 0.0f;
    }
    // Sized as the house canvases are: the whole reference screen fits, whatever the shape.
    const glm::vec2 screen(GetWorld().Backend().ScreenSize());
    // The smaller ratio wins. With a height of 150, a 720 × 1280 screen gives 150 × 0.667 = 100
    // pixels, and a 2160 × 1920 one gives 150 × min(2, 1) = 150.
    return settings.bannerHeight * std::min(screen.x / kReferenceWidth, screen.y / kReferenceHeight);
}

void SimulatedAdNetwork::LoadRewardedAd(const std::string& adUnitId) {
    // One load at a time, as the SDKs do: a second request while one runs or one is ready is moot.
    if (_loading || (_ready && _readyUnit == adUnitId)) {
        return;
    }
    _loading = true;
    ++_loadRequests;
    StartRoutine(Load(adUnitId));
}

Routine SimulatedAdNetwork::Load(std::string adUnitId) {
    co_await WaitSeconds(settings.loadLatencySeconds);
    // Cleared before the events, so a handler can request the next load at once.
    _loading = false;
    // Loads failed by `failFirst` do not reach Fills and so leave the fill credit untouched.
    if (_loadRequests <= settings.failFirst || !Fills()) {
        OnRewardedAdLoadFailedEvent.Invoke(adUnitId, AdError{kNoFillCode, "No Fill"});
        co_return;
    }
    _ready = true;
    _readyUnit = adUnitId;
    AdInfo info = Info();
    info.adUnitIdentifier = adUnitId;
    OnRewardedAdLoadedEvent.Invoke(adUnitId, info);
}

// Adds the rate to a running credit and fills when it reaches 1. The credit starts at 0.5, so a
// rate of 0.5 fills loads 1, 3, 5, and a rate of 0.25 fills loads 2, 6, 10.
bool SimulatedAdNetwork::Fills() {
    _fillCredit += settings.fillRate;
    if (_fillCredit >= 1.0) {
        _fillCredit -= 1.0;
        return true;
    }
    return false;
}

bool SimulatedAdNetwork::IsRewardedAdReady(const std::string& adUnitId) const {
    return _ready && _readyUnit == adUnitId;
}

void SimulatedAdNetwork::ShowRewardedAd(const std::string& adUnitId) {
    AdInfo info = Info();
    // Info carries the unit of the latest showing, which is not yet this one.
    info.adUnitIdentifier = adUnitId;
    if (!IsRewardedAdReady(adUnitId) || _showing) {
        OnRewardedAdFailedToDisplayEvent.Invoke(adUnitId, AdError{kNotReadyCode, "Ad not ready"}, info);
        return;
    }
    // Showing uses up the loaded ad; the next one needs a new load.
    _ready = false;
    _showing = true;
    _rewardEarned = false;
    _showingUnit = adUnitId;
    ++_showings;
    OnRewardedAdDisplayedEvent.Invoke(adUnitId, info);
    OnRewardedAdRevenuePaidEvent.Invoke(adUnitId, info);
    Present();
}

void SimulatedAdNetwork::EarnReward() {
    // Pays at most once per showing, and not after it has ended.
    if (!_showing || _rewardEarned) {
        return;
    }
    _rewardEarned = true;
    OnRewardedAdReceivedRewardEvent.Invoke(_showingUnit, AdReward{"reward", 1}, Info());
}

void SimulatedAdNetwork::FinishShowing() {
    if (!_showing) {
        return;
    }
    // Cleared before the event, so its handlers already see the showing as over; a repeated call
    // does nothing.
    _showing = false;
    AdInfo info = Info();
    info.adUnitIdentifier = _showingUnit;
    OnRewardedAdHiddenEvent.Invoke(_showingUnit, info);
}

AdInfo SimulatedAdNetwork::Info() const {
    return AdInfo{_showingUnit, settings.networkName, settings.revenuePerShow, settings.revenuePrecision};
}

}  // namespace Velmora::Platform
