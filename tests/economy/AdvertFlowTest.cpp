// The advert flow: rewarded videos behind the advert fade, daily skips, VIP
// groups and stages, the failure messages, the camp's interstitial countdown and
// the adapter's display retries.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/ScriptableInstance.h"
#include "core/config/GameConfig.h"
#include "core/data/DataLoader.h"
#include "core/net/InternetConnectivityCheck.h"
#include "core/save/Database.h"
#include "core/scene/LoadingScreen.h"
#include "core/session/PlayerData.h"
#include "economy/ads/AdInterCounterController.h"
#include "economy/ads/AdsUtils.h"
#include "economy/ads/MediationAdManager.h"
#include "economy/country/CountryTiers.h"
#include "economy/iap/IAPManager.h"
#include "engine/loop/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/util/Clock.h"
#include "platform/ads/AdMediationStandIn.h"
#include "platform/analytics/AnalyticsSdkStandIn.h"
#include "platform/http/ConnectivityProbe.h"
#include "tests/economy/AdvertFixture.h"
#include "tests/support/PanelCover.h"
#include "ui/dialogs/ConfirmationPanel.h"

namespace game {
namespace {

using AdvertFlowTest = AdvertTest;

TEST_F(AdvertFlowTest, DailySkipsGrantAtOnceUntilNoneAreLeftThenTheVideoPlays) {
    Own(GameConfig::BasicNoAdsId);
    std::vector<int32_t> skipEvents;
    AdsUtils::onRVSkipSuccessful->Add([&](int32_t left) { skipEvents.push_back(left); });
    int watchedEvents = 0;
    AdsUtils::onRVWatched->Add([&] { ++watchedEvents; });
    // The rows form a chain: each starts from the number of skips the previous call left, so their
    // order cannot change.
    const struct {
        int32_t skipsBefore;
        bool video;
    } cases[] = {{3, false}, {2, false}, {1, false}, {0, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.skipsBefore);
        ASSERT_EQ(AdsUtils::GetRVSkipCount(), c.skipsBefore);
        const int32_t watched = Watched();
        const size_t videos = Sdk().Log().Count("ShowRewardedAd");
        int complete = 0;
        AdsUtils::ShowRewardedAd(
            "egg_hatch", [&] { ++complete; }, nullptr, true);
        EXPECT_EQ(complete, 1);
        // A skip counts as a watched video just as a played one does, so the total rises by one in
        // all four rows.
        EXPECT_EQ(Watched(), watched + 1);
        EXPECT_EQ(Sdk().Log().Count("ShowRewardedAd"), videos + (c.video ? 1u : 0u));
        EXPECT_EQ(AdsUtils::GetRVSkipCount(), std::max(0, c.skipsBefore - 1));
    }
    // The events carry the number left after the skip. The fourth call played a video and so adds
    // no skip event, though it does add a watched event.
    EXPECT_EQ(skipEvents, (std::vector<int32_t>{2, 1, 0}));
    EXPECT_EQ(watchedEvents, 4);
    AdsUtils::ResetRVSkipCount();
    EXPECT_EQ(AdsUtils::GetRVSkipCount(), 3);

    // VIP alone gives no skips; with VIP the video feature is off.
    IAPManager::purchasedNonConsumables().clear();
    Own(GameConfig::VIPNoAdsId);
    EXPECT_FALSE(AdsUtils::IsRVSkipAvailable());
    EXPECT_FALSE(AdsUtils::IsRVFeatureAvailable());
}

TEST_F(AdvertFlowTest, TheVideoPlaysBehindTheAdvertFadeAndFailuresTellWhyWhenItEnds) {
    Cover();
    engine::Text* dialog = Dialog();
    int complete = 0, fail = 0;
    AdsUtils::ShowRewardedAd(
        "dino_growth", [&] { ++complete; }, [&] { ++fail; }, true);
    EXPECT_EQ(Sdk().Log().Count("ShowRewardedAd"), 0u) << "the advert view fades in first";
    // 1.5 s covers the fade in, the video and the fade out, after which the caller is told.
    engine::Engine::StepFrames(15);
    EXPECT_EQ(Sdk().Log().Count("ShowRewardedAd"), 1u);
    EXPECT_EQ(complete, 1);
    EXPECT_EQ(fail, 0);

    // Offline fails without asking for a load, even though a video is ready; a video that is not
    // ready asks for one load.
    const struct {
        const char* name;
        bool online, ready;
        const char* message;
        size_t loads;
    } cases[] = {{"offline", false, true, AdsUtils::OfflineText, 0},
                 {"not ready", true, false, AdsUtils::NotReadyText, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        check_->internetAvailable = c.online;
        // Lets the requested load fail as well, so the video stays unavailable for the whole row.
        Sdk().script.loadsSucceed = c.ready;
        if (!c.ready) Sdk().SetReady(ads_->AndroidMediationRewardedVideoId, false);
        // Cleared so that the previous row's message cannot satisfy this one.
        dialog->SetText("");
        complete = fail = 0;
        const size_t loads = Sdk().Log().Count("LoadRewardedAd");
        AdsUtils::ShowRewardedAd(
            "revive", [&] { ++complete; }, [&] { ++fail; }, true);
        engine::Engine::StepFrames(10); // in, then the message while the view fades out
        EXPECT_EQ(dialog->text(), c.message);
        EXPECT_EQ(fail, 0) << "the caller hears once the view has faded out";
        engine::Engine::StepFrames(10);
        EXPECT_EQ(fail, 1);
        EXPECT_EQ(complete, 0);
        EXPECT_EQ(Sdk().Log().Count("LoadRewardedAd"), loads + c.loads);
        check_->internetAvailable = true;
        Sdk().script.loadsSucceed = true;
    }
}

// Pins the clock, since the refill depends on the calendar day stored at the last OnGameEnter().
TEST_F(AdvertFlowTest, VIPGroupsRefillOnANewDayNumberAndStagesRunFromOneToFive) {
    engine::Clock::Set(engine::DateTime(2026, 3, 5, 10, 0, 0, engine::DateTimeKind::Utc));
    EXPECT_FALSE(AdsUtils::IsVIPFreeRVAvailable(AdsUtils::VIPGroupEggHatch)) << "not VIP";
    EXPECT_EQ(AdsUtils::GetActiveVIPStage(), 0);
    Own(GameConfig::VIPNoAdsId);
    EXPECT_EQ(AdsUtils::GetActiveVIPStage(), 1);
    EXPECT_TRUE(AdsUtils::IsVIPFreeRVAvailable(AdsUtils::VIPGroupEggHatch));
    AdsUtils::ConsumeVIPFreeRV(AdsUtils::VIPGroupEggHatch);
    EXPECT_TRUE(AdsUtils::IsVIPFreeRVAvailable(AdsUtils::VIPGroupEggHatch));
    // The second use empties the group. The chest group, untouched here, still has its own uses
    // left.
    AdsUtils::ConsumeVIPFreeRV(AdsUtils::VIPGroupEggHatch);
    EXPECT_FALSE(AdsUtils::IsVIPFreeRVAvailable(AdsUtils::VIPGroupEggHatch));
    EXPECT_FALSE(AdsUtils::IsVIPFreeRVAvailable("unknown"));
    EXPECT_TRUE(AdsUtils::IsVIPFreeRVAvailable(AdsUtils::VIPGroupChest));

    // Only the day number counts: the 5th of the next month is the same day.
    AdsUtils::OnGameEnter();
    EXPECT_EQ(Database::Instance().GetData("ads_day", int32_t{0}), 5);
    AdsUtils::RegisterRVWatched();
    engine::Clock::Set(engine::DateTime(2026, 4, 5, 10, 0, 0, engine::DateTimeKind::Utc));
    AdsUtils::OnGameEnter();
    // The default of -1 tells a missing key from a stored 0. Both dates have day number 5, so no
    // new day starts and the video registered in between does not move the day's starting count.
    EXPECT_EQ(Database::Instance().GetData("rv_at_day_start", int32_t{-1}), 0);
    EXPECT_FALSE(AdsUtils::IsVIPFreeRVAvailable(AdsUtils::VIPGroupEggHatch));
    engine::Clock::Set(engine::DateTime(2026, 4, 6, 10, 0, 0, engine::DateTimeKind::Utc));
    AdsUtils::OnGameEnter();
    // Day 6 differs from the stored 5, so the starting count takes over the one video registered
    // so far.
    EXPECT_EQ(Database::Instance().GetData("rv_at_day_start", int32_t{-1}), 1);
    EXPECT_TRUE(AdsUtils::IsVIPFreeRVAvailable(AdsUtils::VIPGroupEggHatch)) << "a new day refills";

    // Four purchases lead from stage 1 to stage 5; HasAllVIPStages() turns true just after the
    // fourth.
    for (int32_t stage = 1; stage <= 4; ++stage) {
        EXPECT_EQ(AdsUtils::GetActiveVIPStage(), stage);
        EXPECT_FALSE(AdsUtils::HasAllVIPStages());
        AdsUtils::PurchaseVIPStage();
    }
    EXPECT_TRUE(AdsUtils::HasAllVIPStages());
}

// Adds the countdown widget to the advert fixture, with helpers that report the labels shown and
// the interstitials forced over a stretch of time.
class CountdownTest : public AdvertFlowTest {
public:
    void SetUp() override {
        AdvertFlowTest::SetUp();
        // Set after the base SetUp, which resets PlayerData. The values are high enough for the
        // countdown to begin with the first frame, so tests need not wait for it.
        PlayerData::adFreeGameplayTime() = 301;
        PlayerData::adFreeSessionTime() = 301;
        PlayerData::adFreeGameplayInterval() = 61;
    }

    /// The countdown widget and its controller, made now.
    void Make() {
        // Kept apart from SetUp so that a test can change the state which the controller reads
        // when it is created.
        auto* root = engine::GameObject::Create("AdCounter");
        container_ = Child("Container", root);
        label_ = Child("Label", container_)->AddComponent<engine::Text>();
        bar_ = Child("Bar", container_)->AddComponent<engine::Slider>();
        counter_ = root->AddComponent<AdInterCounterController>();
        counter_->AdCounterContainer = container_;
        counter_->AdCounterText = label_;
        counter_->AdCounterSlider = bar_;
    }

    // Counts the interstitial calls whose second argument is the gameplay placement, so those
    // shown for another placement do not count.
    size_t Forced() {
        size_t n = 0;
        for (const auto& call : Sdk().Calls())
            if (call.name == "ShowInterstitial" &&
                call.args.at(1) == AdInterCounterController::GameplayPlacement)
                ++n;
        return n;
    }

    /// The labels the countdown shows over `seconds`, each once.
    std::vector<std::string> Labels(double seconds) {
        // Compares with the last entry alone, so a text that returned later would be listed again,
        // and a count that restarted would show. Empty means the container was hidden on every
        // frame.
        std::vector<std::string> seen;
        // The step matches the fixture's frame of 0.1 s, so `seconds` is game time.
        for (double t = 0; t < seconds; t += 0.1) {
            engine::Engine::Step();
            if (container_->activeSelf() && (seen.empty() || seen.back() != label_->text()))
                seen.push_back(label_->text());
        }
        return seen;
    }

    // Null until Make() is called; the scene objects own the components.
    engine::GameObject* container_ = nullptr;
    engine::Text* label_ = nullptr;
    engine::Slider* bar_ = nullptr;
    AdInterCounterController* counter_ = nullptr;
};

TEST_F(CountdownTest, CountsFiveToOneThenForcesTheGameplayInterstitialOnce) {
    Make();
    engine::Engine::Step();
    EXPECT_EQ(label_->text(), "Ad in 5");
    // One frame of 0.1 s out of five seconds leaves 1 - 0.1 / 5 = 0.98 of the bar.
    EXPECT_NEAR(bar_->value(), 0.98f, 0.011f);
    EXPECT_EQ(Labels(6.0), (std::vector<std::string>{"Ad in 5", "Ad in 4", "Ad in 3", "Ad in 2", "Ad in 1"}));
    EXPECT_EQ(Forced(), 1u);
    EXPECT_FALSE(container_->activeSelf());
    EXPECT_LT(PlayerData::adFreeGameplayInterval(), 1.0f) << "the interstitial restarts the interval";
    // Thirty seconds would fit several counts of five, so an empty list shows that the interval is
    // what holds the next one back.
    EXPECT_TRUE(Labels(30.0).empty()) << "the next one waits for the interval";
    EXPECT_EQ(Forced(), 1u);
}

TEST_F(CountdownTest, ABlockerStartsTheCountAgainAndNothingCountsWithoutAdverts) {
    Make();
    // Brings the count to about three seconds left, so that a later "Ad in 5" can only be a new
    // start.
    Labels(2.0);
    {
        // Covers the screen until the end of this block, where its destructor takes the cover away
        // and the count may start again.
        support::PanelCover panel;
        engine::Engine::Step();
        EXPECT_FLOAT_EQ(counter_->adCounter, 0.0f);
        EXPECT_FALSE(container_->activeSelf());
        EXPECT_TRUE(Labels(10.0).empty());
    }
    // Runs two frames, enough to see which label comes first.
    EXPECT_EQ(Labels(0.15), std::vector<std::string>{"Ad in 5"}) << "from the start again";

    // Each row turns one condition off and on again. The second half matters: a condition left off
    // would hide the effect of the rows after it. The lambdas capture nothing, as function
    // pointers require, and get the test as an argument.
    const struct {
        const char* name;
        void (*off)(CountdownTest&);
        void (*on)(CountdownTest&);
    } blockers[] = {
        {"country off", [](CountdownTest& t) { t.config_->ShowInterT1 = false; },
         [](CountdownTest& t) { t.config_->ShowInterT1 = true; }},
        {"offline",
         [](CountdownTest& t) {
             // Changes both the probe's answer and the state already held, so a probe made during
             // the wait agrees with the flag.
             t.Stand().connectivity->online = false;
             t.check_->internetAvailable = false;
         },
         [](CountdownTest& t) {
             t.Stand().connectivity->online = true;
             t.check_->internetAvailable = true;
         }},
        {"nothing ready",
         [](CountdownTest& t) { t.Sdk().SetReady(t.ads_->AndroidMediationInterstitialId, false); },
         [](CountdownTest& t) { t.ads_->LoadInterstitial(); }},
    };
    for (const auto& b : blockers) {
        SCOPED_TRACE(b.name);
        b.off(*this);
        // Eight seconds exceed a full count, so a countdown that went on unseen would have forced
        // an interstitial, which the next check would catch.
        EXPECT_TRUE(Labels(8.0).empty());
        EXPECT_EQ(Forced(), 0u);
        b.on(*this);
    }
    // A removal bought mid-count stops it for good.
    EXPECT_FALSE(Labels(1.0).empty());
    // Ownership is recorded first and then reported as a successful purchase, so the handler finds
    // the product already owned.
    Own(GameConfig::BasicNoAdsId);
    AdsUtils::NoAdsPurchaseResult(std::string(GameConfig::BasicNoAdsId), true);
    EXPECT_TRUE(Labels(10.0).empty());
    EXPECT_EQ(Forced(), 0u);
}

TEST_F(CountdownTest, PurchasesNotStartedHoldTheCountUntilTheyAre) {
    // Done before Make(), because the controller takes its first view of the purchases when it is
    // created.
    IAPState::SetInitialized(false);
    Make();
    // Until the purchases are known the controller acts as if adverts were removed, so a player
    // who owns the removal sees no countdown during the start.
    EXPECT_TRUE(counter_->isNoAdsActive);
    EXPECT_TRUE(Labels(8.0).empty());
    EXPECT_EQ(Forced(), 0u);
    IAPState::SetInitialized(true);
    // No event is sent here, so the count can begin only if the controller looks at the purchases
    // again while it runs.
    EXPECT_FALSE(Labels(1.0).empty());
}

// The label is written again only when its text would differ: each way it could hold a
// stale text within one second of the count.
TEST_F(CountdownTest, TheLabelFollowsItsSecondsItsTableTextAndWritesOverIt) {
    Make();
    engine::Engine::Step();
    ASSERT_EQ(label_->text(), "Ad in 5");
    auto& table = DataLoader::Instance().LocalizationData;
    // A copy and not a reference, since the row is overwritten and erased below and its text is
    // needed to put it back.
    const std::string pattern = table.at(AdInterCounterController::AdInKey);
    const struct {
        const char* what;
        void (*change)(engine::Text& label, std::string& row, const std::string& pattern);
        const char* shown;
    } steps[] = {
        {"another text written over it", [](engine::Text& label, std::string&, const std::string&) { label.SetText("x"); }, "Ad in 5"},
        {"the table's text changed", [](engine::Text&, std::string& row, const std::string&) { row = "Advert: {0}"; }, "Advert: 5"},
        {"and changed back", [](engine::Text&, std::string& row, const std::string& was) { row = was; }, "Ad in 5"},
    };
    for (const auto& step : steps) {
        // at() throws for a missing key, so these steps have to come before the row is erased. The
        // row is looked up anew for each step.
        step.change(*label_, table.at(AdInterCounterController::AdInKey), pattern);
        // One frame per change keeps the whole test within the first second of the count, so the
        // number stays 5 and only the wording can differ.
        engine::Engine::Step();
        EXPECT_EQ(label_->text(), step.shown) << step.what;
    }
    // A missing key shows the key; once back, the table's text again, though it is the one
    // formatted last.
    table.erase(AdInterCounterController::AdInKey);
    engine::Engine::Step();
    EXPECT_EQ(label_->text(), AdInterCounterController::AdInKey);
    // Inserts the row again under the same key. A label that compared just the pattern and the
    // second with its last formatting would go on showing the key.
    table[AdInterCounterController::AdInKey] = pattern;
    engine::Engine::Step();
    EXPECT_EQ(label_->text(), "Ad in 5");
    // The changes did not disturb the count, which still runs from 5 down to 1.
    EXPECT_EQ(Labels(6.0), (std::vector<std::string>{"Ad in 5", "Ad in 4", "Ad in 3", "Ad in 2", "Ad in 1"}));
}

TEST_F(AdvertFlowTest, FourDisplayFailuresAreRetriedAndTheFifthCancels) {
    // The loop's 4 and 5 rest on this limit; with another value both expectations would be wrong.
    ASSERT_EQ(ads_->RetryAttemptBeforeFail, 5);
    for (int failures : {4, 5}) {
        SCOPED_TRACE(failures);
        // Held callbacks wait for ReleaseHeld(), which gives the loop a chance to change the
        // outcome between two attempts.
        Sdk().Deliveries().SetMode(platform::Delivery::Held);
        Sdk().script.rewardedOutcome = platform::AdScript::RewardedOutcome::DisplayFailed;
        int complete = 0, cancel = 0;
        ads_->ShowRewarded(
            "chest_wheel", [&] { ++complete; }, [&] { ++cancel; });
        // The bound of 40 ends the loop when neither callback arrives, so a lost callback fails
        // the checks below and does not hang the test.
        for (int i = 0; i < 40 && complete + cancel == 0; ++i) {
            // The outcome is fixed when a video is shown, so switching it after the fourth show
            // affects the fifth, which then completes. With 5 the fifth show has already failed,
            // and the manager cancels without a sixth.
            if (Sdk().Log().Count("ShowRewardedAd") >= static_cast<size_t>(failures))
                Sdk().script.rewardedOutcome = platform::AdScript::RewardedOutcome::Watched;
            // Releasing hands the SDK's callbacks over; draining then runs what they queued for
            // the main thread, such as the next attempt.
            Sdk().Deliveries().ReleaseHeld();
            engine::MainThreadQueue::Instance().Drain();
        }
        EXPECT_EQ(complete, failures == 4 ? 1 : 0);
        EXPECT_EQ(cancel, failures == 4 ? 0 : 1);
        Sdk().Deliveries().SetMode(platform::Delivery::Immediate);
        // The loop compares the number of shows in the log with `failures`, so the second round
        // must begin from zero.
        Sdk().Log().Clear();
        Sdk().script.rewardedOutcome = platform::AdScript::RewardedOutcome::Watched;
        // Loads a video for the next round, after delivery is immediate again so that the result
        // is not held back.
        ads_->LoadRewardedAd();
    }
}

} // namespace
} // namespace game
