#pragma once

#include <string>

#include "platform/AdMediation.h"
#include "platform/Component.h"
#include "platform/Routine.h"

namespace Velmora::Platform {

// How a simulated ad network behaves; the desktop reads it from the content folder.
struct AdNetworkSettings {
    std::string networkName = "House";
    std::string countryCode = "US";
    double revenuePerShow = 0.0;
    std::string revenuePrecision = "estimated";
    double fillRate = 1.0;            // share of rewarded loads that get an advertisement
    double loadLatencySeconds = 1.0;  // game seconds from a load request to its answer
    int failFirst = 0;                // the first loads fail whatever the fill rate
    double countdownSeconds = 5.0;    // how long a rewarded advertisement runs before it pays
    float bannerHeight = 150.0f;      // canvas units of a 1080 × 1920 screen that fits the screen
};

// The common part of the ad networks that run inside the game: SDK initialisation, one banner,
// rewarded loads that answer after a latency with a fill decided by the fill rate (spread evenly,
// so a run is the same every time), and the notifications of a showing. Subclasses present the
// advertisement and end the showing with FinishShowing.
class SimulatedAdNetwork : public Component, public IAdMediation {
public:
    AdNetworkSettings settings;

    void SetSdkKey(const std::string& sdkKey) override { _sdkKey = sdkKey; }
    void SetUserId(const std::string& userId) override { _userId = userId; }
    void InitializeSdk() override;
    bool IsInitialized() const override { return _initialized; }
    SdkConfiguration GetSdkConfiguration() const override { return {settings.countryCode}; }
    void ShowMediationDebugger() override;

    void CreateBanner(const std::string& adUnitId, BannerPosition position) override;
    void ShowBanner(const std::string& adUnitId) override;
    void HideBanner(const std::string& adUnitId) override;
    float BannerHeight() const override;

    void LoadRewardedAd(const std::string& adUnitId) override;
    bool IsRewardedAdReady(const std::string& adUnitId) const override;
    void ShowRewardedAd(const std::string& adUnitId) override;

    const std::string& SdkKey() const { return _sdkKey; }
    const std::string& UserId() const { return _userId; }
    bool BannerShown() const { return _bannerShown; }
    bool Showing() const { return _showing; }
    int LoadRequests() const { return _loadRequests; }
    int Showings() const { return _showings; }

protected:
    // The advertisement is on screen: present it, then call FinishShowing once.
    virtual void Present() = 0;
    virtual void BannerVisibilityChanged() {}
    // The countdown ran out: the reward is earned (the advertisement may stay up).
    void EarnReward();
    // The player closed the advertisement; it pays only if the reward was earned before.
    void FinishShowing();
    AdInfo Info() const;
    const std::string& ShowingUnit() const { return _showingUnit; }

private:
    Routine Initialise();
    Routine LoadBanner(std::string adUnitId);
    Routine Load(std::string adUnitId);
    bool Fills();

    std::string _sdkKey;
    std::string _userId;
    std::string _bannerUnit;
    std::string _readyUnit;
    std::string _showingUnit;
    double _fillCredit = 0.5;
    int _loadRequests = 0;
    int _showings = 0;
    bool _initialized = false;
    bool _initialising = false;
    bool _bannerLoaded = false;
    bool _bannerShown = false;
    bool _loading = false;
    bool _ready = false;
    bool _showing = false;
    bool _rewardEarned = false;
};

}  // namespace Velmora::Platform
