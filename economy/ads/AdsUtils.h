#pragma once
// The single entry through which the game shows adverts and asks about advert
// removal. Class-wide only.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/util/Event.h"

namespace game {

class AdsUtils {
public:
    using Callback = std::function<void()>;
    using OnRVSkipSuccessful = engine::Event<int32_t>;
    using OnRVWatched = engine::Event<>;

    /// Save key of the rewarded-video skips left today.
    static constexpr const char* DailyRVSkipsKey = "daily_rv_skips";

    /// Raised with the skips left after a video was skipped with a daily skip.
    static OnRVSkipSuccessful& onRVSkipSuccessful();
    /// Raised after every rewarded video completed or skipped.
    static OnRVWatched& onRVWatched();
    /// The rewarded-video skips left today (GameConfig::FreeDailyRVVideoCount until first set).
    static int32_t GetRVSkipCount();
    /// Back to GameConfig::FreeDailyRVVideoCount skips.
    static void ResetRVSkipCount();

    static constexpr const char* FailedTitle = "Something is wrong";
    static constexpr const char* FailedText = "The Ad failed to display";

    /// The basic advert removal is owned.
    static bool IsBasicNoAdsActive();
    /// The VIP advert removal (or the upgrade to it) is owned.
    static bool IsVIPNoAdsActive();
    /// Either removal is owned.
    static bool IsNoAdsActive();
    /// Interstitials are switched on for the player's country tier; false in no tier.
    static bool IsActiveInCountry();

    /// Shows an interstitial under placementId. Offline: starts a connectivity check
    /// and fails. Online: restarts the advert-free interval and saves; with none ready,
    /// asks for a load and fails; else shows it at once (instant) or behind the loading
    /// screen's advert fade. A failure reports a failed-show advert event.
    static void ShowInterstitialAd(const std::string& placementId, Callback onAdComplete, Callback onAdFail,
                                   bool instant);

    static constexpr const char* OfflineText = "Check your internet connection";
    static constexpr const char* NotReadyText = "Retry soon";
    /// Rewarded videos are offered: false while a VIP advert removal is owned.
    static bool IsRVFeatureAvailable();
    /// Plays a rewarded video under placementId. Unless ignoreConfirmation, the video
    /// confirmation dialog (when the scene has one) asks first. Offline, or with no video
    /// ready (one is then asked for), a message says so and onAdFail runs. A watched video
    /// counts as watched and runs onAdComplete; one that fails to display shows the failure
    /// message and runs onAdFail. Absent actions are skipped.
    static void ShowRewardedAd(const std::string& placementId, Callback onAdComplete, Callback onAdFail,
                               bool ignoreConfirmation);
};

} // namespace game
