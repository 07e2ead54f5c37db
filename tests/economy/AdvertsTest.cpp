#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../core/FoundationFixture.h"
#include "core/ScriptableInstance.h"
#include "core/config/GameConfig.h"
#include "core/net/InternetConnectivityCheck.h"
#include "core/session/PlayerData.h"
#include "economy/ads/AdInterCounterController.h"
#include "economy/ads/AdsUtils.h"
#include "economy/ads/MediationAdManager.h"
#include "economy/analytics/AnalyticsManager.h"
#include "economy/country/CountryTiers.h"
#include "economy/iap/IAPManager.h"
#include "engine/object/GameObject.h"
#include "platform/ads/AdMediationStandIn.h"
#include "platform/analytics/AnalyticsSdkStandIn.h"
#include "platform/analytics/CrashAnalyticsSdkStandIn.h"
#include "platform/device/DeviceInfoStandIn.h"

namespace game {
namespace {

class AdvertsTest : public testing::FoundationTest {
protected:
    // Extends the base settings with an SDK key of its own, so the start-up test can tell that the
    // key came from the settings.
    platform::Settings Settings() const override {
        platform::Settings s = FoundationTest::Settings();
        std::string error;
        s.Set("ads.sdk_key", "key_from_settings", error);
        return s;
    }
    // The base fixture goes up first here and comes down last in TearDown, so both resets run
    // while it is in place. Resetting on both sides keeps purchases and player data from leaking
    // into or out of a test.
    void SetUp() override {
        FoundationTest::SetUp();
        IAPManager::ResetForTests();
        PlayerData::ResetForTests();
    }
    void TearDown() override {
        IAPManager::ResetForTests();
        PlayerData::ResetForTests();
        FoundationTest::TearDown();
    }

    platform::AdMediationStandIn& Sdk() { return *standIns_.ads; }
    std::shared_ptr<MediationAdManager> Ads() { return MediationAdManager::Asset(); }

    /// A started adapter with an interstitial ready (or not).
    std::shared_ptr<MediationAdManager> Started(bool ready) {
        // Must be set before Initialise: the start itself loads the first interstitial, so a later
        // change would miss that load.
        Sdk().script.loadsSucceed = ready;
        auto ads = Ads();
        ads->SetConsent(true).Initialise();
        return ads;
    }

    /// A connectivity check reporting `online`.
    static InternetConnectivityCheck* Connectivity(bool online) {
        auto* check = engine::GameObject::Create("net")->AddComponent<InternetConnectivityCheck>();
        check->internetAvailable = online;
        return check;
    }

    // Text of each AdEvent call, in the order sent. Comparing the whole list also proves that no
    // extra event went out.
    std::vector<std::string> AdEvents() const {
        std::vector<std::string> out;
        for (const auto& call : standIns_.analytics->Calls())
            if (call.name == "AdEvent") out.push_back(call.Text());
        return out;
    }
};

TEST_F(AdvertsTest, InitialiseStartsTheSdkOnceWithTheKeyFromTheSettings) {
    // Holding the SDK's answer keeps the first start pending while Initialise is called again, so
    // a count of 1 shows that a pending start is not repeated.
    Sdk().Deliveries().SetMode(platform::Delivery::Held);
    auto ads = Ads();
    ads->Initialise();
    ads->Initialise();
    EXPECT_EQ(Sdk().Log().Count("InitializeSdk"), 1u);
    EXPECT_EQ(Sdk().SdkKey(), "key_from_settings");
    EXPECT_EQ(Sdk().UserId(), standIns_.device->UniqueIdentifier());
    Sdk().Deliveries().ReleaseHeld();
    engine::MainThreadQueue::Instance().Drain();
    EXPECT_FALSE(ads->waitingCallback);
    EXPECT_TRUE(ads->IsInterstitialReady()) << "the first interstitial is loaded after the start";
}

TEST_F(AdvertsTest, ConsentSetsUserConsentAndItsOppositeDoNotSell) {
    // Both values go through in turn, so the second pass must overwrite what the first one left:
    // false gives do-not-sell true, then true gives false.
    for (bool consent : {false, true}) {
        Ads()->SetConsent(consent);
        EXPECT_EQ(Sdk().HasUserConsent(), consent);
        EXPECT_EQ(Sdk().IsDoNotSell(), !consent);
    }
}

TEST_F(AdvertsTest, AnInterstitialCompletesWhenDisplayedAndItsCloseRunsNothing) {
    auto ads = Started(true);
    int complete = 0, cancel = 0;
    // Display, close and reload all happen inside this call. A complete count of 1 and a cancel
    // count of 0 afterwards show that closing neither completes twice nor cancels.
    ads->ShowInterstitial("gameplay_inter", [&] { ++complete; }, [&] { ++cancel; });
    EXPECT_EQ(complete, 1);
    EXPECT_EQ(cancel, 0);
    EXPECT_TRUE(ads->IsInterstitialReady()) << "hidden: the next one is loaded";

    ads->AndroidMediationInterstitialId.clear();
    EXPECT_FALSE(ads->IsInterstitialReady());
    ads->ShowInterstitial("gameplay_inter", [&] { ++complete; }, [&] { ++cancel; });
    EXPECT_EQ(cancel, 1) << "an empty unit cancels at once";
}

TEST_F(AdvertsTest, DisplayFailuresRetryUntilTheLimitThenCancel) {
    auto ads = Started(true);
    Sdk().script.interstitialOutcome = platform::AdScript::InterstitialOutcome::DisplayFailed;
    // The limit counts all shows, not just the extra ones: 1 means a single show and no retry, 3
    // means three shows, and either ends in one cancel. The same manager serves both passes, so
    // the second also shows that the attempts are counted afresh after a cancel.
    for (int limit : {1, 3}) {
        ads->RetryAttemptBeforeFail = limit;
        // The log accumulates, so without this the second pass would count 1 + 3 = 4 shows instead
        // of 3.
        Sdk().Log().Clear();
        int cancel = 0;
        ads->ShowInterstitial("p", nullptr, [&] { ++cancel; });
        EXPECT_EQ(cancel, 1) << limit;
        EXPECT_EQ(Sdk().Log().Count("ShowInterstitial"), static_cast<size_t>(limit)) << "shown again once reloaded";
    }
}

TEST_F(AdvertsTest, TheStartSetsUpEveryRoleSoTheFirstRewardedVideoOfARunPlays) {
    Sdk().Deliveries().SetMode(platform::Delivery::Held);
    auto ads = Ads();
    ads->SetConsent(true).Initialise();
    Sdk().Deliveries().ReleaseHeld();
    engine::MainThreadQueue::Instance().Drain();
    // Back to immediate answers, so the rewarded show below completes before its counters are
    // read.
    Sdk().Deliveries().SetMode(platform::Delivery::Immediate);
    std::vector<std::string> calls;
    for (const auto& call : Sdk().Calls()) calls.push_back(call.name);
    // Only the last three calls are compared, in order, which leaves the SDK start and consent
    // calls before them out of the check.
    const std::vector<std::string> start(calls.end() - 3, calls.end());
    EXPECT_EQ(start, (std::vector<std::string>{"CreateBanner", "LoadInterstitial", "LoadRewardedAd"}));
    // Stops the test here if there is no banner, since the next line dereferences the result.
    ASSERT_TRUE(Sdk().Banner(ads->AndroidMediationBannerId));
    EXPECT_EQ(Sdk().Banner(ads->AndroidMediationBannerId)->position, platform::BannerPosition::BottomCenter);
    EXPECT_TRUE(ads->IsRewardedVideoReady());

    // The very first request of the run plays, with no "Retry soon" first.
    Connectivity(true);
    int complete = 0, fail = 0;
    AdsUtils::ShowRewardedAd("egg_hatch", [&] { ++complete; }, [&] { ++fail; }, true);
    EXPECT_EQ(complete, 1);
    EXPECT_EQ(fail, 0);
    EXPECT_EQ(Sdk().Log().Count("ShowRewardedAd"), 1u);
}

TEST_F(AdvertsTest, ARewardedVideoAnswersOncePerShow) {
    using Outcome = platform::AdScript::RewardedOutcome;
    // One row per way a video can end. In each row complete and cancel add up to 1, so a show
    // never answers twice or not at all. rewardBeforeHidden sets which event comes first: with the
    // close first, the cancel has been given and the late reward must add nothing.
    const struct {
        Outcome outcome;
        bool rewardBeforeHidden;
        int complete, cancel;
    } cases[] = {{Outcome::Watched, true, 1, 0},
                 {Outcome::Watched, false, 0, 1},  // closed before the reward came: a cancel
                 {Outcome::ClosedEarly, true, 0, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << static_cast<int>(c.outcome) << c.rewardBeforeHidden);
        auto ads = Started(true);
        Sdk().script.rewardedOutcome = c.outcome;
        Sdk().script.rewardBeforeHidden = c.rewardBeforeHidden;
        // Without a loaded video a cancel could come from having nothing to show, and the cancel
        // rows would pass for the wrong reason.
        ASSERT_TRUE(ads->IsRewardedVideoReady());
        int complete = 0, cancel = 0;
        ads->ShowRewarded("revive", [&] { ++complete; }, [&] { ++cancel; });
        EXPECT_EQ(complete, c.complete);
        EXPECT_EQ(cancel, c.cancel);
        EXPECT_TRUE(ads->IsRewardedVideoReady()) << "hidden: the next one is loaded";
    }
    auto ads = Ads();
    ads->AndroidMediationRewardedVideoId.clear();
    int cancel = 0;
    ads->ShowRewarded("revive", nullptr, [&] { ++cancel; });
    EXPECT_FALSE(ads->IsRewardedVideoReady());
    EXPECT_EQ(cancel, 1) << "an empty unit cancels at once";
}

TEST_F(AdvertsTest, AVideoThatFailsToDisplayIsShownAgainOnceReloadedUntilTheLimit) {
    auto ads = Started(true);
    ads->RetryAttemptBeforeFail = 3;
    Sdk().script.rewardedOutcome = platform::AdScript::RewardedOutcome::DisplayFailed;
    int complete = 0, cancel = 0;
    ads->ShowRewarded("dino_growth", [&] { ++complete; }, [&] { ++cancel; });
    std::vector<std::string> placements;
    for (const auto& call : Sdk().Calls()) {
        // Argument 1 of the call is the placement. The list comparison below checks two things at
        // once: three shows were made, and each retry kept the caller's placement.
        if (call.name == "ShowRewardedAd") placements.push_back(call.args.at(1));
    }
    EXPECT_EQ(placements, std::vector<std::string>(3, "dino_growth"));
    EXPECT_EQ(cancel, 1);
    EXPECT_EQ(complete, 0);

    // A failure that the reload mends reaches the caller as the video's own outcome.
    Sdk().Log().Clear();
    complete = cancel = 0;
    // Held mode separates the show from its answer. The first show is made while the script still
    // says DisplayFailed; the switch to Watched afterwards affects only the second show, which
    // gives two shows and one complete.
    Sdk().Deliveries().SetMode(platform::Delivery::Held);
    ads->ShowRewarded("chest_wheel", [&] { ++complete; }, [&] { ++cancel; });
    Sdk().script.rewardedOutcome = platform::AdScript::RewardedOutcome::Watched;
    // Each round lets out the answers held so far, and handling them can make new requests that
    // are held in turn. Failure, reload, second show, close and next load therefore need several
    // rounds.
    for (int i = 0; i < 6; ++i) {
        Sdk().Deliveries().ReleaseHeld();
        engine::MainThreadQueue::Instance().Drain();
    }
    EXPECT_EQ(complete, 1);
    EXPECT_EQ(cancel, 0);
    EXPECT_EQ(Sdk().Log().Count("ShowRewardedAd"), 2u);
    EXPECT_EQ(Sdk().Calls().back().name, "LoadRewardedAd") << "the next video is asked for once this one closed";
}

TEST_F(AdvertsTest, RevenueReachesTheCrashAnalyticsAndABannerImpressionTheSocialPlatform) {
    auto analytics = AnalyticsManager::Asset();
    ASSERT_TRUE(analytics);
    analytics->Initialise();
    // The ad_impression events checked below go to crash analytics, so its app has to be up before
    // any advert is shown.
    ASSERT_TRUE(analytics->CrashAnalyticsApp);
    auto ads = Started(true);
    // Set before both shows, so each impression is worth 0.25: the stored total reads 0.25 after
    // the banner and 0.5 after the rewarded video.
    Sdk().script.impression.revenue = 0.25;
    ads->ShowBanner();
    const std::optional<platform::BannerState> banner = Sdk().Banner(ads->AndroidMediationBannerId);
    ASSERT_TRUE(banner);
    EXPECT_TRUE(banner->visible);
    EXPECT_EQ(banner->background.a, 1.0f);
    EXPECT_EQ(banner->background.r + banner->background.g + banner->background.b, 0.0f) << "opaque black";
    EXPECT_FLOAT_EQ(Database::Instance().GetData(AnalyticsManager::AD_LTV_KEY, 0.0f), 0.25f);

    ads->ShowRewarded("revive", nullptr, nullptr);
    std::vector<std::string> impressions;
    for (const auto& event : standIns_.crashAnalytics->Events()) {
        // Other events may share this list, so only the impressions are kept. Each parameter is
        // followed by a space, which is why the expected banner text ends in one.
        if (event.name != "ad_impression") continue;
        std::string line;
        for (const auto& param : event.params) line += param.Text() + " ";
        impressions.push_back(line);
    }
    ASSERT_EQ(impressions.size(), 2u);
    EXPECT_EQ(impressions[0], "ad_platform=Mediation ad_source=SandboxNetwork ad_unit_name=stoneclaw_banner "
                              "ad_format=BANNER value=0.25 currency=USD ");
    // rfind with position 0 returns 0 only when the text starts with the given prefix, so the
    // parameters after the format are left open.
    EXPECT_EQ(impressions[1].rfind("ad_platform=Mediation ad_source=SandboxNetwork ad_unit_name=stoneclaw_rewarded "
                                   "ad_format=REWARDED",
                                   0),
              0u)
        << impressions[1];
    // The rewarded display is a social impression too.
    EXPECT_FLOAT_EQ(Database::Instance().GetData(AnalyticsManager::AD_LTV_KEY, 0.0f), 0.5f);
}

TEST_F(AdvertsTest, TheBannerLoadResultReachesItsOneShotListenersAndAnEmptyUnitDoesNothing) {
    auto ads = Started(true);
    int loaded = 0, failed = 0;
    ads->onBannerLoadedEventCallback = [&] { ++loaded; };
    ads->onBannerFailedEventCallback = [&] { ++failed; };
    ads->LoadBanner();
    EXPECT_EQ(loaded, 1);
    EXPECT_FALSE(ads->onBannerLoadedEventCallback) << "cleared once answered";
    // The second load succeeds too, but the listener is gone, so the count stays at 1.
    ads->LoadBanner();
    EXPECT_EQ(loaded, 1);

    Sdk().script.bannerLoads = false;
    // Assigning replaces any listener still held from above, so the one failing load adds exactly
    // one.
    ads->onBannerFailedEventCallback = [&] { ++failed; };
    ads->LoadBanner();
    EXPECT_EQ(failed, 1);

    // Destroyed while the unit id is still set, because the id is what names the banner to remove
    // and to look up.
    ads->DestroyBanner();
    EXPECT_FALSE(Sdk().Banner(ads->AndroidMediationBannerId));
    ads->AndroidMediationBannerId.clear();
    // Counted after the real destroy, so that any SDK call made by the four methods below would
    // show as a difference.
    const size_t calls = Sdk().Calls().size();
    ads->LoadBanner();
    ads->ShowBanner();
    ads->HideBanner();
    ads->DestroyBanner();
    EXPECT_EQ(Sdk().Calls().size(), calls);
    EXPECT_EQ(ads->GetBannerLayout(), platform::AdRect{});
}

TEST_F(AdvertsTest, NoAdsIsEitherRemovalOwned) {
    struct Case {
        std::vector<std::string> owned;
        bool basic, vip, any;
    };
    // Two different ids count as the VIP removal, and the last column is true when either the
    // basic or the VIP one is.
    const Case cases[] = {{{}, false, false, false},
                          {{"basic_no_ads"}, true, false, true},
                          {{"vip_no_ads"}, false, true, true},
                          {{"upgrade_vip_no_ads"}, false, true, true},
                          {{""}, false, false, false}};
    for (const Case& c : cases) {
        // Drops the ids of the row before; otherwise basic_no_ads from the second row would still
        // be owned in the third.
        IAPManager::ResetForTests();
        for (const auto& id : c.owned) IAPManager::purchasedNonConsumables().insert(id);
        EXPECT_EQ(AdsUtils::IsBasicNoAdsActive(), c.basic);
        EXPECT_EQ(AdsUtils::IsVIPNoAdsActive(), c.vip);
        EXPECT_EQ(AdsUtils::IsNoAdsActive(), c.any);
    }
}

TEST_F(AdvertsTest, CountryActivityFollowsTheTierFlag) {
    struct Case {
        int tier;  // the device's country is in this tier list (0: none)
        bool t1, t2, t3;
        bool active;
    };
    // Only the flag of the device's own tier counts. With tier 2, T2 on alone gives active; with
    // tier 1, T2 and T3 on but T1 off gives inactive. A country in no list is inactive even with
    // all three flags on.
    const Case cases[] = {{1, true, false, false, true}, {1, false, true, true, false}, {2, false, true, false, true},
                          {3, false, false, true, true},  {3, true, true, false, false}, {0, true, true, true, false}};
    for (const Case& c : cases) {
        engine::Engine::Reset();
        auto config = std::make_shared<GameConfig>();
        config->ShowInterT1 = c.t1;
        config->ShowInterT2 = c.t2;
        config->ShowInterT3 = c.t3;
        auto tiers = std::make_shared<CountryTiers>();
        if (c.tier == 1) tiers->Tier1Countries = {CountryCode::US};
        if (c.tier == 2) tiers->Tier2Countries = {CountryCode::US};
        if (c.tier == 3) tiers->Tier3Countries = {CountryCode::US};
        tiers->Initialise();
        auto* holder = engine::GameObject::Create("Scriptables")->AddComponent<ScriptableInstance>();
        // IsActiveInCountry takes no arguments, so this row's config and tiers reach it through
        // the holder in the scene.
        holder->scriptableMap = {ScriptableAsset::Of(config), ScriptableAsset::Of(tiers)};
        EXPECT_EQ(AdsUtils::IsActiveInCountry(), c.active) << c.tier << c.t1 << c.t2 << c.t3;
    }
}

TEST_F(AdvertsTest, OfflineTheInterstitialFailsAndAConnectivityCheckStarts) {
    // An interstitial is ready, so being offline is what makes the show fail.
    Started(true);
    InternetConnectivityCheck* check = Connectivity(false);
    int complete = 0, fail = 0;
    AdsUtils::ShowInterstitialAd("returning_session", [&] { ++complete; }, [&] { ++fail; }, true);
    EXPECT_EQ(fail, 1);
    EXPECT_EQ(complete, 0);
    // The check began with internetAvailable false, so either a pending response or a changed flag
    // proves that it was started.
    EXPECT_TRUE(check->waitingResponse || check->internetAvailable);
    EXPECT_EQ(AdEvents(), (std::vector<std::string>{"AdEvent(failed_show, interstitial, unknown, returning_session)"}));
}

TEST_F(AdvertsTest, AnOnlineAttemptResetsTheIntervalEvenWithNothingReady) {
    Started(false);
    Connectivity(true);
    // A non-zero start value makes the reset visible. The show still fails because Started(false)
    // left nothing loaded, so the interval goes to 0 on the attempt, not on success.
    PlayerData::adFreeGameplayInterval() = 90;
    int fail = 0;
    AdsUtils::ShowInterstitialAd("back_to_camp", nullptr, [&] { ++fail; }, true);
    EXPECT_EQ(fail, 1);
    EXPECT_FLOAT_EQ(PlayerData::adFreeGameplayInterval(), 0);
    EXPECT_TRUE(Database::Instance().IsSaved(PlayerData::AD_FREE_TIME)) << "the attempt saves";
}

TEST_F(AdvertsTest, AReadyInterstitialShowsAndReportsItsPlacement) {
    Started(true);
    Connectivity(true);
    int complete = 0;
    AdsUtils::ShowInterstitialAd("loading", [&] { ++complete; }, nullptr, true);
    EXPECT_EQ(complete, 1);
    EXPECT_EQ(AdEvents(), (std::vector<std::string>{"AdEvent(show, interstitial, unknown, loading)"}));

    auto* counter = engine::GameObject::Create("Counter")->AddComponent<AdInterCounterController>();
    std::vector<bool> shown;
    counter->onInterShown.Add([&](bool ok) { shown.push_back(ok); });
    // Uses the interstitial loaded when the first one closed. The listener must hear exactly one
    // true.
    counter->ForceShow("returning_session");  // no loading screen in the scene: shown at once
    EXPECT_EQ(shown, std::vector<bool>{true});
}

} // namespace
} // namespace game
