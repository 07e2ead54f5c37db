/*
 * Turns level-ups, shown adverts, advert revenue and purchases into events for the crash and
 * analytics SDK, the analytics SDK and the social SDK. Initialise starts an asynchronous
 * dependency check, and its answer in OnDependencies opens the CrashAnalyticsApp gate and applies
 * the consent kept until then. While that gate is closed, events for its SDK are dropped, not
 * queued. The running totals in Database are stored before a gate is looked at, so they also count
 * what was never sent.
 */
#include "economy/analytics/AnalyticsManager.h"

#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

#include "core/ScriptableAssets.h"
#include "core/save/Database.h"
#include "core/session/GamePlaytimeController.h"
#include "engine/math/Saturating.h"
#include "engine/util/Debug.h"
#include "platform/Platform.h"

namespace game {
namespace {

// The variable exists for its initialiser, which registers the factory during static
// initialisation. The factory must go on creating the object through make_shared, because
// StartCrashAnalytics relies on weak_from_this.
[[maybe_unused]] const bool registered = ScriptableAssets::Register(
    AnalyticsManager::ASSET_ID, [] { return ScriptableAsset::Of(std::make_shared<AnalyticsManager>()); });

} // namespace

std::shared_ptr<AnalyticsManager> AnalyticsManager::Asset() {
    return ScriptableAssets::Find(ASSET_ID).As<AnalyticsManager>();
}

AnalyticsManager& AnalyticsManager::Initialise() {
    platform::Services::Device().SetKeepScreenAwake(true);
    StartCrashAnalytics();
    return *this;
}

void AnalyticsManager::StartCrashAnalytics() {
    // Stops a second check while one runs or after one has passed. A failed check leaves both
    // flags false, so a later Initialise can try again.
    if (CrashAnalyticsApp || waitingCallback) return;
    waitingCallback = true;
    // The callback holds only a weak reference: it does not keep the manager alive, and an answer
    // that comes after the manager is gone is ignored.
    std::weak_ptr<AnalyticsManager> self = weak_from_this();
    platform::Services::CrashAnalytics().CheckAndFixDependencies([self](platform::DependencyStatus status) {
        if (auto manager = self.lock()) manager->OnDependencies(static_cast<int>(status));
    });
}

// The status arrives as an int because the class declaration names no DependencyStatus;
// StartCrashAnalytics casts it one way and this line's method casts it back.
void AnalyticsManager::OnDependencies(int statusValue) {
    auto status = static_cast<platform::DependencyStatus>(statusValue);
    waitingCallback = false;
    auto& sdk = platform::Services::CrashAnalytics();
    if (status != platform::DependencyStatus::Available) {
        std::string message =
            std::string("Could not resolve all crash and analytics dependencies: ") + platform::DependencyStatusName(status);
        sdk.CrashLog(message);
        engine::Debug::LogError(message);
        return;
    }
    // Must be set before the SetConsent call below, which otherwise only stores the answer and
    // returns without telling the SDK. If the game has not asked for anything yet, the consent
    // applied is a denial.
    CrashAnalyticsApp = true;
    sdk.SetUserId(platform::Services::Device().UniqueIdentifier());
    sdk.SetReportUncaughtExceptionsAsFatal(true);
    // The readiness answer may come after start-up has passed the player's consent on.
    SetConsent(requestedConsent.value_or(false));
}

void AnalyticsManager::SetConsent(bool consent) {
    // Stored before the gate is checked, so an answer given too early is still there for
    // OnDependencies. Of several early answers the last one counts.
    requestedConsent = consent;
    if (!CrashAnalyticsApp) return;
    using platform::ConsentStatus;
    using platform::ConsentType;
    ConsentStatus status = consent ? ConsentStatus::Granted : ConsentStatus::Denied;
    auto& sdk = platform::Services::CrashAnalytics();
    sdk.SetAnalyticsCollectionEnabled(consent);
    sdk.SetConsent({{ConsentType::AnalyticsStorage, status},
                    {ConsentType::AdStorage, status},
                    {ConsentType::AdUserData, status},
                    {ConsentType::AdPersonalization, status}});
}

void AnalyticsManager::SetLevelUpEvent(int level, const std::string& characterId) {
    if (CrashAnalyticsApp) {
        platform::Services::CrashAnalytics().LogEvent(
            "level_up", {{"character", characterId}, {"level", std::int64_t{level}}});
    }
    // Sent whether or not the crash SDK is ready, as this service does not depend on the
    // CrashAnalyticsApp gate.
    platform::Services::Analytics().AddProgressionEvent(platform::ProgressionStatus::Complete, std::to_string(level));
}

void AnalyticsManager::SendInterView(const std::string& placementId) {
    SendView("inter_view", "inter_placement_id", placementId);
}

void AnalyticsManager::SendRVView(const std::string& placementId) { SendView("rv_view", "rv_placement_id", placementId); }

void AnalyticsManager::SendView(const char* event, const char* placementParam, const std::string& placementId) {
    Database& db = Database::Instance();
    // The count covers both advert kinds, since SendInterView and SendRVView share the key. With 4
    // stored, 5 is saved and 5 is what the event reports; at the int32 maximum the count stays
    // there instead of wrapping to a negative number.
    const std::int32_t watched =
        engine::SaturatingAdd(db.GetData(ADS_WATCHED_LIFETIME_KEY, std::int32_t{0}), std::int32_t{1});
    db.SetData(ADS_WATCHED_LIFETIME_KEY, watched, true);
    if (!CrashAnalyticsApp) return;
    platform::Services::CrashAnalytics().LogEvent(
        event, {{placementParam, placementId},
                {"ads_watched_lifetime", std::int64_t{watched}},
                {"playtime", std::int64_t{GamePlaytimeController::Instance().PlayTimeSec()}}});
}

void AnalyticsManager::SendAdRevenuePaidEvent(const std::string& adUnitId, const platform::AdInfo& impressionData) {
    (void)adUnitId;
    // The separate unit id is not used; the event takes its unit name from impressionData.
    SendAdRevenuePaidEventCrashAnalytics(impressionData);
}

void AnalyticsManager::SendAdRevenuePaidEventCrashAnalytics(const platform::AdInfo& impressionData) {
    if (!CrashAnalyticsApp) return;
    platform::Services::CrashAnalytics().LogEvent("ad_impression", {{"ad_platform", std::string("Mediation")},
                                                                    {"ad_source", impressionData.networkName},
                                                                    {"ad_unit_name", impressionData.adUnitId},
                                                                    {"ad_format", impressionData.adFormat},
                                                                    {"value", impressionData.revenue},
                                                                    {"currency", std::string("USD")}});
}

void AnalyticsManager::LogSocialAdImpressionEvent(const platform::AdInfo& impressionData) {
    Database& db = Database::Instance();
    // The total grows and is saved even while the social SDK is not initialised; the threshold
    // moves only when an event is logged.
    float total = db.GetData(AD_LTV_KEY, 0.0f) + static_cast<float>(impressionData.revenue);
    db.SetData(AD_LTV_KEY, total, true);
    auto& social = platform::Services::Social();
    if (!social.IsInitialized()) return;
    std::vector<platform::EventParam> params{{"ad_platform", impressionData.networkName},
                                             {"ad_type", impressionData.adFormat},
                                             {"fb_currency", std::string("USD")}};
    float threshold = db.GetData(AD_LTV_THRESHOLD_KEY, 1.0f);
    // With 0.98 stored, a revenue of 0.05 and the threshold at 1.0, the total of 1.03 logs one
    // event and moves the threshold to 2.0. The comparison is strict, and one advert logs at most
    // one event and raises the threshold by one step, however far the total has run ahead.
    if (total > threshold) {
        db.SetData(AD_LTV_THRESHOLD_KEY, threshold + 1.0f, true);
        social.LogAppEvent("AdImpression", 1.0f, params);
    }
}

void AnalyticsManager::SendIAPPayment(const std::string& id, const std::string& currency, float valueUSD) {
    Database& db = Database::Instance();
    // Both totals include this purchase before they are reported: with 2 payments summing to 10
    // stored, a payment of 5 is sent as payment_count 3 and payment_sum 15.
    const std::int32_t count = engine::SaturatingAdd(db.GetData(PAYMENT_COUNT_KEY, std::int32_t{0}), std::int32_t{1});
    const float sum = db.GetData(PAYMENT_SUM_KEY, 0.0f) + valueUSD;
    db.SetData(PAYMENT_COUNT_KEY, count, true);
    db.SetData(PAYMENT_SUM_KEY, sum, true);
    if (CrashAnalyticsApp) {
        platform::Services::CrashAnalytics().LogEvent(
            "payment", {{"payment_id", id},
                        {"payment_count", std::int64_t{count}},
                        {"payment_sum", static_cast<double>(sum)},
                        {"currency", currency},
                        {"payment_value_usd", static_cast<double>(valueUSD)},
                        {"playtime", std::int64_t{GamePlaytimeController::Instance().PlayTimeSec()}}});
    }
    auto& social = platform::Services::Social();
    if (social.IsInitialized())
        social.LogPurchase(static_cast<float>(std::nearbyint(valueUSD)), currency, {{"fb_content_id", id}});
    // The business event takes the amount in hundredths, so 4.99 becomes 499. Rounding comes
    // before the cast because the float product can land just below the whole number, and the cast
    // alone would cut it to 498.
    auto& analytics = platform::Services::Analytics();
    if (analytics.IsInitialized())
        analytics.AddBusinessEvent(currency, static_cast<int>(std::nearbyint(valueUSD * 100.0f)), id, id, id);
}

} // namespace game
