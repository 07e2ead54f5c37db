/*
 * Gives the developer console a button that pushes the ad-free clocks forward and an "analytics"
 * property that both shows the client's state and takes commands. AddEntries wires them up; the
 * property reads through AnalyticsState and writes through RunAnalytics.
 */
#include "fx/devtools/AdvertDebugOptions.h"

#include <algorithm>
#include <string>

#include "core/config/GameConfig.h"
#include "core/session/PlayerData.h"
#include "economy/ads/BannerController.h"
#include "economy/ads/MediationAdManager.h"
#include "economy/analytics/AnalyticsRestClient.h"
#include "platform/Platform.h"

namespace game::AdvertDebugOptions {

namespace {
constexpr const char* kCategory = "Developer";

// Returns false with a message in error when the word is unknown or the client is missing;
// otherwise the request has been handed over.
bool RunAnalytics(const std::string& value, std::string& error) {
    if (value == "init") {
        AnalyticsRestClient::SendInit();
        return true;
    }
    if (value == "impression") {
        // Only the impression is refused without a client; "init" goes to the static SendInit
        // directly.
        if (AnalyticsRestClient::Instance() == nullptr) {
            error = "analytics: this scene has no REST client";
            return false;
        }
        auto ads = MediationAdManager::Asset();
        platform::AdInfo info;
        // Uses the configured interstitial id when the ad asset is there, else a plain placeholder
        // word.
        info.adUnitId = ads ? ads->AndroidMediationInterstitialId : std::string("interstitial");
        info.adFormat = "INTER";
        info.networkName = "HeadlessNetwork";
        info.networkPlacement = "headless_placement";
        info.placement = "console";
        info.creativeId = "creative_console";
        info.revenue = platform::Services::Settings().GetNumber("ads.revenue");
        info.revenuePrecision = "exact";
        AnalyticsRestClient::SendImpressionEvent(&info);
        return true;
    }
    error = "analytics takes init or impression";
    return false;
}

// The refusal reason is appended only when there is one, as in "session 3, queued 2, sent 5".
std::string AnalyticsState() {
    const AnalyticsRestClient* client = AnalyticsRestClient::Instance();
    if (client == nullptr) return "no REST client";
    const std::string refusal = AnalyticsRestClient::RefusalReason();
    return "session " + std::to_string(client->sessionNum) + ", queued " +
           std::to_string(client->queuedEvents.size()) + ", sent " +
           std::to_string(AnalyticsRestClient::Sent()) + (refusal.empty() ? "" : ", " + refusal);
}
} // namespace

void SkipAdFreeTime() {
    const GameConfig& config = GameConfig::Current();
    // Taking the larger value keeps a clock that is already further on: with a threshold of 60, a
    // clock at 20 goes to 61 and one at 300 stays.
    PlayerData::adFreeGameplayTime() =
        std::max(PlayerData::adFreeGameplayTime(), config.StartAdFreeGameplayTime + 1);
    PlayerData::adFreeSessionTime() =
        std::max(PlayerData::adFreeSessionTime(), config.SessionAdFreeGameplayTime + 1);
    PlayerData::adFreeGameplayInterval() =
        std::max(PlayerData::adFreeGameplayInterval(), config.AdFreeGameplayInterval + 1);
    BannerController::AdvanceClocks(config.FirstBannerSeconds + 1, config.TimerBannerSessionAdFree + 1);
}

void AddEntries(platform::DebugConsole& console) {
    console.AddButton(kCategory, "adfree", [] { SkipAdFreeTime(); });
    console.AddProperty(kCategory, "analytics", &AnalyticsState, &RunAnalytics);
}


} // namespace game::AdvertDebugOptions
