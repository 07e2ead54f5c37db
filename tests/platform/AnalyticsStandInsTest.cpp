#include "platform/ads/AdMediationStandIn.h"
#include "platform/analytics/AnalyticsSdkStandIn.h"
#include "platform/analytics/CrashAnalyticsSdkStandIn.h"
#include "platform/analytics/SocialSdkStandIn.h"

#include "engine/loop/MainThreadQueue.h"

#include "tests/support/MainQueuePump.h"

#include <gtest/gtest.h>

namespace {

using namespace platform;

class AnalyticsStandIns : public support::MainQueueTest {
protected:
};

TEST_F(AnalyticsStandIns, RemoteValuesBecomeReadyAfterTheScriptedChecks) {
    // Zero means ready at the first check, 3 means three refusals before a yes, and -1 stays
    // unready for as long as the loop asks.
    for (int after : {0, 3, -1}) {
        AnalyticsSdkStandIn sdk;
        sdk.script.remoteReadyAfterChecks = after;
        sdk.script.remoteValues["sheet_path"] = "Game_Data_B";
        int checks = 0;
        // Asking is what moves the script forward. With 3, three calls answer no and the fourth
        // ends the loop with checks at 3. The cap of ten stops the -1 case from looping forever.
        while (!sdk.IsRemoteConfigsReady() && checks < 10) {
            // Until the values are ready the caller's default comes back, even though the key is
            // already scripted.
            EXPECT_EQ(sdk.GetRemoteConfigsValueAsString("sheet_path", "Game_Data"), "Game_Data");
            ++checks;
        }
        if (after < 0) {
            EXPECT_EQ(checks, 10);
            continue;
        }
        EXPECT_EQ(checks, after);
        EXPECT_EQ(sdk.GetRemoteConfigsValueAsString("sheet_path", "Game_Data"), "Game_Data_B");
        // A key missing from the script still yields the caller's default once the values are
        // ready.
        EXPECT_EQ(sdk.GetRemoteConfigsValueAsString("absent", "fallback"), "fallback");
    }
}

TEST_F(AnalyticsStandIns, EventsAreRecordedInOrderWithTheirArguments) {
    AnalyticsSdkStandIn sdk;
    sdk.Initialize();
    // Only two arguments are given here, and the missing parts are logged as empty text, hence
    // "complete, 5, , " in the expected list.
    sdk.AddProgressionEvent(ProgressionStatus::Complete, "5");
    sdk.AddResourceEvent(ResourceFlow::Sink, "hcrevive", 40, "purchase", "revive");
    sdk.AddBusinessEvent("USD", 499, "gems_1", "gems_1", "gems_1");
    sdk.AddAdEvent(AdAction::FailedShow, AdType::Interstitial, "unknown", "loading");
    EXPECT_TRUE(sdk.IsInitialized());
    // Comparing the full list catches a missing, extra or reordered call as well as a wrong
    // argument.
    std::vector<std::string> texts;
    for (const auto& call : sdk.Calls()) texts.push_back(call.Text());
    EXPECT_EQ(texts, (std::vector<std::string>{"Initialize()", "ProgressionEvent(complete, 5, , )",
                                               "ResourceEvent(sink, hcrevive, 40, purchase, revive)",
                                               "BusinessEvent(USD, 499, gems_1, gems_1, gems_1)",
                                               "AdEvent(failed_show, interstitial, unknown, loading)"}));
}

TEST_F(AnalyticsStandIns, ImpressionSubscriptionSeesEveryFormatOnce) {
    AdMediationStandIn ads;
    AnalyticsSdkStandIn sdk;
    sdk.SubscribeAdImpressions(ads);
    // A second subscription must add nothing. If it registered another listener, each show below
    // would be logged twice.
    sdk.SubscribeAdImpressions(ads); // boot and camp both subscribe
    ads.script.impression.revenue = 0.5;
    // The interstitial and the rewarded ad are marked ready before they are shown, while the
    // banner is created first instead.
    ads.SetReady("inter", true);
    ads.SetReady("rv", true);
    ads.ShowInterstitial("inter", "loading");
    ads.ShowRewardedAd("rv", "revive");
    ads.CreateBanner("banner", BannerPosition::BottomCenter);
    ads.ShowBanner("banner");
    queue().Drain();
    std::vector<std::string> impressions;
    // Only Impression entries are compared, so other calls in the log cannot upset the result.
    for (const auto& call : sdk.Calls())
        if (call.name == "Impression") impressions.push_back(call.Text());
    EXPECT_EQ(impressions, (std::vector<std::string>{"Impression(inter, INTER, 0.5)", "Impression(rv, REWARDED, 0.5)",
                                                     "Impression(banner, BANNER, 0.5)"}));
}

TEST_F(AnalyticsStandIns, SocialInitCompletesAtTheDrainAndLogsEvents) {
    SocialSdkStandIn social;
    bool completed = false;
    EXPECT_FALSE(social.IsInitialized());
    // The callback captures locals by reference and runs inside the drain below, so they have to
    // outlive it. The calls it makes are logged after Init().
    social.Init([&] {
        completed = true;
        social.SetAdvertiserIdCollectionEnabled(true);
        social.SetAutoLogAppEventsEnabled(false);
        social.SetAdvertiserTrackingEnabled(true);
        social.SetDataProcessingOptions({});
        social.ActivateApp();
        // An event without a value is logged as "(none)", which keeps it distinct from an event
        // whose value is zero.
        social.LogAppEvent(SocialSdk::kActivatedAppEvent, std::nullopt, {});
    });
    // Init has only asked for completion so far. The callback needs the drain.
    EXPECT_FALSE(completed);
    queue().Drain();
    EXPECT_TRUE(completed);
    EXPECT_TRUE(social.IsInitialized());
    social.LogAppEvent("AdImpression", 1.0f, {{"ad_platform", std::string("SandboxNetwork")}, {"fb_currency", std::string("USD")}});
    social.LogPurchase(5, "USD", {{"fb_content_id", std::string("gems_1")}});
    std::vector<std::string> texts;
    for (const auto& call : social.Calls()) texts.push_back(call.Text());
    EXPECT_EQ(texts, (std::vector<std::string>{
                         "Init()", "SetAdvertiserIdCollectionEnabled(true)", "SetAutoLogAppEventsEnabled(false)",
                         "SetAdvertiserTrackingEnabled(true)", "SetDataProcessingOptions()", "ActivateApp()",
                         "LogAppEvent(activated_app, (none))",
                         "LogAppEvent(AdImpression, 1, ad_platform=SandboxNetwork, fb_currency=USD)",
                         "LogPurchase(5, USD, fb_content_id=gems_1)"}));
    // The purchase is in the call log but not among the app events, so the count is two: the
    // activation and AdImpression. Index 1 is AdImpression, and its parameters keep the order they
    // were passed in.
    ASSERT_EQ(social.AppEvents().size(), 2u);
    EXPECT_EQ(social.AppEvents()[1].params[1].name, "fb_currency");
}

TEST_F(AnalyticsStandIns, CrashSdkDependencyCheckAnswersItsStatus) {
    for (DependencyStatus status : {DependencyStatus::Available, DependencyStatus::UnavailableMissing}) {
        CrashAnalyticsSdkStandIn crash;
        crash.script.dependencyStatus = status;
        std::optional<DependencyStatus> answer;
        // An empty optional means no answer yet, which a plain status variable could not tell from
        // a real status.
        crash.CheckAndFixDependencies([&](DependencyStatus s) { answer = s; });
        EXPECT_FALSE(answer);
        queue().Drain();
        EXPECT_EQ(answer, status);
        // The default app exists only when the check answered Available, so a caller can test for
        // it after a failed check.
        EXPECT_EQ(crash.HasDefaultApp(), status == DependencyStatus::Available);
    }
}

TEST_F(AnalyticsStandIns, CrashSdkKeepsTypedParametersAndConsent) {
    CrashAnalyticsSdkStandIn crash;
    // The value types are spelled out because the checks below compare typed values as well as the
    // printed text.
    crash.LogEvent("payment", {{"payment_id", std::string("gems_1")},
                               {"payment_count", std::int64_t{2}},
                               {"payment_sum", 9.98},
                               {"currency", std::string("USD")}});
    crash.SetAnalyticsCollectionEnabled(true);
    crash.SetConsent({{ConsentType::AnalyticsStorage, ConsentStatus::Granted},
                      {ConsentType::AdStorage, ConsentStatus::Denied}});
    crash.SetReportUncaughtExceptionsAsFatal(true);
    crash.CrashLog("dependency check failed: UnavailableMissing");

    ASSERT_EQ(crash.Events().size(), 1u);
    const auto params = crash.Events()[0].params;
    ASSERT_EQ(params.size(), 4u);
    EXPECT_EQ(params[1].value, ParamValue{std::int64_t{2}});
    EXPECT_EQ(params[2].value, ParamValue{9.98});
    EXPECT_EQ(crash.Calls()[0].Text(),
              "LogEvent(payment, payment_id=gems_1, payment_count=2, payment_sum=9.98, currency=USD)");
    // Entries follow call order: index 0 is the event, 1 the collection switch and 2 the consent.
    EXPECT_EQ(crash.Calls()[2].Text(), "SetConsent(analytics_storage=granted, ad_storage=denied)");
    EXPECT_TRUE(crash.CollectionEnabled());
    EXPECT_EQ(crash.Consent().at(ConsentType::AdStorage), ConsentStatus::Denied);
    // A consent type that was not passed stays absent and is not filled in as denied.
    EXPECT_FALSE(crash.Consent().contains(ConsentType::AdUserData));
    EXPECT_TRUE(crash.UncaughtExceptionsFatal());
    EXPECT_EQ(crash.CrashLogLines().size(), 1u);
}

} // namespace
