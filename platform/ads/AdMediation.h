#pragma once
// The ad mediation SDK as the game sees it: initialisation with a key and a user
// id, consent flags, per-unit load / ready / show of interstitials and rewarded
// videos, the banner, and the events each format raises. Events reach their
// listeners on the main thread.
#include "platform/Listeners.h"

#include <string>

namespace platform {

/// What the SDK tells about an advert with its events (impression data).
struct AdInfo {
    std::string adUnitId;
    std::string adFormat;
    std::string networkName;
    std::string networkPlacement;
    std::string placement;
    std::string creativeId;
    /// In US dollars.
    double revenue = 0.0;
    std::string revenuePrecision;
};

struct AdErrorInfo {
    int code = 0;
    std::string message;
};

/// The answer of the SDK's initialisation.
struct AdSdkConfiguration {
    bool isSuccessfullyInitialized = false;
};

struct AdReward {
    std::string label;
    int amount = 0;
};

enum class BannerPosition { TopCenter, BottomCenter };

struct AdColor {
    float r = 0, g = 0, b = 0, a = 1;
};

/// A screen rectangle in pixels, origin at the bottom left.
struct AdRect {
    float x = 0, y = 0, width = 0, height = 0;
    bool operator==(const AdRect&) const = default;
};

/// Events of one full-screen format (interstitials or rewarded videos).
struct FullscreenAdEvents {
    Listeners<const std::string&, const AdInfo&> onLoaded;
    Listeners<const std::string&, const AdErrorInfo&> onLoadFailed;
    Listeners<const std::string&, const AdInfo&> onDisplayed;
    Listeners<const std::string&, const AdErrorInfo&, const AdInfo&> onDisplayFailed;
    Listeners<const std::string&, const AdInfo&> onClicked;
    Listeners<const std::string&, const AdInfo&> onHidden;
    Listeners<const std::string&, const AdInfo&> onRevenuePaid;
};

struct RewardedAdEvents : FullscreenAdEvents {
    Listeners<const std::string&, const AdReward&, const AdInfo&> onReceivedReward;
};

struct BannerAdEvents {
    Listeners<const std::string&, const AdInfo&> onLoaded;
    Listeners<const std::string&, const AdErrorInfo&> onLoadFailed;
    Listeners<const std::string&, const AdInfo&> onClicked;
    Listeners<const std::string&, const AdInfo&> onRevenuePaid;
};

class AdMediation {
public:
    virtual ~AdMediation() = default;

    // Start-up
    virtual bool IsInitialized() const = 0;
    virtual void SetSdkKey(const std::string& key) = 0;
    virtual void SetUserId(const std::string& userId) = 0;
    /// Starts the initialisation (no ad unit list); the answer is onSdkInitialized.
    virtual void InitializeSdk() = 0;

    // Consent (the SDK keeps these between runs)
    virtual void SetHasUserConsent(bool consent) = 0;
    virtual bool HasUserConsent() const = 0;
    virtual void SetDoNotSell(bool doNotSell) = 0;
    virtual bool IsDoNotSell() const = 0;

    // Interstitials
    virtual void LoadInterstitial(const std::string& adUnitId) = 0;
    virtual bool IsInterstitialReady(const std::string& adUnitId) const = 0;
    virtual void ShowInterstitial(const std::string& adUnitId, const std::string& placement,
                                  const std::string& customData = {}) = 0;

    // Rewarded videos
    virtual void LoadRewardedAd(const std::string& adUnitId) = 0;
    virtual bool IsRewardedAdReady(const std::string& adUnitId) const = 0;
    virtual void ShowRewardedAd(const std::string& adUnitId, const std::string& placement,
                                const std::string& customData = {}) = 0;

    // Banner
    virtual void CreateBanner(const std::string& adUnitId, BannerPosition position) = 0;
    virtual void SetBannerBackgroundColor(const std::string& adUnitId, AdColor color) = 0;
    virtual void ShowBanner(const std::string& adUnitId) = 0;
    virtual void HideBanner(const std::string& adUnitId) = 0;
    virtual void DestroyBanner(const std::string& adUnitId) = 0;
    /// The banner's screen rectangle (empty when no banner of that unit exists).
    virtual AdRect GetBannerLayout(const std::string& adUnitId) const = 0;
    /// Adaptive banner height for the full screen width, in density-independent units.
    virtual float GetAdaptiveBannerHeight() const = 0;

    /// Opens the SDK's debugger window.
    virtual void ShowMediationDebugger() = 0;

    // Events
    Listeners<const AdSdkConfiguration&> onSdkInitialized;
    FullscreenAdEvents interstitialEvents;
    RewardedAdEvents rewardedEvents;
    BannerAdEvents bannerEvents;
    /// Revenue of medium-rectangle adverts.
    Listeners<const std::string&, const AdInfo&> onMRecRevenuePaid;
};

} // namespace platform
