/*
 * Walks a scripted consent service through update, load and show, and checks how the walk ends and
 * on which thread its steps run. ConsentFlow makes each request from the callback of the one
 * before and settles on "accepted" or "fallback". The tests vary the scripted answers first and
 * the way answers are delivered second. With immediate delivery the walk is over when Start
 * returns; in the other modes the test has to drain the main thread queue to move it on.
 */
#include "platform/consent/ConsentFormStandIn.h"

#include "engine/loop/MainThreadQueue.h"
#include "platform/Settings.h"
#include "tests/support/MainQueuePump.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

using namespace platform;

/// Walks the service the way the consent step does and keeps what happened.
/// Thread-safe: with foreign-thread delivery every step runs off the main thread.
class ConsentFlow {
public:
    // Keeps a reference, so the service must outlive the flow. The callbacks capture this, so the
    // flow must also stay in place until the walk has ended.
    explicit ConsentFlow(ConsentForm& service) : service_(service) {}

    void Start() {
        service_.RequestConsentInfoUpdate({}, [this](const std::optional<ConsentFormError>& error) {
            NoteThread();
            // An error or a missing form ends the walk here, and no load is requested.
            if (error || !service_.IsConsentFormAvailable()) return Finish("fallback");
            service_.LoadConsentForm([this](const std::optional<LoadedConsentForm>& form,
                                            const std::optional<ConsentFormError>& loadError) {
                NoteThread();
                // The status is read after the load, and anything but Required, such as Obtained,
                // means the form is not shown. Testing form here is also what allows the
                // dereference in the next request.
                if (loadError || !form || service_.GetConsentStatus() != ConsentFormStatus::Required)
                    return Finish("fallback");
                service_.ShowConsentForm(*form, [this](const std::optional<ConsentFormError>& showError) {
                    NoteThread();
                    // Closing the form without an error is not enough, since the user's answer may
                    // still rule out ads.
                    Finish(!showError && service_.CanRequestAds() ? "accepted" : "fallback");
                });
            });
        });
    }
    bool Done() const { return done_; }
    std::string Outcome() const {
        std::lock_guard lock(mutex_);
        return outcome_;
    }
    bool AllOnMainThread() const { return !offMain_; }

private:
    // One step on another thread sets the flag for good, because nothing clears it. A later step
    // on the main thread cannot hide it.
    void NoteThread() {
        if (std::this_thread::get_id() != mainThread_) offMain_ = true;
    }
    // The outcome is stored before done_ is set, so whoever sees Done() return true reads the
    // finished text and not an empty string.
    void Finish(const char* outcome) {
        {
            std::lock_guard lock(mutex_);
            outcome_ = outcome;
        }
        done_ = true;
    }

    ConsentForm& service_;
    // Taken at construction, so "main" here means the thread that builds the flow. Build it on the
    // test's own thread.
    std::thread::id mainThread_ = std::this_thread::get_id();
    mutable std::mutex mutex_;
    std::string outcome_;
    std::atomic<bool> done_{false};
    std::atomic<bool> offMain_{false};
};

class ConsentFormStandInTest : public support::MainQueueTest {
protected:
};

TEST_F(ConsentFormStandInTest, ScriptedAnswersDecideTheOutcome) {
    ConsentFormError failure{3, "network"};
    struct Case {
        const char* name;
        ConsentScript script;
        const char* outcome;
    };
    // This is the script with which the walk succeeds. Each failing case derived from it changes
    // one field, so its fallback can be traced to that field.
    ConsentScript formRequired;
    formRequired.formAvailable = true;
    formRequired.status = ConsentFormStatus::Required;
    // Changes a copy, so one case cannot leak into the next.
    auto with = [&](auto change) {
        ConsentScript s = formRequired;
        change(s);
        return s;
    };
    for (const Case& c : {
             Case{"no form (headless default)", ConsentScript{}, "fallback"},
             Case{"form and required", formRequired, "accepted"},
             Case{"update error", with([&](ConsentScript& s) { s.updateError = failure; }), "fallback"},
             Case{"not required", with([](ConsentScript& s) { s.status = ConsentFormStatus::NotRequired; }), "fallback"},
             Case{"already obtained", with([](ConsentScript& s) { s.status = ConsentFormStatus::Obtained; }), "fallback"},
             Case{"load error", with([&](ConsentScript& s) { s.loadError = failure; }), "fallback"},
             Case{"show error", with([&](ConsentScript& s) { s.showError = failure; }), "fallback"},
             Case{"ads not allowed", with([](ConsentScript& s) { s.adsAllowedAfterForm = false; }), "fallback"},
         }) {
        ConsentFormStandIn service;
        service.SetScript(c.script);
        // Every answer arrives inside the request that asked for it, so the whole walk ends within
        // Start and no pumping is needed.
        service.Deliveries().SetMode(Delivery::Immediate);
        ConsentFlow flow(service);
        flow.Start();
        ASSERT_TRUE(flow.Done()) << c.name;
        EXPECT_EQ(flow.Outcome(), c.outcome) << c.name;
    }
}

TEST_F(ConsentFormStandInTest, TheFormsAnswerCarriesPersonalisation) {
    for (bool personalised : {true, false}) {
        ConsentFormStandIn service;
        ConsentScript script;
        script.formAvailable = true;
        script.status = ConsentFormStatus::Required;
        script.personalisedAfterForm = personalised;
        service.SetScript(script);
        service.Deliveries().SetMode(Delivery::Immediate);
        ConsentFlow flow(service);
        flow.Start();
        // Both choices end as accepted: refusing personalised ads does not refuse ads altogether.
        EXPECT_EQ(flow.Outcome(), "accepted");
        EXPECT_EQ(service.PersonalisedAdsAllowed(), personalised);
        // Showing the form moves the status from Required to Obtained, so asking again would not
        // show it a second time.
        EXPECT_EQ(service.GetConsentStatus(), ConsentFormStatus::Obtained);
        EXPECT_EQ(service.FormsShown(), 1);
        std::vector<std::string> names;
        for (const auto& call : service.Calls()) names.push_back(call.Text());
        EXPECT_EQ(names, (std::vector<std::string>{"RequestConsentInfoUpdate(false)", "LoadConsentForm()",
                                                   "ShowConsentForm(1)"}));
    }
}

TEST_F(ConsentFormStandInTest, AnswersArriveLateAndOnTheMainThreadWhateverThreadTheServiceAnswersOn) {
    ConsentScript script;
    script.formAvailable = true;
    script.status = ConsentFormStatus::Required;
    // Immediate is left out because it would finish the walk inside Start and break the checks
    // that nothing has arrived yet.
    for (Delivery mode : {Delivery::MainQueue, Delivery::Held, Delivery::WorkerThread, Delivery::ForeignThread}) {
        ConsentFormStandIn service;
        service.SetScript(script);
        service.Deliveries().SetMode(mode);
        ConsentFlow flow(service);
        flow.Start();
        if (mode == Delivery::Held) {
            // A drain alone brings nothing in this mode, as the answer has not been released to
            // the queue.
            engine::MainThreadQueue::Instance().Drain();
            EXPECT_FALSE(flow.Done()) << "held answers wait for the test";
            // Each answer leads to the next request, which is held again.
            for (int step = 0; step < 3; ++step) {
                // Three rounds match the three answers: update, load and show. Releasing passes on
                // the held answer, and the drain runs its callback, which makes the next request.
                service.Deliveries().ReleaseHeld();
                engine::MainThreadQueue::Instance().Drain();
            }
        } else {
            // Waits for the other thread to finish delivering. Otherwise the check below could
            // pass merely because that thread had not answered yet.
            if (mode == Delivery::ForeignThread) service.Deliveries().WaitIdle();
            EXPECT_FALSE(flow.Done()) << "an answer waits for the drain: " << DeliveryName(mode);
            EXPECT_TRUE(support::PumpUntil([&] { return flow.Done(); })) << DeliveryName(mode);
        }
        ASSERT_TRUE(flow.Done()) << DeliveryName(mode);
        EXPECT_EQ(flow.Outcome(), "accepted") << DeliveryName(mode);
        // Checked in each mode: wherever the service answers, the callbacks have to run on the
        // thread that drains.
        EXPECT_TRUE(flow.AllOnMainThread()) << DeliveryName(mode);
    }
}

TEST_F(ConsentFormStandInTest, ConfigureReadsTheSettings) {
    Settings settings;
    std::string error;
    // Settings are given as text, and a refused name or value stops the test here, before it could
    // show up as a wrong script.
    ASSERT_TRUE(settings.Set("consent.form_available", "true", error));
    ASSERT_TRUE(settings.Set("consent.status", "required", error));
    ASSERT_TRUE(settings.Set("consent.personalised", "false", error));
    ConsentFormStandIn service;
    service.Configure(settings);
    ConsentScript script = service.Script();
    EXPECT_TRUE(script.formAvailable);
    EXPECT_EQ(script.status, ConsentFormStatus::Required);
    EXPECT_FALSE(script.personalisedAfterForm);
    // No delivery mode was set above, and the service stands at MainQueue.
    EXPECT_EQ(service.Deliveries().Mode(), Delivery::MainQueue);
}

} // namespace
