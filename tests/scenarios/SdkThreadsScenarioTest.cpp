// SDKs that answer on threads of their own, as real ones do: the game still
// runs every answer on the main thread, so its saves and SDK calls never race.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "economy/ads/MediationAdManager.h"
#include "economy/analytics/AnalyticsManager.h"
#include "platform/Delivery.h"
#include "platform/Platform.h"
#include "platform/ads/AdMediationStandIn.h"
#include "platform/analytics/AnalyticsSdkStandIn.h"
#include "platform/analytics/CrashAnalyticsSdkStandIn.h"
#include "platform/analytics/SocialSdkStandIn.h"
#include "platform/consent/ConsentFormStandIn.h"
#include "platform/device/DeviceInfoStandIn.h"
#include "platform/haptics/HapticsStandIn.h"
#include "platform/iap/StoreServiceStandIn.h"
#include "platform/notifications/LocalNotificationsStandIn.h"
#include "tests/scenarios/ScenarioSteps.h"
#include "tests/support/GameHarness.h"

namespace {

using support::GameHarness;

/// Frames (a second's worth by default), each after the SDK threads have handed over
/// what they were given.
void Settle(GameHarness& game, int frames = 60) {
    for (int i = 0; i < frames; ++i) {
        for (platform::Deliverer* deliverer : platform::Services::Deliverers()) deliverer->WaitIdle();
        game.StepFrames(1);
    }
}

/// "service: Call(args)" for every SDK call game code made off the main thread.
std::vector<std::string> CallsOffMainThread(GameHarness& game) {
    platform::StandIns& s = game.standIns();
    std::vector<std::string> out;
    auto add = [&](const char* service, const platform::CallLog& log) {
        for (const auto& call : log.CallsOffMainThread()) out.push_back(std::string(service) + ": " + call.Text());
    };
    add("ads", s.ads->Log());
    add("store", s.store->Log());
    add("analytics", s.analytics->Log());
    add("social", s.social->Log());
    add("crash analytics", s.crashAnalytics->Log());
    add("consent", s.consent->Log());
    add("notifications", s.notifications->Log());
    add("haptics", s.haptics->Log());
    return out;
}

TEST(SdkThreadsScenario, WithSdksAnsweringOnTheirOwnThreadsEveryAnswerRunsTheGameOnTheMainThread) {
    GameHarness::Options options;
    std::string error;
    ASSERT_TRUE(options.settings.Set("sdk.delivery", "foreign_thread", error)) << error;
    // Every impression passes the social SDK's revenue threshold, so each one reaches it.
    ASSERT_TRUE(options.settings.Set("ads.revenue", "1.5", error)) << error;
    GameHarness game(options);

    scenario::BootToCamp(game);
    Settle(game);
    auto ads = game::MediationAdManager::Asset();
    ASSERT_TRUE(ads);
    ASSERT_TRUE(ads->IsInterstitialReady()) << "the ad SDK's start answered, and the first advert loaded";

    // Back after a long pause: the returning session shows an interstitial, whose
    // impression the game books in the save and tells the social SDK about.
    const size_t shows = game.standIns().ads->Log().Count("ShowInterstitial");
    ASSERT_TRUE(game.Run("pause 120").ok);
    Settle(game, 180); // the cover fades in before the advert and out after it
    EXPECT_EQ(game.standIns().ads->Log().Count("ShowInterstitial"), shows + 1);
    EXPECT_GE(std::stod("0" + scenario::SavedValue(game, game::AnalyticsManager::AD_LTV_KEY)), 1.5);
    std::vector<std::string> appEvents;
    for (const auto& event : game.standIns().social->AppEvents()) appEvents.push_back(event.name);
    EXPECT_NE(std::find(appEvents.begin(), appEvents.end(), "AdImpression"), appEvents.end());
    ASSERT_TRUE(game.Run("save").ok);

    EXPECT_EQ(CallsOffMainThread(game), std::vector<std::string>{});
}

} // namespace
