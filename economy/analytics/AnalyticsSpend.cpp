// AnalyticsManager: currency spending and earning reports.
#include "economy/analytics/AnalyticsManager.h"
#include "platform/Platform.h"

namespace game {

// Reports currency movements: earnings go to crash analytics alone, spending also to the analytics
// SDK as a resource event. Each service has its own readiness check, so a spend can reach both,
// one or neither, and nothing is queued for later.
void AnalyticsManager::SendHCSpent(const std::string& placement, int value) { SendCurrencySpent(placement, value, "hc"); }

void AnalyticsManager::SendCurrencyEarn(int value, const std::string& currencyId) {
    if (!CrashAnalyticsApp) return;
    platform::Services::CrashAnalytics().LogEvent(
        "earn_virtual_currency", {{"value", std::int64_t{value}}, {"virtual_currency_name", currencyId}});
}

void AnalyticsManager::SendCurrencySpent(const std::string& placement, int value, const std::string& currency) {
    if (CrashAnalyticsApp) {
        platform::Services::CrashAnalytics().LogEvent(
            "spend_virtual_currency",
            {{"value", std::int64_t{value}}, {"virtual_currency_name", currency}, {"placement_id", placement}});
    }
    platform::AnalyticsSdk& sdk = platform::Services::Analytics();
    if (sdk.IsInitialized()) {
        // Currency and placement are joined without a separator: "hc" and "revive" give
        // "hcrevive".
        sdk.AddResourceEvent(platform::ResourceFlow::Sink, currency + placement, static_cast<float>(value), "purchase",
                             placement);
    }
}

} // namespace game
