// Adverts and analytics in the state dump: `show ads` (removal, VIP stage and
// groups, skips, watched videos, the ad-free clocks, the camp's countdown, the
// adapter, the review prompt), `show banner` (state, clocks, lifted elements),
// `show hudoffer` (the HUD's video offer) and `show analytics` (counters, the
// last events, the REST client's session, queue and answers).
#include <string>

#include "app/StateDump.h"
#include "core/config/GameConfig.h"
#include "core/save/Database.h"
#include "core/session/PlayerData.h"
#include "economy/ads/AdInterCounterController.h"
#include "economy/ads/AdsUtils.h"
#include "economy/ads/BannerController.h"
#include "economy/ads/MediationAdManager.h"
#include "economy/analytics/AnalyticsManager.h"
#include "economy/analytics/AnalyticsRestClient.h"
#include "engine/object/Find.h"
#include "platform/Platform.h"
#include "platform/ads/AdMediationStandIn.h"
#include "platform/analytics/CrashAnalyticsSdkStandIn.h"
#include "platform/analytics/EventParam.h"
#include "screens/hudoffer/DynamicHUDRVController.h"
#include "screens/hudoffer/DynamicHUDRVItem.h"
#include "screens/review/ReviewPopup.h"
#include "ui/hud/BannerVerticalOffset.h"

namespace app {

namespace {

// Instance() is reached only once HasInstance() is true, so a dump never asks for a controller
// that is not there. Callers get null instead and must test for it.
template <class T> T* Existing() {
    return T::HasInstance() ? T::Instance() : nullptr;
}

// The countdown, the adapter and the review start as null and are filled only when their object
// exists, so the dump tells "not there" from a real zero or false.
engine::Json AdsSection() {
    engine::Json groups = engine::Json::object();
    // The outer dereference reaches a handle, and the condition tests that handle before the loop
    // dereferences it again. Without a table, the groups stay an empty object, not null.
    if (const auto& table = *game::AdsUtils::VipFreeRVGroup)
        for (const auto& [group, left] : *table)
            groups[group] = left;
    engine::Json countdown = nullptr;
    // Two fields differ only in the case of their first letter: adCounter goes out as "seconds",
    // AdCounter as "of". An unset label or slider reads as "" or 0, so a bar of 0 can also mean no
    // slider.
    if (game::AdInterCounterController* counter = Existing<game::AdInterCounterController>()) {
        countdown = {{"counting", counter->IsCounting()},
                     {"seconds", counter->adCounter},
                     {"of", counter->AdCounter},
                     {"text", counter->AdCounterText ? counter->AdCounterText->text() : std::string()},
                     {"bar", counter->AdCounterSlider ? counter->AdCounterSlider->value() : 0.0f},
                     {"noAds", counter->isNoAdsActive}};
    }
    engine::Json adapter = nullptr;
    // "started" comes from the platform service, the rest from the manager asset, yet without the
    // asset the whole entry is null. "pendingPair" is true when either callback is set, not only
    // when both are.
    if (auto ads = game::MediationAdManager::Asset()) {
        adapter = {{"started", platform::Services::Ads().IsInitialized()},
                   {"interstitialReady", ads->IsInterstitialReady()},
                   {"rewardedReady", ads->IsRewardedVideoReady()},
                   {"pendingPair", static_cast<bool>(ads->onAdCompleteCallback || ads->onAdCancelCallback)},
                   {"displayFailures", ads->currentAttempt}};
    }
    // VIP is tested first, so it is the word shown when both removals are active.
    const char* removal = game::AdsUtils::IsVIPNoAdsActive()     ? "vip"
                          : game::AdsUtils::IsBasicNoAdsActive() ? "basic"
                                                                 : "none";
    // Each "Needed" value is the configured limit printed beside its clock. Nothing is compared
    // here; "canShowAds" is PlayerData's own answer.
    const game::GameConfig& config = game::GameConfig::Current();
    game::ReviewPopup* review = Existing<game::ReviewPopup>();
    return {{"removal", removal},
            {"vipStage", game::AdsUtils::GetActiveVIPStage()},
            {"vipGroups", std::move(groups)},
            {"skips", game::AdsUtils::GetRVSkipCount()},
            {"rv_watched", game::AdsUtils::GetTotalRVCount()},
            {"clocks",
             {{"gameplay", game::PlayerData::adFreeGameplayTime()},
              {"gameplayNeeded", config.StartAdFreeGameplayTime},
              {"session", game::PlayerData::adFreeSessionTime()},
              {"sessionNeeded", config.SessionAdFreeGameplayTime},
              {"interval", game::PlayerData::adFreeGameplayInterval()},
              {"intervalNeeded", config.AdFreeGameplayInterval},
              {"canShowAds", game::PlayerData::CanShowAds()}}},
            {"inCountry", game::AdsUtils::IsActiveInCountry()},
            {"countdown", std::move(countdown)},
            {"adapter", std::move(adapter)},
            {"review_displayed",
             game::Database::Instance().GetData(game::ReviewPopup::ReviewDisplayedKey, false)},
            {"review", review == nullptr
                           ? engine::Json(nullptr)
                           : engine::Json{{"open", review->IsOpen()}, {"waiting", review->IsWaiting()}}}};
}

// The loaded flag and the two clocks are static and are read even without a controller. The
// controller's own flags then fall back: "hidden" to true, "destroyed" and "checking" to false.
engine::Json BannerSection() {
    game::BannerController* banner = Existing<game::BannerController>();
    engine::Json sdk = nullptr;
    auto ads = game::MediationAdManager::Asset();
    // The pointer form of the cast gives null for any other ad service instead of throwing. "sdk"
    // is filled only if the cast succeeds, the asset exists and a state comes back for its banner
    // id.
    if (auto* standIn = dynamic_cast<platform::AdMediationStandIn*>(&platform::Services::Ads());
        standIn && ads)
        if (auto state = standIn->Banner(ads->AndroidMediationBannerId))
            sdk = {{"loaded", state->loaded}, {"visible", state->visible}};
    int lifted = 0;
    int elements = 0;
    for (const game::BannerVerticalOffset* offset : engine::FindObjectsOfType<game::BannerVerticalOffset>()) {
        ++elements;
        if (offset->Lifted()) ++lifted;
    }
    const game::GameConfig& config = game::GameConfig::Current();
    return {{"controller", banner != nullptr},
            {"loaded", game::BannerController::BannerLoaded()},
            {"hidden", banner == nullptr || banner->BannerHide()},
            {"destroyed", banner != nullptr && banner->bannerDestroyed},
            {"checking", banner != nullptr && banner->executeBannerCheck},
            {"firstTime", game::BannerController::BannerFirstTime()},
            {"firstTimeNeeded", config.FirstBannerSeconds},
            {"sessionTime", game::BannerController::BannerFreeSessionTime()},
            {"sessionTimeNeeded", config.TimerBannerSessionAdFree},
            {"sdk", std::move(sdk)},
            {"height", game::BannerVerticalOffset::EffectiveBannerHeight()},
            {"offsetElements", elements},
            {"lifted", lifted}};
}

// Null for the whole section means there is no controller; a null "shown" inside it means the
// controller exists but shows no offer.
engine::Json HudOfferSection() {
    game::DynamicHUDRVController* offers = Existing<game::DynamicHUDRVController>();
    if (offers == nullptr) return nullptr;
    engine::Json item = nullptr;
    if (game::DynamicHUDRVItem* shown = offers->ShownItem()) {
        item = {{"name", shown->gameObject()->name()},
                {"item", shown->CachedItemId()},
                {"amount", shown->CachedAmount()},
                {"placement", shown->GetAdPlacementId()},
                {"countdown", shown->CurrentShowTime()},
                {"counting", shown->CanCountdown()},
                {"timer", shown->TimerText ? shown->TimerText->text() : std::string()}};
    }
    engine::Json maps = engine::Json::array();
    // A map without an item still gets its row, with an empty name, so the rows keep the positions
    // of the controller's list.
    for (const game::DynamicRVItemMap& map : offers->DynamicRVItemMaps)
        maps.push_back(
            {{"item", map.DynamicHUDRVItem ? map.DynamicHUDRVItem->gameObject()->name() : std::string()},
             {"shows", map.currentShowCount},
             {"of", map.ShowCount}});
    return {{"delay", offers->ShowDelay()}, {"shown", std::move(item)}, {"maps", std::move(maps)}};
}

engine::Json AnalyticsSection() {
    game::Database& db = game::Database::Instance();
    engine::Json last = engine::Json::array();
    // With another crash analytics service behind the interface the list stays empty, so an empty
    // "lastEvents" does not prove that nothing was logged.
    if (auto* crash =
            dynamic_cast<platform::CrashAnalyticsSdkStandIn*>(&platform::Services::CrashAnalytics())) {
        const auto events = crash->Events();
        // Starts at the last five events: with 8 it runs from index 3 to 7, with 3 it starts at 0.
        // The size is tested before the subtraction because size_t would wrap round for fewer than
        // five.
        for (size_t i = events.size() > 5 ? events.size() - 5 : 0; i < events.size(); ++i) {
            engine::Json params = engine::Json::object();
            // The parameters are keyed by name, so if a name repeats, its last value stands.
            for (const auto& param : events[i].params)
                params[param.name] = platform::ParamText(param.value);
            last.push_back({{"name", events[i].name}, {"params", std::move(params)}});
        }
    }
    engine::Json rest = nullptr;
    if (const game::AnalyticsRestClient* client = game::AnalyticsRestClient::Instance()) {
        engine::Json answers = engine::Json::array();
        for (const auto& answer : game::AnalyticsRestClient::Answers())
            answers.push_back(answer);
        // Asked once and used for both fields, so "sending" is true exactly when "why" is empty.
        const std::string refusal = game::AnalyticsRestClient::RefusalReason();
        rest = {{"sessionNum", client->sessionNum},
                {"sessionId", client->sessionId},
                {"sending", refusal.empty()},
                {"why", refusal},
                {"queued", client->queuedEvents.size()},
                {"inFlight", game::AnalyticsRestClient::InFlight()},
                {"sent", game::AnalyticsRestClient::Sent()},
                {"answers", std::move(answers)}};
    }
    auto manager = game::AnalyticsManager::Asset();
    // The second argument of GetData is what a save without that key shows. The threshold falls
    // back to 1, unlike the other numbers, which fall back to 0. "ready" needs both the manager
    // asset and its CrashAnalyticsApp.
    return {
        {"ready", manager && manager->CrashAnalyticsApp},
        {"ads_watched_lifetime", db.GetData(game::AnalyticsManager::ADS_WATCHED_LIFETIME_KEY, int32_t{0})},
        {"ad_ltv", db.GetData(game::AnalyticsManager::AD_LTV_KEY, 0.0f)},
        {"ad_ltv_threshold", db.GetData(game::AnalyticsManager::AD_LTV_THRESHOLD_KEY, 1.0f)},
        {"payment_count", db.GetData(game::AnalyticsManager::PAYMENT_COUNT_KEY, int32_t{0})},
        {"payment_sum", db.GetData(game::AnalyticsManager::PAYMENT_SUM_KEY, 0.0f)},
        {"lastEvents", std::move(last)},
        {"rest", std::move(rest)}};
}

// The lambda runs while the program's static objects are initialised, so RegisterStateSection must
// already work then, whatever the order of the source files. Nothing reads the bool, hence the
// attribute. In a static library the linker may drop an object file that nothing refers to, and
// these sections with it.
[[maybe_unused]] const bool kSections = [] {
    RegisterStateSection("ads", AdsSection);
    RegisterStateSection("banner", BannerSection);
    RegisterStateSection("hudoffer", HudOfferSection);
    RegisterStateSection("analytics", AnalyticsSection);
    return true;
}();

} // namespace

} // namespace app
