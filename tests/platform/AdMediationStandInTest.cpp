/*
 * Drives AdMediationStandIn through its public calls and checks the events, readiness, banners,
 * call log and stored consent that come of them. A test sets fields of ads.script, makes a call
 * and drains the main-thread queue, since callbacks wait there unless the delivery mode is
 * changed. The fixture's log turns full-screen events into short strings in order of arrival, and
 * taking them empties it, so each check covers what came since the last one. The consent tests
 * instead build a new object per run over one shared file.
 */
#include "platform/ads/AdMediationStandIn.h"

#include "engine/loop/MainThreadQueue.h"
#include "platform/Settings.h"

#include "tests/support/MainQueuePump.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

using namespace platform;

/// Subscribes to every full-screen event of one format and writes them down by name.
class AdEventLog {
public:
    // The handlers keep a pointer to this log, so it must stay alive and in place for as long as
    // the watched object can raise events.
    void Watch(FullscreenAdEvents& e) {
        e.onLoaded.Add([this](const std::string& u, const AdInfo&) { Note("loaded " + u); });
        e.onLoadFailed.Add([this](const std::string& u, const AdErrorInfo&) { Note("load_failed " + u); });
        e.onDisplayed.Add([this](const std::string&, const AdInfo& i) { Note("displayed " + i.placement); });
        e.onDisplayFailed.Add(
            [this](const std::string&, const AdErrorInfo&, const AdInfo&) { Note("display_failed"); });
        e.onClicked.Add([this](const std::string&, const AdInfo&) { Note("clicked"); });
        e.onHidden.Add([this](const std::string&, const AdInfo&) { Note("hidden"); });
        e.onRevenuePaid.Add([this](const std::string&, const AdInfo& i) { Note("revenue " + i.adFormat); });
    }
    void Watch(RewardedAdEvents& e) {
        // The cast selects the overload for the common events. Without it this call would pick the
        // rewarded overload again and recurse without end.
        Watch(static_cast<FullscreenAdEvents&>(e));
        e.onReceivedReward.Add([this](const std::string&, const AdReward&, const AdInfo&) { Note("reward"); });
    }
    // Hands over the collected texts and leaves an empty list, so a second call straight after
    // gives nothing.
    std::vector<std::string> Take() { return std::exchange(events_, {}); }
    std::thread::id LastThread() const { return thread_; }

private:
    // Keeps the thread of the latest event only. There is no lock, so the log is meant to be read
    // while no other thread is raising events.
    void Note(std::string text) {
        events_.push_back(std::move(text));
        thread_ = std::this_thread::get_id();
    }
    std::vector<std::string> events_;
    std::thread::id thread_;
};

class AdMediationStandInTest : public support::MainQueueTest {
protected:
    // The base set-up runs first, then both full-screen formats are watched before a test can
    // raise anything. Banner events are not watched here; the banner test subscribes to them
    // itself.
    void SetUp() override {
        MainQueueTest::SetUp();
        events.Watch(ads.interstitialEvents);
        events.Watch(ads.rewardedEvents);
    }

    AdMediationStandIn ads;
    AdEventLog events;
};

// Revenue comes before the reward in every watched case, and rewardBeforeHidden swaps just the
// last two events. An advert closed early still pays revenue but gives no reward, and a failed
// display raises nothing else.
TEST_F(AdMediationStandInTest, RewardedOutcomesRaiseTheSdkSequenceAtTheNextDrain) {
    using O = AdScript::RewardedOutcome;
    struct Case {
        O outcome;
        bool rewardBeforeHidden;
        bool clicks;
        std::vector<std::string> expected;
    };
    for (const Case& c : {
             Case{O::Watched, true, false, {"displayed revive", "revenue REWARDED", "reward", "hidden"}},
             Case{O::Watched, false, false, {"displayed revive", "revenue REWARDED", "hidden", "reward"}},
             Case{O::Watched, true, true, {"displayed revive", "clicked", "revenue REWARDED", "reward", "hidden"}},
             Case{O::ClosedEarly, true, false, {"displayed revive", "revenue REWARDED", "hidden"}},
             Case{O::DisplayFailed, true, false, {"display_failed"}},
         }) {
        // The same ads object serves all cases, so each one sets all three fields and inherits
        // nothing from the case before.
        ads.script.rewardedOutcome = c.outcome;
        ads.script.rewardBeforeHidden = c.rewardBeforeHidden;
        ads.script.clicks = c.clicks;
        // Showing uses the advert up, so each case loads a new one.
        ads.LoadRewardedAd("rv");
        queue().Drain();
        // Also clears the load event, which leaves the show's own events for the last comparison.
        EXPECT_EQ(events.Take(), (std::vector<std::string>{"loaded rv"}));
        ASSERT_TRUE(ads.IsRewardedAdReady("rv"));
        ads.ShowRewardedAd("rv", "revive");
        EXPECT_TRUE(events.Take().empty()) << "events must wait for the drain";
        queue().Drain();
        EXPECT_EQ(events.Take(), c.expected);
    }
}

TEST_F(AdMediationStandInTest, InterstitialOutcomes) {
    using O = AdScript::InterstitialOutcome;
    // Each pair is copied out of the list, whose elements are const, so the expected texts can be
    // extended below.
    for (auto [outcome, expected] :
         {std::pair{O::Shown, std::vector<std::string>{"displayed back_to_camp", "revenue INTER", "hidden"}},
          std::pair{O::DisplayFailed, std::vector<std::string>{"display_failed"}}}) {
        ads.script.interstitialOutcome = outcome;
        ads.script.impression.revenue = 0.25;
        ads.LoadInterstitial("inter");
        // Shown before the drain: the load makes the advert ready during the call, while its
        // loaded event is still queued.
        ads.ShowInterstitial("inter", "back_to_camp");
        queue().Drain();
        expected.insert(expected.begin(), "loaded inter");
        EXPECT_EQ(events.Take(), expected);
    }
}

TEST_F(AdMediationStandInTest, AShownAdvertIsUsedUpAndAShowWithNothingReadyFails) {
    ads.SetReady("rv", true);
    ads.ShowRewardedAd("rv", "egg_hatch");
    // Readiness is lost at the show itself and not when the events arrive, so the second show
    // finds nothing.
    EXPECT_FALSE(ads.IsRewardedAdReady("rv"));
    ads.ShowRewardedAd("rv", "egg_hatch");
    queue().Drain();
    auto seen = events.Take();
    ASSERT_FALSE(seen.empty());
    // The first show's events come earlier in the list, so the failure of the second must be last.
    EXPECT_EQ(seen.back(), "display_failed");

    ads.script.loadsSucceed = false;
    ads.LoadInterstitial("inter");
    queue().Drain();
    EXPECT_EQ(events.Take(), (std::vector<std::string>{"load_failed inter"}));
    EXPECT_FALSE(ads.IsInterstitialReady("inter"));
}

TEST_F(AdMediationStandInTest, InitialisationRecordsTheCallsAndAnswersScripted) {
    for (bool succeeds : {true, false}) {
        // A new object per pass starts with an empty call log, which the exact list of calls at
        // the end needs.
        AdMediationStandIn sdk;
        sdk.script.initSucceeds = succeeds;
        // The optional tells "no answer yet" from an answer of false: it tests false only while
        // nothing has been delivered.
        std::optional<bool> answer;
        sdk.onSdkInitialized.Add([&](const AdSdkConfiguration& c) { answer = c.isSuccessfullyInitialized; });
        sdk.SetHasUserConsent(true);
        sdk.SetDoNotSell(false);
        sdk.SetSdkKey("very-secret-key");
        sdk.SetUserId("device-7");
        sdk.InitializeSdk();
        EXPECT_FALSE(answer);
        queue().Drain();
        EXPECT_EQ(answer, succeeds);
        EXPECT_EQ(sdk.IsInitialized(), succeeds);
        // The getter returns the key as given, while the call log below holds (key) in its place.
        EXPECT_EQ(sdk.SdkKey(), "very-secret-key");
        EXPECT_TRUE(sdk.HasUserConsent());
        EXPECT_FALSE(sdk.IsDoNotSell());
        std::vector<std::string> texts;
        for (const auto& call : sdk.Calls()) texts.push_back(call.Text());
        EXPECT_EQ(texts, (std::vector<std::string>{"SetHasUserConsent(true)", "SetDoNotSell(false)",
                                                   "SetSdkKey((key))", "SetUserId(device-7)", "InitializeSdk()"}));
    }
}

TEST_F(AdMediationStandInTest, BannerLifecycle) {
    std::vector<std::string> seen;
    ads.bannerEvents.onLoaded.Add([&](const std::string& u, const AdInfo&) { seen.push_back("loaded " + u); });
    ads.bannerEvents.onRevenuePaid.Add([&](const std::string&, const AdInfo& i) { seen.push_back("revenue " + i.adFormat); });
    ads.script.bannerHeightDp = 50;
    // Layout is in pixels, the script's height in dp: at 320 dpi, 50 dp is 50 × 320 / 160 = 100
    // pixels. The adaptive height is still reported in dp, as 50.
    ads.script.screenDpi = 320;
    // A banner that does not exist has an empty layout, both before its creation and after its
    // destruction.
    EXPECT_EQ(ads.GetBannerLayout("banner"), AdRect{});

    ads.CreateBanner("banner", BannerPosition::BottomCenter);
    ads.SetBannerBackgroundColor("banner", AdColor{0, 0, 0, 1});
    ads.ShowBanner("banner");
    ads.ShowBanner("banner"); // already visible: no second impression
    queue().Drain();
    EXPECT_EQ(seen, (std::vector<std::string>{"loaded banner", "revenue BANNER"}));
    // Stops the test when the banner is missing, because the next check dereferences it.
    ASSERT_TRUE(ads.Banner("banner"));
    EXPECT_TRUE(ads.Banner("banner")->visible);
    EXPECT_EQ(ads.GetBannerLayout("banner"), (AdRect{0, 0, 1080, 100}));
    EXPECT_FLOAT_EQ(ads.GetAdaptiveBannerHeight(), 50);

    ads.HideBanner("banner");
    // Hiding keeps the banner and clears its visible flag; destroying it removes the entry.
    EXPECT_FALSE(ads.Banner("banner")->visible);
    ads.DestroyBanner("banner");
    EXPECT_FALSE(ads.Banner("banner"));
    EXPECT_EQ(ads.GetBannerLayout("banner"), AdRect{});
    // Index 1 is the second recorded call, after CreateBanner. The layout query made before both
    // is a read and takes no place in the log.
    EXPECT_EQ(ads.Calls().at(1).Text(), "SetBannerBackgroundColor(banner, 0, 0, 0, 1)");
}

TEST_F(AdMediationStandInTest, EveryBannerChangeAndEveryCallMovesTheVersionsOn) {
    // A reader keeps what it read of the banners and the call counts while the versions stand,
    // so each change must move them on; reads leave them.
    struct Case {
        const char* name;
        // A plain function pointer is enough, because the lambdas in the table capture nothing.
        void (*act)(AdMediationStandIn&);
        bool bannersChange;
    };
    // The order matters: the banner is shown, hidden and then destroyed, and the remaining cases
    // run without one and must leave the banner version alone.
    const Case cases[] = {
        {"create", [](AdMediationStandIn& a) { a.CreateBanner("b", BannerPosition::TopCenter); }, true},
        {"colour", [](AdMediationStandIn& a) { a.SetBannerBackgroundColor("b", AdColor{1, 0, 0, 1}); }, true},
        {"show", [](AdMediationStandIn& a) { a.ShowBanner("b"); }, true},
        {"hide", [](AdMediationStandIn& a) { a.HideBanner("b"); }, true},
        {"destroy", [](AdMediationStandIn& a) { a.DestroyBanner("b"); }, true},
        {"an interstitial", [](AdMediationStandIn& a) { a.ShowInterstitial("i", "p"); }, false},
        {"a load", [](AdMediationStandIn& a) { a.LoadRewardedAd("r"); }, false},
        {"a clear of the log", [](AdMediationStandIn& a) { a.Log().Clear(); }, false},
    };
    // The first case therefore creates a banner whose id already exists, and that has to count as
    // a change too.
    ads.CreateBanner("b", BannerPosition::BottomCenter);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Taken anew for each case, so every action is compared with the state just before it.
        const std::uint64_t banners = ads.BannerVersion(), calls = ads.Log().Version();
        // A reader whose stored version starts at zero would take a 0 here for something it had
        // already read.
        EXPECT_NE(banners, 0u);
        EXPECT_NE(calls, 0u);
        (void)ads.Banner("b");
        (void)ads.Log().Count("ShowInterstitial");
        EXPECT_EQ(ads.BannerVersion(), banners) << "a read";
        EXPECT_EQ(ads.Log().Version(), calls) << "a read";
        c.act(ads);
        // Checks both directions: banner changes must move the version, and other calls must not.
        EXPECT_EQ(ads.BannerVersion() != banners, c.bannersChange);
        // Clearing the log moves its version as well, so a reader does not keep counts taken from
        // the old entries.
        EXPECT_NE(ads.Log().Version(), calls);
    }
    // If each object counted from the same start, a reader switched from one to the other could
    // mistake its old values for current ones.
    AdMediationStandIn other;
    EXPECT_NE(other.BannerVersion(), ads.BannerVersion()) << "no two stand-ins share a version";
    EXPECT_NE(other.Log().Version(), ads.Log().Version());
    // Runs the events these calls left in the queue while ads and the log still exist.
    queue().Drain();
}

TEST_F(AdMediationStandInTest, EventsRaisedOnAnSdkThreadRunAtTheDrainOnTheMainThread) {
    ads.Deliveries().SetMode(Delivery::WorkerThread);
    ads.SetReady("rv", true);
    ads.ShowRewardedAd("rv", "revive");
    // Waits until the worker has handed its events over. A drain before that could find the queue
    // still partly empty and miss some of the four.
    ads.Deliveries().WaitIdle();
    EXPECT_TRUE(events.Take().empty());
    queue().Drain();
    // These are the four events of a watched advert without a click: displayed, revenue, reward
    // and hidden.
    EXPECT_EQ(events.Take().size(), 4u);
    EXPECT_EQ(events.LastThread(), std::this_thread::get_id());
}

TEST_F(AdMediationStandInTest, ConfigureReadsTheSettings) {
    Settings settings;
    std::string error;
    // Set reports a refused key or value by returning false, so each one is asserted before the
    // settings are used.
    ASSERT_TRUE(settings.Set("ads.rewarded_outcome", "closed_early", error));
    ASSERT_TRUE(settings.Set("ads.ready", "false", error));
    ASSERT_TRUE(settings.Set("ads.stored_consent", "true", error));
    // Immediate delivery runs the handlers inside the call, which is why the load event below is
    // taken without a drain.
    ASSERT_TRUE(settings.Set("sdk.delivery", "immediate", error));
    ads.Configure(settings);
    EXPECT_EQ(ads.script.rewardedOutcome, AdScript::RewardedOutcome::ClosedEarly);
    EXPECT_FALSE(ads.script.loadsSucceed);
    EXPECT_TRUE(ads.HasUserConsent());
    ads.LoadRewardedAd("rv");
    EXPECT_EQ(events.Take(), (std::vector<std::string>{"load_failed rv"})) << "immediate delivery";
}

} // namespace

#include <filesystem>
#include <fstream>

#include "tests/engine/io/TempFolderFixture.h"

namespace {

using namespace platform;

// Every Run gives a new object over the same file, so consent can pass from one run to the next
// through the file alone.
class AdConsentStorage : public ::testing::Test {
protected:
    std::filesystem::path File() const { return folder_.path() / AdMediationStandIn::kConsentFile; }
    /// A new run of the SDK on the same device, with `settings`.
    std::unique_ptr<AdMediationStandIn> Run(const Settings& settings = {}) {
        auto ads = std::make_unique<AdMediationStandIn>();
        // The settings are applied before the file is attached, and a consent given by them must
        // survive what the file holds.
        ads->Configure(settings);
        ads->KeepConsentIn(File());
        return ads;
    }

    engine::testing::TempFolder folder_;
};

TEST_F(AdConsentStorage, TheConsentTheGameSetsIsKeptForTheNextRun) {
    EXPECT_FALSE(Run()->HasUserConsent()) << "a new device holds none";
    // The temporary object is gone at the end of this statement, so the consent has to be in the
    // file by then.
    Run()->SetHasUserConsent(true);
    auto next = Run();
    EXPECT_TRUE(next->HasUserConsent());
    EXPECT_FALSE(next->IsDoNotSell());

    // False has to be stored as firmly as true, or the earlier consent would come back in the next
    // run.
    next->SetHasUserConsent(false);  // withdrawn
    next->SetDoNotSell(true);
    auto after = Run();
    EXPECT_FALSE(after->HasUserConsent());
    EXPECT_TRUE(after->IsDoNotSell());

    Settings given;
    std::string error;
    ASSERT_TRUE(given.Set("ads.stored_consent", "true", error));
    // The file holds a withdrawn consent at this point, so the true seen here comes from the
    // setting.
    EXPECT_TRUE(Run(given)->HasUserConsent()) << "the setting's stored consent stays given";
}

TEST_F(AdConsentStorage, AnUnreadableFileCountsAsNothingStoredAndIsReplacedByTheNextChange) {
    // The texts are a cut-off object, an array where an object belongs, a string where a boolean
    // belongs, and an empty file.
    for (const char* text : {"{", "[]", R"({"hasUserConsent":"yes","doNotSell":false})", ""}) {
        SCOPED_TRACE(text);
        // The temporary stream replaces the previous case's content and closes at the end of the
        // statement, so the text is on disk before Run reads it.
        std::ofstream(File()) << text;
        auto ads = Run();
        EXPECT_FALSE(ads->HasUserConsent());
        ads->SetHasUserConsent(true);
        // A further run reads the consent back, which shows that the bad content was replaced by a
        // readable file.
        EXPECT_TRUE(Run()->HasUserConsent());
    }
}

} // namespace
