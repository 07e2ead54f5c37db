#pragma once
// The game's adapter to the ad mediation SDK: starts it with the SDK key (a
// setting, never logged), the device id and the player's consent, keeps one ad
// unit per role (banner, interstitial, rewarded video), loads and shows
// adverts, turns the SDK's events into one pair of outcome callbacks per show,
// retries failed displays, and passes every impression and its revenue to the
// analytics. One asset for the game ("MediationAdManager").
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/ads/AdMediation.h"

namespace game {

class MediationAdManager : public std::enable_shared_from_this<MediationAdManager> {
public:
    using Callback = std::function<void()>;

    /// The SDK key, from the setting "ads.sdk_key".
    std::string MediationId;
    /// Ad unit ids; an empty one switches its role off.
    std::string AndroidMediationBannerId = "stoneclaw_banner";
    std::string AndroidMediationInterstitialId = "stoneclaw_interstitial";
    std::string AndroidMediationRewardedVideoId = "stoneclaw_rewarded";
    /// Display attempts after which a display failure counts as a load failure.
    int RetryAttemptBeforeFail = 5;

    /// One-shot listeners of the next banner load result (cleared once it comes).
    Callback onBannerLoadedEventCallback, onBannerFailedEventCallback;
    /// Optional listeners of interstitial events.
    Callback onInterstitialLoadedEventCallback, onInterstitialLoadFailedEventCallback,
        onInterstitialDisplayedEventCallback, onInterstitialClickedEventCallback, onInterstitialHiddenEventCallback;
    /// Optional listeners of rewarded-video events.
    Callback onRewardedAdLoadedEventCallback, onRewardedAdLoadFailedEventCallback, onRewardedAdDisplayedEventCallback,
        onRewardedAdClickedEventCallback, onRewardedAdRevenuePaidEventCallback, onRewardedAdHiddenEventCallback,
        onRewardedAdReceivedRewardEventCallback;

    /// Display failures since the last show.
    int currentAttempt = 0;
    /// The outcome pair of the show that waits (one pair, replaced by the next show).
    Callback onAdCompleteCallback, onAdCancelCallback;
    /// Initialisation asked for and not yet answered.
    bool waitingCallback = false;

    MediationAdManager();

    /// Starts the SDK once (unless it is initialised or a start is pending). Once it
    /// answers, every role is set up and its first advert asked for.
    MediationAdManager& Initialise();
    /// The SDK's user consent = consent, its do-not-sell flag = !consent.
    MediationAdManager& SetConsent(bool consent);

    // ---- banner (each does nothing while the banner unit is empty) ----
    /// Creates the banner at the bottom centre; its load result reaches the one-shot callbacks.
    void LoadBanner();
    /// Opaque black background, then shown.
    void ShowBanner();
    void HideBanner();
    void DestroyBanner();
    /// The banner's screen rectangle, or the empty one without a banner unit.
    platform::AdRect GetBannerLayout() const;

    // ---- interstitials ----
    void InitInterstitials();
    void LoadInterstitial();
    /// The interstitial unit is set and the SDK has one ready.
    bool IsInterstitialReady() const;
    /// Shows the ready interstitial under placementId; with none ready, asks for a load
    /// and runs onCancel at once. onComplete runs when the advert is displayed.
    void ShowInterstitial(const std::string& placementId, Callback onComplete, Callback onCancel);

    // ---- rewarded videos ----
    void InitRewardedVideo();
    void LoadRewardedAd();
    /// The rewarded unit is set and the SDK has a video ready.
    bool IsRewardedVideoReady() const;
    /// Shows the ready video under placementId; with none ready, asks for a load and runs
    /// onCancel at once. onComplete runs when the reward is earned; a video closed without
    /// it, or one that cannot be shown, runs onCancel.
    void ShowRewarded(const std::string& placementId, Callback onComplete, Callback onCancel);

    /// Id of the game's one asset in ScriptableAssets.
    static constexpr const char* ASSET_ID = "MediationAdManager";
    /// The game's asset (ScriptableAssets ASSET_ID).
    static std::shared_ptr<MediationAdManager> Asset();

private:
    enum class Role { Interstitial, Rewarded };
    /// A role's display that failed and waits for its advert to load again.
    struct Retry {
        Role role;
        std::string placementId;
    };

    void OnSDKInitilised(const platform::AdSdkConfiguration& configuration);
    void SubscribeRevenue();
    void OnAdRevenuePaidEvent(const std::string& adUnitId, const platform::AdInfo& impressionData);
    void OnBannerDisplayedEvent(const std::string& adUnitId, const platform::AdInfo& adInfo);
    void OnBannerLoadedEvent();
    void OnBannerFailedEvent();
    void UnsubscribeBanner();

    /// The role's listener of one event.
    static const Callback& Listener(Role role, const Callback& interstitial, const Callback& rewarded);
    /// Subscribes the handlers every full-screen role has.
    void Hook(platform::FullscreenAdEvents& events, Role role);
    void OnLoaded(Role role);
    void OnLoadFailed(Role role);
    void OnDisplayed(Role role, const platform::AdInfo& info);
    void OnHidden(Role role);

    bool IsReady(Role role) const;
    void Load(Role role);
    /// Asks the SDK to show the role's advert (no pair, no analytics).
    void ShowNow(Role role, const std::string& placementId);
    /// A show of either role: with nothing ready, a load and the cancel at once; else the
    /// pair waits, the SDK shows, and the view is counted.
    void Show(Role role, const std::string& placementId, Callback onComplete, Callback onCancel);
    /// A display failure of `role`: below the limit the advert is loaded again and shown
    /// once it is there, with the same placement and the same waiting pair; at the limit
    /// it is handled as a load failure.
    void OnDisplayFailed(Role role);
    /// Shows the role's advert again when a display of it waits for this load.
    void ShowAgainIfWaiting(Role role);
    /// Runs one of the pending pair after clearing both (the callback may show again).
    void Finish(bool completed);

    /// The placement of the show that waits, for a display retried after a reload.
    std::string pendingPlacement_;
    std::optional<Retry> retry_;
    bool interstitialsHooked_ = false;
    bool rewardedHooked_ = false;
    bool revenueHooked_ = false;
    int bannerLoadedHandle_ = 0;
    int bannerFailedHandle_ = 0;
};

} // namespace game
