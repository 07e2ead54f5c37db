#pragma once
// The game's facade over the analytics services: it starts the crash and
// analytics SDK, passes the player's consent on, and sends one event per
// business fact. One asset for the game (the configuration asset
// "AnalyticsManager").
#include <memory>
#include <optional>
#include <string>

#include "platform/ads/AdMediation.h"

namespace game {

class AnalyticsManager : public std::enable_shared_from_this<AnalyticsManager> {
public:
    static constexpr const char* ADS_WATCHED_LIFETIME_KEY = "ads_watched_lifetime";
    static constexpr const char* AD_LTV_KEY = "ad_ltv";
    static constexpr const char* AD_LTV_THRESHOLD_KEY = "ad_ltv_threshold";
    static constexpr const char* PAYMENT_COUNT_KEY = "payment_count";
    static constexpr const char* PAYMENT_SUM_KEY = "payment_sum";

    /// The crash and analytics SDK's app has been taken (its dependency check passed);
    /// every event of that SDK is dropped before.
    bool CrashAnalyticsApp = false;
    /// The dependency check is running.
    bool waitingCallback = false;

    /// Keeps the screen awake and starts the crash and analytics SDK; returns the
    /// manager so that SetConsent can follow.
    AnalyticsManager& Initialise();
    /// With the SDK ready: analytics collection on and the four consent kinds granted
    /// for true; collection off and the four kinds denied for false. Before the SDK is
    /// ready the answer is kept and applied when it becomes ready.
    void SetConsent(bool consent);

    /// A level reached by a character ("player" for the player): the crash SDK's "level_up"
    /// event (when ready) and the analytics SDK's completed progression named by the level.
    void SetLevelUpEvent(int level, const std::string& characterId);

    /// An interstitial, or a rewarded video, was shown: counts it in
    /// "ads_watched_lifetime" and logs "inter_view" / "rv_view".
    void SendInterView(const std::string& placementId);
    void SendRVView(const std::string& placementId);
    /// Gems spent at a placement: SendCurrencySpent with the currency "hc".
    void SendHCSpent(const std::string& placement, int value);
    /// Logs "spend_virtual_currency" and sends the SDK's sink resource event, whose
    /// currency is `currency` directly followed by `placement`.
    void SendCurrencySpent(const std::string& placement, int value, const std::string& currency);
    /// Currency earned: "earn_virtual_currency" with the amount and the currency id.
    void SendCurrencyEarn(int value, const std::string& currencyId);
    /// An advert's revenue: passed to SendAdRevenuePaidEventCrashAnalytics.
    void SendAdRevenuePaidEvent(const std::string& adUnitId, const platform::AdInfo& impressionData);
    /// With the crash and analytics SDK ready: "ad_impression" with the platform, network,
    /// unit, format, revenue and "USD".
    void SendAdRevenuePaidEventCrashAnalytics(const platform::AdInfo& impressionData);
    /// The analytics SDK takes no revenue event: nothing.
    void SendAdRevenuePaidEventAnalytics(const platform::AdInfo& impressionData) { (void)impressionData; }
    /// Adds the advert's revenue to "ad_ltv"; each time the total passes the next whole
    /// dollar, logs the app event "AdImpression".
    void LogSocialAdImpressionEvent(const platform::AdInfo& impressionData);
    /// A paid purchase: counts it in "payment_count"/"payment_sum" and reports it to the
    /// crash SDK ("payment"), the app-events SDK and the analytics SDK's business event.
    void SendIAPPayment(const std::string& id, const std::string& currency, float valueUSD);

    /// Id of the game's one asset in ScriptableAssets.
    static constexpr const char* ASSET_ID = "AnalyticsManager";
    /// The game's asset (ScriptableAssets ASSET_ID).
    static std::shared_ptr<AnalyticsManager> Asset();

private:
    void StartCrashAnalytics();
    void OnDependencies(int status);
    void SendView(const char* event, const char* placementParam, const std::string& placementId);

    /// The consent the game last asked for, applied once the SDK is ready.
    std::optional<bool> requestedConsent;
};

} // namespace game
