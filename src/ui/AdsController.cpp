/*
 * Drives the mediation SDK through its events: Awake subscribes to the initialisation notice and
 * starts the SDK, and that notice adds the other handlers, creates the banner and requests the
 * first rewarded load. From then on the rewarded cycle feeds itself, since a failed load schedules
 * another after a delay, and a closed or undisplayable advertisement triggers the next load.
 * ShowRewardedAd stores the caller's action, which the reward handler takes out and runs. Revenue
 * notices take a separate path, ending in an HTTP request.
 */
#include "ui/AdsController.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include <spdlog/spdlog.h>

#include "platform/HttpClient.h"
#include "platform/World.h"
#include "ui/RevenueReport.h"

namespace Velmora::Engine {

AdsController* AdsController::Instance(Platform::World& world) {
    return world.Context().Get<AdsController>();
}

double AdsController::RetryDelay(int attempt) {
    // The cap stops the wait from growing further: attempt 1 gives 2 seconds, attempt 3 gives 8,
    // and attempt 6 or any later one gives 64.
    return std::pow(2.0, std::min(6, attempt));
}

void AdsController::Awake() {
    if (!_mediation) {
        _mediation = Owner().GetComponent<Platform::IAdMediation>();
    }
    Platform::IAdMediation& sdk = *_mediation;
    // Subscribed before InitializeSdk, so the notice that starts everything else cannot arrive
    // before its handler is in place.
    sdk.OnSdkInitializedEvent.Subscribe(this, &AdsController::OnSdkInitialized);
    sdk.SetSdkKey(MediationSdkKey);
    sdk.SetUserId(kUserId);
    sdk.InitializeSdk();
    GetWorld().Context().Set(this);
    GetWorld().DontDestroyOnSceneChange(Owner());
}

void AdsController::OnDestroy() {
    Unsubscribe();
    // The context may by now hold another controller whose Awake replaced this one, so the entry
    // is cleared only if it is still this object.
    if (Instance(GetWorld()) == this) {
        GetWorld().Context().Set<AdsController>(nullptr);
    }
}

// Mirrors the subscriptions made in Awake, Init, InitializeBannerAds and InitializeRewardedAds. A
// handler added there needs its line here too, or the event would keep a pointer to a destroyed
// controller.
void AdsController::Unsubscribe() {
    Platform::IAdMediation* sdk = _mediation.Get();
    if (sdk == nullptr) {
        return;
    }
    sdk->OnSdkInitializedEvent.Unsubscribe(this, &AdsController::OnSdkInitialized);
    sdk->OnRewardedAdRevenuePaidEvent.Unsubscribe(this, &AdsController::OnAdRevenuePaidEvent);
    sdk->OnBannerAdLoadedEvent.Unsubscribe(this, &AdsController::OnBannerAdLoadedEvent);
    sdk->OnRewardedAdLoadedEvent.Unsubscribe(this, &AdsController::OnRewardedAdLoadedEvent);
    sdk->OnRewardedAdLoadFailedEvent.Unsubscribe(this, &AdsController::OnRewardedAdLoadFailedEvent);
    sdk->OnRewardedAdDisplayedEvent.Unsubscribe(this, &AdsController::OnRewardedAdDisplayedEvent);
    sdk->OnRewardedAdHiddenEvent.Unsubscribe(this, &AdsController::OnRewardedAdHiddenEvent);
    sdk->OnRewardedAdFailedToDisplayEvent.Unsubscribe(this, &AdsController::OnRewardedAdFailedToDisplayEvent);
    sdk->OnRewardedAdReceivedRewardEvent.Unsubscribe(this, &AdsController::OnRewardedAdReceivedRewardEvent);
}

void AdsController::OnSdkInitialized(const Platform::SdkConfiguration&) {
    if (IsDebug) {
        _mediation->ShowMediationDebugger();
    }
    Init();
    InitializeBannerAds();
    InitializeRewardedAds();
}

void AdsController::Init() {
    spdlog::error("ads: the mediation SDK is initialised");
    _mediation->OnRewardedAdRevenuePaidEvent.Subscribe(this, &AdsController::OnAdRevenuePaidEvent);
}

// Of the banner's notifications only "loaded" does something; the others are not subscribed.
void AdsController::InitializeBannerAds() {
    _mediation->CreateBanner(BannerAdUnitId, Platform::BannerPosition::BottomCenter);
    _mediation->OnBannerAdLoadedEvent.Subscribe(this, &AdsController::OnBannerAdLoadedEvent);
}

// Clicked needs no handler; displayed only counts; the revenue report has its own subscription.
void AdsController::InitializeRewardedAds() {
    Platform::IAdMediation& sdk = *_mediation;
    // The handlers go in before the first load, because a failed load is retried only from its
    // handler.
    sdk.OnRewardedAdLoadedEvent.Subscribe(this, &AdsController::OnRewardedAdLoadedEvent);
    sdk.OnRewardedAdLoadFailedEvent.Subscribe(this, &AdsController::OnRewardedAdLoadFailedEvent);
    sdk.OnRewardedAdDisplayedEvent.Subscribe(this, &AdsController::OnRewardedAdDisplayedEvent);
    sdk.OnRewardedAdHiddenEvent.Subscribe(this, &AdsController::OnRewardedAdHiddenEvent);
    sdk.OnRewardedAdFailedToDisplayEvent.Subscribe(this, &AdsController::OnRewardedAdFailedToDisplayEvent);
    sdk.OnRewardedAdReceivedRewardEvent.Subscribe(this, &AdsController::OnRewardedAdReceivedRewardEvent);
    LoadRewardedAd();
}

void AdsController::LoadRewardedAd() {
    _mediation->LoadRewardedAd(RewardAdUnitId);
}

Platform::Routine AdsController::LoadRewardedAdAfter(double seconds) {
    co_await Platform::WaitSeconds(seconds);
    LoadRewardedAd();
}

float AdsController::BannerHeight() const {
    const Platform::IAdMediation* sdk = _mediation.Get();
    return sdk != nullptr ? sdk->BannerHeight() : 0.0f;
}

bool AdsController::IsRewardedReady() const {
    // Without an SDK the answer is false, which also protects the dereference of _mediation in
    // ShowRewardedAd.
    const Platform::IAdMediation* sdk = _mediation.Get();
    return sdk != nullptr && sdk->IsRewardedAdReady(RewardAdUnitId);
}

void AdsController::ShowRewardedAd(std::function<void()> onTakeReward) {
    ++_requested;
    // A new request replaces an action still waiting, so at most one is held at a time.
    _onTakeReward = std::move(onTakeReward);
    if (IsRewardedReady()) {
        _mediation->ShowRewardedAd(RewardAdUnitId);
    }
}

std::string AdsController::GetAaid() const {
    return GetWorld().Backend().Device().AdvertisingId();
}

void AdsController::OnBannerAdLoadedEvent(const std::string&, const Platform::AdInfo&) {
    // The banner is shown from here rather than where it is created, so it appears once its
    // content has loaded.
    _mediation->ShowBanner(BannerAdUnitId);
}

void AdsController::OnRewardedAdLoadedEvent(const std::string&, const Platform::AdInfo&) {
    // The back-off starts over, so the next failure waits 2 seconds again.
    retryAttempt = 0;
}

void AdsController::OnRewardedAdLoadFailedEvent(const std::string&, const Platform::AdError&) {
    ++_loadFailures;
    // Raised before the delay is computed, so the first failure waits 2 seconds and not 1.
    ++retryAttempt;
    StartRoutine(LoadRewardedAdAfter(RetryDelay(retryAttempt)));
}

void AdsController::OnRewardedAdDisplayedEvent(const std::string&, const Platform::AdInfo&) {
    ++_shown;
}

void AdsController::OnRewardedAdHiddenEvent(const std::string&, const Platform::AdInfo&) {
    // A loaded advertisement serves one showing, so the next is requested as soon as this one
    // closes.
    LoadRewardedAd();
}

void AdsController::OnRewardedAdFailedToDisplayEvent(const std::string&, const Platform::AdError&,
                                                     const Platform::AdInfo&) {
    // Loads at once, without the back-off, and leaves retryAttempt as it is.
    LoadRewardedAd();
}

// One showing pays once: the action is taken out before it runs, so a repeated notification or a
// later one finds nothing to pay.
void AdsController::OnRewardedAdReceivedRewardEvent(const std::string&, const Platform::AdReward&,
                                                    const Platform::AdInfo&) {
    if (!_onTakeReward) {
        return;
    }
    std::function<void()> action = std::exchange(_onTakeReward, nullptr);
    ++_rewarded;
    action();
}

void AdsController::OnAdRevenuePaidEvent(const std::string&, const Platform::AdInfo& adInfo) {
    if (_url.empty()) {
        return;
    }
    RevenueReport report;
    report.country = _mediation->GetSdkConfiguration().countryCode;
    report.revenue = adInfo.revenue;
    report.precision = adInfo.revenuePrecision;
    report.network = adInfo.networkName;
    report.bundle = GetWorld().Backend().Device().ApplicationId();
    report.idfa = GetAaid();
    const RevenueReportUrl url = BuildRevenueReportUrl(_url, report);
    spdlog::error("ads: revenue report {}", url.loggable);
    ++_revenueReports;
    // The request uses the full address; the loggable form is passed along beside it and is the
    // one written to the log above.
    Platform::HttpClient::Of(GetWorld())
        .Get(
            url.url, [](const std::string& body) { spdlog::error("Response = {}", body); }, url.loggable);
}

}  // namespace Velmora::Engine
