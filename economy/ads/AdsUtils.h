#pragma once
// The single entry through which the game shows adverts and asks about advert
// removal. Class-wide only.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "core/ProcessLocal.h"
#include "engine/util/Event.h"

namespace game {

class AdsUtils {
public:
    using Callback = std::function<void()>;

    /// Save key of the rewarded-video skips left today.
    static constexpr const char* DailyRVSkipsKey = "daily_rv_skips";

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
    /// After any confirmation: a basic-removal owner with daily skips left is granted at once
    /// (a skip used, counted as watched, onRVSkipSuccessful raised); else the video plays.
    static void ConfirmShowRewardedAd(const std::string& placementId, Callback onAdComplete,
                                      Callback onAdFail);

    // ---- counters of watched videos and daily skips ----
    using OnRVSkipSuccessful = engine::Event<int32_t>;
    /// Raised after a video was skipped with a daily skip (skips now left).
    static inline ProcessLocal<OnRVSkipSuccessful> onRVSkipSuccessful{"AdsUtils::onRVSkipSuccessful"};
    /// Raised after every rewarded video completed or skipped.
    static inline ProcessLocal<engine::Event<>> onRVWatched{"AdsUtils::onRVWatched"};

    /// Day rollover of the watched counter ("ads_day", "rv_at_day_start"), by day of month.
    static void OnGameEnter();
    /// The basic removal is owned and daily skips are left.
    static bool IsRVSkipAvailable();
    /// One skip fewer, when one is available.
    static void ConsumeRVSkips();
    /// "rv_watched" plus one.
    static void RegisterRVWatched();
    /// Skips left today ("daily_rv_skips", default GameConfig::FreeDailyRVVideoCount).
    static int32_t GetRVSkipCount();
    /// Refills the daily skips.
    static void ResetRVSkipCount();
    /// Videos completed or skipped over the player's lifetime.
    static int32_t GetTotalRVCount();

    // ---- advert-removal purchases and VIP stages ----
    static constexpr const char* ActiveVIPStageKey = "active_vip_stage";
    using OnNoAdsRewarded = engine::Event<const std::string&>;
    /// Raised after a successful advert-removal purchase, with the product id.
    static inline ProcessLocal<OnNoAdsRewarded> onNoAdsPurchased{"AdsUtils::onNoAdsPurchased"};
    /// On success raises onNoAdsPurchased with id.
    static void NoAdsPurchaseResult(const std::string& id, bool isSuccess);
    /// The store callbacks of the three removals (the quantity is not used).
    static void BasicNoAdsPurchaseResult(bool isSuccess, int32_t quantity);
    static void VIPNoAdsPurchaseResult(bool isSuccess, int32_t quantity);
    static void UpgradeVIPNoAdsPurchaseResult(bool isSuccess, int32_t quantity);
    /// "active_vip_stage", default 1 while VIP is owned, else 0.
    static int32_t GetActiveVIPStage();
    /// Stores the active stage plus one.
    static void PurchaseVIPStage();
    /// The active stage is above 4.
    static bool HasAllVIPStages();

    // ---- free videos of a VIP owner, per group and day ----
    static constexpr const char* VIPGroupEggHatch = "egg_hatch";
    static constexpr const char* VIPGroupChest = "chest";
    static constexpr const char* VIPGroupDoubleRewards = "double_rewards";
    using VipFreeRVGroups = std::map<std::string, int32_t>;
    /// The in-memory copy of "vip_free_rv_groups", loaded on first use.
    static inline ProcessLocal<std::shared_ptr<VipFreeRVGroups>> VipFreeRVGroup{"AdsUtils::VipFreeRVGroup"};

    /// A VIP owner has a free video of the group left today (the day's first question refills).
    static bool IsVIPFreeRVAvailable(const std::string& type);
    /// "vip_free_reset_day" differs from today's day of the month.
    static bool ShouldResetVipFreeRVGroup();
    /// Refills every group and stores today as the reset day.
    static void ResetVipFreeRVGroup();
    /// Uses up one free video of the group, when one is available.
    static void ConsumeVIPFreeRV(const std::string& type);
};

} // namespace game
