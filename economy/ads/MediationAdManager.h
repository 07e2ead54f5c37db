#pragma once
// The game's adapter to the ad mediation SDK: starts it with the SDK key (a
// setting, never logged), the device id and the player's consent, keeps one ad
// unit per role, and turns the SDK's events into one pair of outcome
// callbacks per show. One asset for the game ("MediationAdManager").
#include <functional>
#include <memory>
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

    /// Optional listeners of interstitial events.
    Callback onInterstitialLoadedEventCallback, onInterstitialLoadFailedEventCallback,
        onInterstitialDisplayedEventCallback, onInterstitialClickedEventCallback, onInterstitialHiddenEventCallback;

    /// Display failures since the last show.
    int currentAttempt = 0;
    /// The outcome pair of the show that waits (one pair, replaced by the next show).
    Callback onAdCompleteCallback, onAdCancelCallback;
    /// Initialisation asked for and not yet answered.
    bool waitingCallback = false;

    MediationAdManager();

    /// Starts the SDK once (unless it is initialised or a start is pending).
    MediationAdManager& Initialise();
    /// The SDK's user consent = consent, its do-not-sell flag = !consent.
    MediationAdManager& SetConsent(bool consent);

    void LoadInterstitial();
    /// The interstitial unit is set and the SDK has one ready.
    bool IsInterstitialReady() const;
    /// Shows the ready interstitial under placementId; with none ready, asks for a load
    /// and runs onCancel at once. onComplete runs when the advert is displayed.
    void ShowInterstitial(const std::string& placementId, Callback onComplete, Callback onCancel);

    /// Id of the game's one asset in ScriptableAssets.
    static constexpr const char* ASSET_ID = "MediationAdManager";
    /// The game's asset (ScriptableAssets ASSET_ID).
    static std::shared_ptr<MediationAdManager> Asset();

private:
    void OnSDKInitilised(const platform::AdSdkConfiguration& configuration);
    void InitInterstitials();
    void OnInterstitialLoadFailed();
    void OnInterstitialDisplayed(const platform::AdInfo& info);
    void OnInterstitialHidden();
    void OnInterstitialDisplayFailed();
    /// Runs one of the pending pair after clearing both (the callback may show again).
    void Finish(bool completed);

    bool interstitialsHooked_ = false;
};

} // namespace game
