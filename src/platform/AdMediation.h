#pragma once

#include <string>

#include "platform/Event.h"

namespace Velmora::Platform {

// What a mediation SDK tells about one advertisement.
struct AdInfo {
    std::string adUnitIdentifier;
    std::string networkName;
    double revenue = 0.0;          // in the app's currency, as the network estimates it
    std::string revenuePrecision;  // "exact", "publisher_defined", "estimated" or "undefined"
};

struct AdError {
    int code = 0;
    std::string message;
};

struct AdReward {
    std::string label;
    int amount = 0;
};

// What the SDK learnt while it initialised.
struct SdkConfiguration {
    std::string countryCode;  // ISO 3166 alpha-2, as the ad server sees the device
};

enum class BannerPosition { BottomCenter };

// An ad-mediation SDK: initialisation, one banner and rewarded advertisements, and their
// notifications. A phone backend puts a real SDK behind it; the desktop has a house-ad network of
// its own and the headless backend a scripted one. Notifications arrive on the main thread.
class IAdMediation {
public:
    virtual ~IAdMediation() = default;

    virtual void SetSdkKey(const std::string& sdkKey) = 0;
    virtual void SetUserId(const std::string& userId) = 0;
    // Starts the initialisation; OnSdkInitializedEvent follows on a later frame.
    virtual void InitializeSdk() = 0;
    virtual bool IsInitialized() const = 0;
    virtual SdkConfiguration GetSdkConfiguration() const = 0;
    virtual void ShowMediationDebugger() = 0;

    // Creates and loads the banner; it shows once ShowBanner is called.
    virtual void CreateBanner(const std::string& adUnitId, BannerPosition position) = 0;
    virtual void ShowBanner(const std::string& adUnitId) = 0;
    virtual void HideBanner(const std::string& adUnitId) = 0;
    // Physical pixels the banner takes at the bottom of the screen; 0 while none shows.
    virtual float BannerHeight() const = 0;

    virtual void LoadRewardedAd(const std::string& adUnitId) = 0;
    virtual bool IsRewardedAdReady(const std::string& adUnitId) const = 0;
    virtual void ShowRewardedAd(const std::string& adUnitId) = 0;

    Event<const SdkConfiguration&> OnSdkInitializedEvent;

    Event<const std::string&, const AdInfo&> OnBannerAdLoadedEvent;
    Event<const std::string&, const AdError&> OnBannerAdLoadFailedEvent;
    Event<const std::string&, const AdInfo&> OnBannerAdClickedEvent;
    Event<const std::string&, const AdInfo&> OnBannerAdRevenuePaidEvent;
    Event<const std::string&, const AdInfo&> OnBannerAdExpandedEvent;
    Event<const std::string&, const AdInfo&> OnBannerAdCollapsedEvent;

    Event<const std::string&, const AdInfo&> OnRewardedAdLoadedEvent;
    Event<const std::string&, const AdError&> OnRewardedAdLoadFailedEvent;
    Event<const std::string&, const AdInfo&> OnRewardedAdDisplayedEvent;
    Event<const std::string&, const AdInfo&> OnRewardedAdClickedEvent;
    Event<const std::string&, const AdInfo&> OnRewardedAdRevenuePaidEvent;
    Event<const std::string&, const AdInfo&> OnRewardedAdHiddenEvent;
    Event<const std::string&, const AdError&, const AdInfo&> OnRewardedAdFailedToDisplayEvent;
    Event<const std::string&, const AdReward&, const AdInfo&> OnRewardedAdReceivedRewardEvent;
};

}  // namespace Velmora::Platform
