/*
 * Covers Services, the process-wide set of slots through which code reaches ads, store, HTTP,
 * device and other services. Slots are filled by default, by InstallStandIns from a Settings
 * object, or one at a time with Set. Answers arrive through the shared main-thread queue, so a
 * test drains it or pumps until the answer is there. Because slots and queue are global, the
 * fixture resets both around each test.
 */
#include "platform/Platform.h"

#include "engine/io/Application.h"
#include "engine/loop/MainThreadQueue.h"
#include "platform/ads/AdMediationStandIn.h"
#include "platform/http/ConnectivityProbe.h"
#include "platform/http/HttpStandIn.h"
#include "platform/iap/StoreServiceStandIn.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/MainQueuePump.h"

#include <gtest/gtest.h>

namespace {

using namespace platform;

class ServicesTest : public ::testing::Test {
protected:
    void SetUp() override {
        Services::Reset();
        // Cleared after the reset, so callbacks queued by an earlier test cannot run in this one.
        engine::MainThreadQueue::Instance().Clear();
    }
    void TearDown() override {
        Services::Reset();
        engine::MainThreadQueue::Instance().Clear();
    }
    // Turns the asynchronous check into a plain return value by pumping the main queue until the
    // answer comes. If none comes the optional stays empty, which equals neither true nor false,
    // so either expectation fails.
    static std::optional<bool> CheckConnectivity() {
        std::optional<bool> answer;
        Services::Connectivity().Check([&](bool reachable) { answer = reachable; });
        support::PumpUntil([&] { return answer.has_value(); });
        return answer;
    }
};

TEST_F(ServicesTest, DefaultsAreHeadlessStandIns) {
    auto* ads = dynamic_cast<AdMediationStandIn*>(&Services::Ads());
    // An ASSERT, since the pointer is dereferenced on the next line.
    ASSERT_NE(ads, nullptr);
    EXPECT_TRUE(ads->script.loadsSucceed);
    EXPECT_NE(dynamic_cast<StoreServiceStandIn*>(&Services::Store()), nullptr);
    EXPECT_FALSE(Services::Consent().IsConsentFormAvailable());
    EXPECT_TRUE(Services::Notifications().HasPermission());
    EXPECT_EQ(Services::Device().RegionCode(), "US");
    EXPECT_EQ(&Services::Ads(), ads) << "a slot keeps its service";
    EXPECT_EQ(CheckConnectivity(), true) << "online by default, without a request";
}

TEST_F(ServicesTest, InstallStandInsConfiguresEveryServiceFromSettings) {
    Settings settings;
    std::string error;
    ASSERT_TRUE(settings.Set("net.online", "false", error));
    ASSERT_TRUE(settings.Set("iap.outcome", "deferred", error));
    ASSERT_TRUE(settings.Set("device.region", "LU", error));
    // The returned struct shares the installed objects, so a test can read or change their scripts
    // while code under test reaches them through Services.
    StandIns standIns = Services::InstallStandIns(settings);
    EXPECT_EQ(&Services::Store(), standIns.store.get());
    EXPECT_EQ(standIns.store->script.purchase.outcome, PurchaseScript::Outcome::Deferred);
    EXPECT_EQ(Services::Device().RegionCode(), "LU");
    EXPECT_EQ(Services::Settings().Get("device.region"), "LU");
    // Filled because no connectivity site is configured; with one set, this pointer is empty.
    ASSERT_TRUE(standIns.connectivity);
    EXPECT_EQ(CheckConnectivity(), false);
}

TEST_F(ServicesTest, TheDeviceLanguageSettingIsTheSystemLanguage) {
    struct Case {
        const char* value;
        const char* language;
    };
    // The setting takes a locale or a bare language code: "fr_FR.UTF-8" and "fr" both give French.
    // An unknown code such as "xx" falls back to English.
    for (Case c : {Case{"fr_FR.UTF-8", "French"}, Case{"fr", "French"}, Case{"de_DE", "German"},
                   Case{"xx", "English"}}) {
        // The language is global to the process, so each case starts from a clean state rather
        // than from the result of the one before.
        engine::Application::ResetForTests();
        Settings settings;
        std::string error;
        ASSERT_TRUE(settings.Set("device.language", c.value, error)) << error;
        Services::InstallStandIns(settings);
        EXPECT_EQ(engine::Application::systemLanguage(), c.language) << c.value;
        // A different language is put in first, so the check below passes only if SetSettings
        // applies the setting again by itself.
        engine::Application::SetSystemLanguage("Italian");
        Services::SetSettings(settings);
        EXPECT_EQ(engine::Application::systemLanguage(), c.language) << "set with the settings too: " << c.value;
    }
    engine::Application::ResetForTests();
    engine::Application::SetSystemLanguage("Italian");
    // Default settings leave the language unset, and installing them must not overwrite what the
    // host reported.
    Services::InstallStandIns(Settings{});
    EXPECT_EQ(engine::Application::systemLanguage(), "Italian") << "unset: the host's locale stays";
    engine::Application::ResetForTests();
}

TEST_F(ServicesTest, SetReplacesOneSlotOnly) {
    auto ads = std::make_shared<AdMediationStandIn>();
    auto& store = Services::Store();
    // The explicit conversion to the interface's pointer type says which slot is meant. The store
    // reference taken before must still be the installed one afterwards.
    Services::Set(std::shared_ptr<AdMediation>(ads));
    EXPECT_EQ(&Services::Ads(), ads.get());
    EXPECT_EQ(&Services::Store(), &store);
}

TEST_F(ServicesTest, ConnectivityRequestsTheConfiguredSiteWhenOneIsSet) {
    support::LocalHttpServer server;
    Settings settings;
    std::string error;
    ASSERT_TRUE(settings.Set("net.connectivity_url", server.Url("/"), error));
    ASSERT_TRUE(settings.Set("net.online", "false", error)); // not consulted when a site is set
    StandIns standIns = Services::InstallStandIns(settings);
    EXPECT_FALSE(standIns.connectivity);
    EXPECT_EQ(CheckConnectivity(), true);
    // The server is reached but answers 503, and that counts as not connected: a reply alone is
    // not enough.
    server.SetHandler([](const support::ReceivedRequest&) { return support::ServerReply{503, "Busy", {}, {}, {}, false}; });
    EXPECT_EQ(CheckConnectivity(), false);
    auto received = server.Requests();
    // One request for each of the two checks, so the first answer is not reused for the second.
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[0].method, "GET");
    EXPECT_EQ(received[0].target, "/");
}

TEST_F(ServicesTest, HttpStandInRecordsAndRefusesLikeTheRealClient) {
    auto http = std::make_shared<HttpStandIn>();
    http->RespondWith(500, "down");
    Services::Set(std::shared_ptr<HttpClient>(http));
    std::vector<HttpResponse> answers;
    Services::Http().Post("https://collect.example/v2/k/events", {{"Authorization", "sig"}}, Bytes("[{}]"),
                          [&](const HttpResponse& r) { answers.push_back(r); });
    // A URL without scheme and host is refused, but the refusal is an answer like any other: it is
    // recorded, counted as in flight and delivered at the drain.
    Services::Http().Post("v2/k/events", {}, Bytes("[{}]"), [&](const HttpResponse& r) { answers.push_back(r); });
    EXPECT_EQ(Services::Http().InFlight(), 2u);
    engine::MainThreadQueue::Instance().Drain();
    ASSERT_EQ(answers.size(), 2u);
    EXPECT_EQ(answers[0].status, 500);
    EXPECT_EQ(answers[0].BodyText(), "down");
    // The scripted 500 reply does not apply here; the refused call carries its own error instead.
    EXPECT_EQ(answers[1].error, RefusedUrlError());
    ASSERT_EQ(http->Requests().size(), 2u);
    EXPECT_EQ(http->Requests()[0].headers[0].second, "sig");
    EXPECT_EQ(http->InFlight(), 0u);
}

} // namespace
