#include <gtest/gtest.h>

#include <map>

#include "../core/FoundationFixture.h"
#include "core/save/Database.h"
#include "economy/analytics/AnalyticsManager.h"
#include "engine/util/Debug.h"
#include "platform/analytics/AnalyticsSdkStandIn.h"
#include "platform/analytics/CrashAnalyticsSdkStandIn.h"
#include "platform/analytics/SocialSdkStandIn.h"
#include "platform/device/DeviceInfoStandIn.h"

namespace game {
namespace {

using platform::ConsentStatus;
using platform::ConsentType;

class AnalyticsManagerTest : public testing::FoundationTest {
protected:
    // GoogleTest builds a new fixture for each test, so each one starts with a manager that has
    // not been initialised.
    std::shared_ptr<AnalyticsManager> manager = std::make_shared<AnalyticsManager>();
    platform::CrashAnalyticsSdkStandIn& Crash() { return *standIns_.crashAnalytics; }

    // The same status for all four consent types. Comparing whole maps also fails when the SDK was
    // given fewer types.
    static std::map<ConsentType, ConsentStatus> All(ConsentStatus s) {
        return {{ConsentType::AnalyticsStorage, s},
                {ConsentType::AdStorage, s},
                {ConsentType::AdUserData, s},
                {ConsentType::AdPersonalization, s}};
    }
};

TEST_F(AnalyticsManagerTest, ConsentReachesTheSdkAsGivenOnceItIsReady) {
    struct Case {
        bool consent;
        ConsentStatus status;
    };
    for (Case c : {Case{true, ConsentStatus::Granted}, Case{false, ConsentStatus::Denied}}) {
        manager = std::make_shared<AnalyticsManager>();
        manager->Initialise().SetConsent(c.consent);
        ASSERT_TRUE(manager->CrashAnalyticsApp);
        EXPECT_EQ(Crash().Consent(), All(c.status));
        EXPECT_EQ(Crash().CollectionEnabled(), c.consent);
    }
}

TEST_F(AnalyticsManagerTest, ConsentGivenBeforeTheDependencyCheckAnswersIsAppliedWhenItDoes) {
    // Keeps the dependency check unanswered, so that consent arrives while the app is not yet up.
    Crash().Deliveries().SetMode(platform::Delivery::Held);
    manager->Initialise().SetConsent(true);
    EXPECT_FALSE(manager->CrashAnalyticsApp);
    EXPECT_TRUE(Crash().Consent().empty()) << "nothing reaches the SDK before it is ready";
    manager->Initialise();  // a check is pending: not asked again
    Crash().Deliveries().ReleaseHeld();
    engine::MainThreadQueue::Instance().Drain();
    EXPECT_TRUE(manager->CrashAnalyticsApp);
    EXPECT_EQ(Crash().Consent(), All(ConsentStatus::Granted));
    // The user id, fatal exceptions and the screen setting are checked only now, after the held
    // answer has been released and drained.
    EXPECT_EQ(Crash().UserId(), standIns_.device->UniqueIdentifier());
    EXPECT_TRUE(Crash().UncaughtExceptionsFatal());
    EXPECT_TRUE(standIns_.device->KeepScreenAwake());
    EXPECT_EQ(Crash().Log().Count("CheckAndFixDependencies"), 1u);
}

TEST_F(AnalyticsManagerTest, AFailedCheckIsLoggedAndTheNextInitialiseTriesAgain) {
    Crash().script.dependencyStatus = platform::DependencyStatus::UnavailableMissing;
    // Has to exist before Initialise to catch the error logged there.
    engine::LogCapture log;
    manager->Initialise();
    EXPECT_FALSE(manager->CrashAnalyticsApp);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1u);
    EXPECT_EQ(Crash().CrashLogLines().size(), 1u);
    Crash().script.dependencyStatus = platform::DependencyStatus::Available;
    // Same manager as before: a failed check must not count as pending, or this call would be
    // skipped like the repeated one in the test above.
    manager->Initialise();
    EXPECT_TRUE(manager->CrashAnalyticsApp);
}

TEST_F(AnalyticsManagerTest, ViewsCountedBeforeTheSdkIsReadyCarryIntoTheNextEvent) {
    // No event goes out yet, but the view is counted. Together with the interstitial below it
    // gives a lifetime count of 2, so both kinds share one counter.
    manager->SendRVView("revive");
    EXPECT_TRUE(Crash().Events().empty());
    manager->Initialise().SetConsent(true);
    manager->SendInterView("returning_session");
    ASSERT_EQ(Crash().Events().size(), 1u);
    const platform::LoggedEvent e = Crash().Events()[0];
    EXPECT_EQ(e.name, "inter_view");
    ASSERT_EQ(e.params.size(), 3u);
    EXPECT_EQ(e.params[0], (platform::EventParam{"inter_placement_id", std::string("returning_session")}));
    EXPECT_EQ(e.params[1], (platform::EventParam{"ads_watched_lifetime", std::int64_t{2}}));
    // Only the name is checked, which leaves the play time itself open.
    EXPECT_EQ(e.params[2].name, "playtime");
}

TEST_F(AnalyticsManagerTest, TheAppEventFiresEachTimeRevenuePassesTheNextDollar) {
    standIns_.social->SetInitialized(true);
    // Starts just under a dollar: 0.95 + 0.10 = 1.05 fires the event and moves the threshold to 2,
    // and the next 0.10 makes 1.15, which fires nothing.
    Database::Instance().SetData(AnalyticsManager::AD_LTV_KEY, 0.95f, true);
    platform::AdInfo info;
    info.revenue = 0.10;
    manager->LogSocialAdImpressionEvent(info);
    manager->LogSocialAdImpressionEvent(info);
    EXPECT_EQ(standIns_.social->AppEvents().size(), 1u);
    EXPECT_FLOAT_EQ(Database::Instance().GetData(AnalyticsManager::AD_LTV_THRESHOLD_KEY, 0.0f), 2.0f);

    // The total is now about 4.15, past 2, 3 and 4, yet the threshold goes only from 2 to 3.
    info.revenue = 3.0;  // a large impression still moves the threshold by one
    manager->LogSocialAdImpressionEvent(info);
    EXPECT_FLOAT_EQ(Database::Instance().GetData(AnalyticsManager::AD_LTV_THRESHOLD_KEY, 0.0f), 3.0f);
}

TEST_F(AnalyticsManagerTest, PurchasesSpendsAndEarningsReachEachServiceWithTheirParametersInOrder) {
    manager->Initialise();
    ASSERT_TRUE(manager->CrashAnalyticsApp);
    standIns_.social->SetInitialized(true);
    standIns_.analytics->Initialize();
    // Searches from the end, so the latest call of that name is found even after calls of other
    // kinds. Gives an empty string when there is none.
    auto lastOf = [](const std::vector<platform::CallRecord>& calls, const std::string& name) {
        for (auto it = calls.rbegin(); it != calls.rend(); ++it)
            if (it->name == name) return it->Text();
        return std::string();
    };
    // The lambdas capture nothing, so they convert to the plain function pointer. A null sdkCall
    // means the row makes no check on the analytics SDK. The price 4.99 is expected as 499 there,
    // in cents.
    const struct {
        const char* what;
        void (*send)(AnalyticsManager&);
        const char* crashEvent;
        const char* sdkCall;
        const char* sdkText;
    } cases[] = {
        {"a purchase of 4.99", [](AnalyticsManager& m) { m.SendIAPPayment("hc_pack_0", "USD", 4.99f); },
         // the single-precision amount widened, as it is handed over
         "payment(payment_id=hc_pack_0, payment_count=1, payment_sum=4.989999771118164, currency=USD, "
         "payment_value_usd=4.989999771118164, playtime=0)",
         "BusinessEvent", "BusinessEvent(USD, 499, hc_pack_0, hc_pack_0, hc_pack_0)"},
        {"40 gems at revive", [](AnalyticsManager& m) { m.SendHCSpent("revive", 40); },
         "spend_virtual_currency(value=40, virtual_currency_name=hc, placement_id=revive)", "ResourceEvent",
         "ResourceEvent(sink, hcrevive, 40, purchase, revive)"},
        {"meat earned", [](AnalyticsManager& m) { m.SendCurrencyEarn(25, "meat"); },
         "earn_virtual_currency(value=25, virtual_currency_name=meat)", nullptr, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.send(*manager);
        // Each row compares only the newest event. Parameters are joined in the order sent, so a
        // swapped pair fails as well as a wrong value.
        const auto events = Crash().Events();
        ASSERT_FALSE(events.empty());
        std::string text = events.back().name + "(";
        for (size_t i = 0; i < events.back().params.size(); ++i)
            text += (i ? ", " : "") + events.back().params[i].Text();
        EXPECT_EQ(text + ")", c.crashEvent);
        if (c.sdkCall) {
            EXPECT_EQ(lastOf(standIns_.analytics->Calls(), c.sdkCall), c.sdkText);
        }
    }
    // Read after all rows have run: the purchase is still the latest LogPurchase, and the payment
    // count stays at 1 because spending and earning do not add to it.
    EXPECT_EQ(lastOf(standIns_.social->Calls(), "LogPurchase"), "LogPurchase(5, USD, fb_content_id=hc_pack_0)");
    EXPECT_EQ(Database::Instance().GetData(AnalyticsManager::PAYMENT_COUNT_KEY, int32_t{0}), 1);
}

} // namespace
} // namespace game
