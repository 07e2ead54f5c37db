// Every SDK answer reaches its receiver on the main thread, through the frame's
// queue, whichever way (and on whichever thread) the SDK hands it over.
#include "platform/Listeners.h"
#include "platform/MainThread.h"
#include "platform/ads/AdMediationStandIn.h"
#include "platform/analytics/CrashAnalyticsSdkStandIn.h"
#include "platform/analytics/SocialSdkStandIn.h"
#include "platform/consent/ConsentFormStandIn.h"
#include "platform/http/ConnectivityProbe.h"
#include "platform/http/HttpStandIn.h"
#include "platform/iap/StoreServiceStandIn.h"
#include "platform/notifications/LocalNotificationsStandIn.h"

#include "tests/support/MainQueuePump.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace platform;

class MainThreadAnswersTest : public support::MainQueueTest {};

TEST_F(MainThreadAnswersTest, ACallbackCalledOnAnotherThreadRunsAtTheDrainWithItsArguments) {
    std::vector<std::string> seen;
    std::thread::id ranOn;
    // The wrapper picks the path by the calling thread: on the main thread the function runs at
    // once, on any other the call is queued with its arguments.
    MainThreadCallback<const std::string&, int> done = [&](const std::string& text, int n) {
        seen.push_back(text + " " + std::to_string(n));
        ranOn = std::this_thread::get_id();
    };
    std::thread sdk([&] {
        std::string text = "from the sdk"; // gone before the drain: the call keeps a copy
        done(text, 7);
    });
    // Joining first means the call has been queued and no other thread is running when `seen` is
    // read.
    sdk.join();
    EXPECT_TRUE(seen.empty()) << "nothing runs on the SDK's thread";
    EXPECT_EQ(queue().Drain(), 1u);
    EXPECT_EQ(seen, std::vector<std::string>{"from the sdk 7"});
    EXPECT_EQ(ranOn, std::this_thread::get_id());

    done("on the main thread", 1);
    EXPECT_EQ(seen.size(), 2u) << "on the main thread it runs at once";
    // A callback without a function tests as false, and calling it must not queue anything either.
    MainThreadCallback<int> empty;
    EXPECT_FALSE(empty);
    empty(3); // does nothing
    EXPECT_EQ(queue().Pending(), 0u);
}

TEST_F(MainThreadAnswersTest, AnEventRaisedOnAnotherThreadReachesItsHandlersAtTheDrainInOrder) {
    Listeners<const std::string&> event;
    std::vector<std::string> seen;
    bool offMain = false;
    event.Add([&](const std::string& text) {
        seen.push_back(text);
        // Sticky, so a single handler call on the wrong thread is enough to fail the test.
        offMain = offMain || !engine::MainThreadQueue::IsMainThread();
    });
    std::thread sdk([&] {
        // Each Raise gets a temporary string made from `text`, which is gone once Raise returns.
        // The queued raise therefore has to own its argument until the drain.
        for (const char* text : {"first", "second", "third"}) event.Raise(text);
    });
    sdk.join();
    EXPECT_TRUE(seen.empty());
    queue().Drain();
    EXPECT_EQ(seen, (std::vector<std::string>{"first", "second", "third"}));
    EXPECT_FALSE(offMain);
}

TEST_F(MainThreadAnswersTest, ARaiseQueuedForAListThatIsGoneDoesNothing) {
    int calls = 0;
    {
        // Owned by the inner scope, so the list is destroyed after the raise was queued but before
        // the drain. The drain still counts one entry, yet the handler is not called.
        auto event = std::make_unique<Listeners<int>>();
        event->Add([&](int) { ++calls; });
        std::thread sdk([&] { event->Raise(1); });
        sdk.join();
    }
    EXPECT_EQ(queue().Drain(), 1u);
    EXPECT_EQ(calls, 0);
}

/// One of each stand-in that answers later, all in one delivery mode.
struct AnsweringStandIns {
    explicit AnsweringStandIns(Delivery mode) {
        // The members are already constructed when this body runs, so the mode is in place before
        // any call can be made on them.
        for (Deliverer* d : Deliverers()) d->SetMode(mode);
    }
    std::vector<Deliverer*> Deliverers() {
        return {&ads.Deliveries(),    &store.Deliveries(),         &social.Deliveries(),
                &crash.Deliveries(),  &consent.Deliveries(),       &notifications.Deliveries(),
                &http.Deliveries(),   &connectivity.Deliveries()};
    }
    /// Releases what is held and drains until `done`, waiting for the threads in between.
    bool Settle(const std::function<bool()>& done) {
        // One round is often not enough: a drained handler may start another call whose answer is
        // delivered later. The whole sequence repeats until `done` holds, and the result is false
        // if it never does.
        return support::PumpUntil([&] {
            for (Deliverer* d : Deliverers()) {
                // Order matters here: held callbacks must be released before the drain to be run
                // by it, and waiting for the threads lets their answers reach the queue first.
                d->ReleaseHeld();
                d->WaitIdle();
            }
            engine::MainThreadQueue::Instance().Drain();
            return done();
        });
    }

    AdMediationStandIn ads;
    StoreServiceStandIn store;
    SocialSdkStandIn social;
    CrashAnalyticsSdkStandIn crash;
    ConsentFormStandIn consent;
    LocalNotificationsStandIn notifications;
    HttpStandIn http;
    ConnectivityStandIn connectivity;
};

/// Where each answer ran.
class Receiver {
public:
    /// A handler that notes `what` and its thread.
    auto Note(std::string what) {
        // The generic parameter pack accepts any arguments, so one handler fits every event and
        // completion whatever its signature. `what` is captured by copy, since the parameter is
        // gone when the answer comes.
        return [this, what](auto&&...) {
            seen_.push_back(what);
            if (!engine::MainThreadQueue::IsMainThread()) offMain_.push_back(what);
        };
    }
    const std::vector<std::string>& Seen() const { return seen_; }
    const std::vector<std::string>& OffMain() const { return offMain_; }

private:
    std::vector<std::string> seen_;
    std::vector<std::string> offMain_;
};

TEST_F(MainThreadAnswersTest, EveryAnswerOfEveryStandInRunsOnTheMainThreadInEveryDeliveryMode) {
    for (Delivery mode :
         {Delivery::Immediate, Delivery::MainQueue, Delivery::Held, Delivery::WorkerThread, Delivery::ForeignThread}) {
        SCOPED_TRACE(DeliveryName(mode));
        AnsweringStandIns sdk(mode);
        Receiver r;
        // Events
        sdk.ads.onSdkInitialized.Add(r.Note("ads initialised"));
        // Handlers go in before any call below, because in Immediate mode an answer comes during
        // the call that asks for it.
        sdk.ads.interstitialEvents.onLoaded.Add(r.Note("interstitial loaded"));
        sdk.ads.interstitialEvents.onDisplayed.Add(r.Note("interstitial displayed"));
        sdk.ads.interstitialEvents.onRevenuePaid.Add(r.Note("interstitial revenue"));
        sdk.ads.interstitialEvents.onHidden.Add(r.Note("interstitial hidden"));
        sdk.ads.rewardedEvents.onReceivedReward.Add(r.Note("reward"));
        sdk.ads.bannerEvents.onLoaded.Add(r.Note("banner loaded"));
        sdk.store.onProductsFetched.Add(r.Note("products fetched"));
        sdk.store.onPurchasePending.Add(r.Note("purchase pending"));
        sdk.store.onPurchaseConfirmed.Add(r.Note("purchase confirmed"));
        // Calls, each with its completion
        sdk.ads.InitializeSdk();
        sdk.ads.LoadInterstitial("inter");
        sdk.ads.ShowInterstitial("inter", "test");
        // Marks the rewarded ad ready directly instead of loading it, so this ad adds just the
        // reward to the notes.
        sdk.ads.SetReady("rv", true);
        sdk.ads.ShowRewardedAd("rv", "test");
        sdk.ads.CreateBanner("banner", BannerPosition::BottomCenter);
        sdk.store.StartServices("production", r.Note("store started"));
        sdk.store.Connect(r.Note("store connected"));
        sdk.social.Init(r.Note("social initialised"));
        sdk.crash.CheckAndFixDependencies(r.Note("dependencies checked"));
        sdk.consent.RequestConsentInfoUpdate({}, r.Note("consent updated"));
        sdk.consent.LoadConsentForm(r.Note("consent form loaded"));
        sdk.notifications.RequestPermission(r.Note("permission answered"));
        sdk.http.Get("http://127.0.0.1/", {}, r.Note("http answered"));
        sdk.connectivity.Check(r.Note("connectivity checked"));
        // An answer that leads to the next call, as the game's flows do.
        sdk.store.onProductsFetched.Add([&](const std::vector<Product>&) {
            // Runs inside an event handler, so in Immediate mode the purchase starts while
            // FetchProducts is still on the stack.
            sdk.store.Purchase("gems");
        });
        sdk.store.onPurchasePending.Add([&](const Order& order) { sdk.store.ConfirmPurchase(order); });
        // Starts the chain: products fetched leads to Purchase, purchase pending leads to
        // ConfirmPurchase, and that ends in purchase confirmed. Both linking handlers must be in
        // place by now.
        sdk.store.FetchProducts({{"gems", ProductType::Consumable}});

        // Seven ad events, three store events and nine completions. Adding or removing a Note
        // means changing this number.
        const size_t expected = 19; // every Note above
        // The wait accepts 19 or more and the next line asks for exactly 19, so an answer that
        // came twice shows up as a wrong count rather than a time-out.
        EXPECT_TRUE(sdk.Settle([&] { return r.Seen().size() >= expected; })) << r.Seen().size();
        EXPECT_EQ(r.Seen().size(), expected);
        EXPECT_EQ(r.OffMain(), std::vector<std::string>{});
        // The other direction: calls into the SDK, including those made from within handlers, must
        // come from the main thread as well.
        EXPECT_TRUE(sdk.ads.Log().CallsOffMainThread().empty());
        EXPECT_TRUE(sdk.store.Log().CallsOffMainThread().empty());
    }
}

} // namespace
