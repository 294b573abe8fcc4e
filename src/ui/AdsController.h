#pragma once

#include <functional>
#include <string>

#include "platform/AdMediation.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Routine.h"

namespace Velmora::Engine {

// The game's only contact with the ad-mediation SDK: initialises it, keeps a banner at the bottom
// of the screen, keeps one rewarded advertisement loaded (reloading after failures with an
// exponential back-off), shows it on request and runs the caller's reward action once when the
// reward is earned, and reports the revenue of every paid rewarded advertisement to the revenue
// endpoint. Its single instance is in the world's context; its object survives scene loads.
class AdsController : public Platform::Component {
public:
    static constexpr const char* kUserId = "USER_ID";
    static constexpr const char* kRevenuePath = "/rt-revenue-api/";

    // The world's ads controller; empty until one has been created.
    static AdsController* Instance(Platform::World& world);

    // Authored configuration.
    std::string BannerAdUnitId;
    std::string MediationSdkKey;
    std::string RewardAdUnitId;
    bool IsDebug = false;
    // The revenue endpoint's base, without a trailing slash; empty sends no report.
    std::string _url;
    // The SDK; the network on the controller's own object when not set.
    Platform::Ref<Platform::IAdMediation> _mediation;

    bool IsRewardedReady() const;
    // Physical pixels the banner takes at the bottom of the screen; 0 while none shows.
    float BannerHeight() const;
    void ShowRewardedAd(std::function<void()> onTakeReward);

    void Init() override;
    void InitializeBannerAds();
    void InitializeRewardedAds();
    void LoadRewardedAd();
    std::string GetAaid() const;

    int RetryAttempt() const { return retryAttempt; }
    // Seconds before the next load after a failure: 2^min(6, retryAttempt).
    static double RetryDelay(int retryAttempt);
    // Counts for the simulator's report.
    int Requested() const { return _requested; }
    int Shown() const { return _shown; }
    int Rewarded() const { return _rewarded; }
    int LoadFailures() const { return _loadFailures; }
    int RevenueReportsSent() const { return _revenueReports; }

    void Awake() override;
    void OnDestroy() override;

private:
    void OnSdkInitialized(const Platform::SdkConfiguration& configuration);
    void OnBannerAdLoadedEvent(const std::string& adUnitId, const Platform::AdInfo& adInfo);
    void OnRewardedAdLoadedEvent(const std::string& adUnitId, const Platform::AdInfo& adInfo);
    void OnRewardedAdLoadFailedEvent(const std::string& adUnitId, const Platform::AdError& error);
    void OnRewardedAdDisplayedEvent(const std::string& adUnitId, const Platform::AdInfo& adInfo);
    void OnRewardedAdHiddenEvent(const std::string& adUnitId, const Platform::AdInfo& adInfo);
    void OnRewardedAdFailedToDisplayEvent(const std::string& adUnitId, const Platform::AdError& error,
                                          const Platform::AdInfo& adInfo);
    void OnRewardedAdReceivedRewardEvent(const std::string& adUnitId, const Platform::AdReward& reward,
                                         const Platform::AdInfo& adInfo);
    void OnAdRevenuePaidEvent(const std::string& adUnitId, const Platform::AdInfo& adInfo);
    Platform::Routine LoadRewardedAdAfter(double seconds);
    void Unsubscribe();

    int retryAttempt = 0;
    std::function<void()> _onTakeReward;
    int _requested = 0;
    int _shown = 0;
    int _rewarded = 0;
    int _loadFailures = 0;
    int _revenueReports = 0;
};

}  // namespace Velmora::Engine
