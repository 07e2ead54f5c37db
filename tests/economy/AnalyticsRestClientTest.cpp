// The analytics REST client against a collection service on this machine: the
// sessions it counts, the events it builds, the signature of the exact bytes it
// posts, and what it refuses to send.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include "../core/FoundationFixture.h"
#include "core/net/InternetConnectivityCheck.h"
#include "core/save/Database.h"
#include "economy/analytics/AnalyticsRestClient.h"
#include "engine/loop/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/scene/Json.h"
#include "engine/util/Debug.h"
#include "platform/crypto/Hmac.h"
#include "platform/device/DeviceInfoStandIn.h"
#include "platform/http/ConnectivityProbe.h"
#include "platform/http/HttpStandIn.h"
#include "tests/support/LocalHttpServer.h"

namespace game {
namespace {

// Runs the analytics client end to end: a fixture aims its settings at a local HTTP server, the
// tests create the client as a component, call its static send functions and step engine frames
// until the answers are back. The static functions work through the client created last, so a test
// makes its client before it sends. What arrives at the server is then compared with what was
// asked for, down to the signature of the received bytes. The offline test swaps the server for an
// in-memory HTTP service, and the last test rebuilds the services for each endpoint it tries.
constexpr const char* kGameKey = "game_key_1";
constexpr const char* kSecret = "very_secret_value";

class AnalyticsRestClientTest : public testing::FoundationTest {
protected:
    // The address comes from server_, a member of this class, so the override can serve only once
    // the fixture is constructed; a virtual call from the base constructor would reach the base
    // version instead.
    platform::Settings Settings() const override { return With(server_.Url("/")); }

    // Builds on the base class's settings by qualified name. An unqualified Settings() would call
    // the override above, which calls With again, without end. With `keys` false neither analytics
    // key is set here.
    platform::Settings With(const std::string& endpoint, bool keys = true) const {
        platform::Settings s = FoundationTest::Settings();
        std::string error;
        EXPECT_TRUE(s.Set("analytics.endpoint", endpoint, error)) << error;
        if (keys) {
            EXPECT_TRUE(s.Set("analytics.game_key", kGameKey, error)) << error;
            EXPECT_TRUE(s.Set("analytics.secret_key", kSecret, error)) << error;
        }
        // Quotes and a line break in the system's text would break a JSON body that was put
        // together without escaping; the init test reads this same text back.
        EXPECT_TRUE(s.Set("device.os", "Linux \"quoted\"\nsecond line", error)) << error;
        return s;
    }

    // The base SetUp runs first because the objects and services the fixture relies on come from
    // it. check_ is a plain pointer into a component owned by its game object, so it must not be
    // used after that object is gone.
    void SetUp() override {
        FoundationTest::SetUp();
        check_ = engine::GameObject::Create("net")->AddComponent<InternetConnectivityCheck>();
        check_->internetAvailable = true;
    }

    AnalyticsRestClient* MakeClient() {
        return engine::GameObject::Create("Analytics")->AddComponent<AnalyticsRestClient>();
    }

    // The initialisers go by position: the fifth is the placement a test chooses, the seventh the
    // revenue. 0.25 has an exact binary form, so a test can compare it with plain equality after
    // the trip through JSON.
    static platform::AdInfo Impression(std::string placement) {
        return {"unit_inter",         "INTER",      "Network", "network_placement",
                std::move(placement), "creative_7", 0.25,      "exact"};
    }

    /// Frames until the server has `count` requests and the client has heard their answers.
    bool Await(size_t count) {
        // Answered() is a static count that can already be above zero, so the target is relative:
        // with 3 answers heard and `count` 1 it waits for 4. Call this right after sending; an
        // answer heard before the call would be counted in the start value and the wait would run
        // out.
        const int heard = AnalyticsRestClient::Answered() + static_cast<int>(count);
        // At least 5 ms pass in each of 500 rounds, so a missing answer fails the test after some
        // 2.5 s instead of hanging it.
        for (int i = 0; i < 500; ++i) {
            // Both conditions are needed: the server holds a request before the client has dealt
            // with its answer, and tests look at the log and state that follow from the answer.
            if (server_.Requests().size() >= count && AnalyticsRestClient::Answered() >= heard) return true;
            engine::Engine::Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return false;
    }

    support::LocalHttpServer server_;
    InternetConnectivityCheck* check_ = nullptr;
};

TEST_F(AnalyticsRestClientTest, EachCreationCountsASessionWithItsOwnId) {
    AnalyticsRestClient* first = MakeClient();
    EXPECT_EQ(first->sessionNum, 1);
    // The fallback of 0 differs from the expected 1, so a count that was never saved fails here.
    EXPECT_EQ(Database::Instance().GetData(AnalyticsRestClient::SessionKey, int32_t{0}), 1);
    // The usual text form of a UUID: 32 hex digits and 4 hyphens make 36 characters, the first
    // hyphen is at index 8, and index 14 holds the version, 4 for a random one.
    EXPECT_EQ(first->sessionId.size(), 36u);
    EXPECT_EQ(first->sessionId[8], '-');
    EXPECT_EQ(first->sessionId[14], '4');
    AnalyticsRestClient* second = MakeClient();
    EXPECT_EQ(second->sessionNum, 2);
    EXPECT_EQ(AnalyticsRestClient::Instance(), second) << "the one created last";
    EXPECT_NE(second->sessionId, first->sessionId);
    EXPECT_EQ(first->uid, "headless-device-0001");
}

TEST_F(AnalyticsRestClientTest, AnImpressionIsPostedSignedOverTheExactBytesWithItsMembersInOrder) {
    MakeClient();
    const platform::AdInfo info = Impression("");
    AnalyticsRestClient::SendImpressionEvent(&info);
    ASSERT_TRUE(Await(1));
    const support::ReceivedRequest request = server_.Requests().at(0);
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.target, std::string("/v2/") + kGameKey + "/events");
    EXPECT_EQ(request.Header("Content-Type"), "application/json");
    ASSERT_EQ(request.body.front(), '[');
    // The signature is computed again from the body as received. Signing one serialisation and
    // posting another, even with only a space moved, would fail here.
    EXPECT_EQ(request.Header("Authorization"), platform::HmacSha256Base64(kSecret, request.body));
    // HMAC-SHA256 gives 32 bytes, and Base64 turns each started group of 3 into 4 characters: 11
    // groups, 44 characters with padding.
    EXPECT_EQ(request.Header("Authorization").size(), 44u);

    const engine::Json events = engine::Json::parse(request.body);
    ASSERT_EQ(events.size(), 1u);
    const engine::Json& e = events[0];
    std::vector<std::string> members;
    for (const auto& [key, value] : e.items())
        members.push_back(key);
    // The expected names are not in alphabetical order, so this passes only if both the client and
    // the parser keep members in the order they were written.
    EXPECT_EQ(members,
              (std::vector<std::string>{"category", "session_num", "session_id", "device", "manufacturer",
                                        "user_id", "client_ts", "os_version", "platform", "sdk_version",
                                        "build", "v", "impression_data", "ad_network_name"}));
    EXPECT_EQ(e["category"], "impression");
    // Not the device.os text that the fixture sets: events carry this system version, while the
    // init body carries the device.os text.
    EXPECT_EQ(e["os_version"], "android 14");
    EXPECT_EQ(e["platform"], "android");
    EXPECT_EQ(e["v"], 2);
    EXPECT_EQ(e["device"], "stoneclaw");
    EXPECT_EQ(e["manufacturer"], "Headless");
    EXPECT_EQ(e["client_ts"], engine::Clock::Now().ToUnixSeconds());
    EXPECT_EQ(e["impression_data"]["adgroup_name"], "unknown") << "an empty placement";
    EXPECT_EQ(e["impression_data"]["adunit_name"], "unknown");
    EXPECT_EQ(e["impression_data"]["adgroup_priority"], 1);
    EXPECT_EQ(e["impression_data"]["publisher_revenue"], 0.25);
    EXPECT_EQ(e["ad_network_name"], "mediation");
}

TEST_F(AnalyticsRestClientTest, TheInitBodyEscapesTheSystemsTextAndKeepsItsForm) {
    // The comparison is with the whole text, so the spaces after the commas and their absence
    // after the colons are part of what is fixed.
    EXPECT_EQ(AnalyticsRestClient::InitBody("Linux 6"),
              "{\"platform\":\"android\", \"os_version\":\"Linux 6\", \"sdk_version\":\"rest api v2\"}");
    MakeClient();
    AnalyticsRestClient::SendInit();
    ASSERT_TRUE(Await(1));
    const support::ReceivedRequest request = server_.Requests().at(0);
    EXPECT_EQ(request.target, std::string("/v2/") + kGameKey + "/init");
    const engine::Json body = engine::Json::parse(request.body); // a quote and a line break stay inside
    EXPECT_EQ(body["os_version"], "Linux \"quoted\"\nsecond line");
    // Three members and no more: nothing in the system's text has ended its string early and
    // become a member of its own.
    EXPECT_EQ(body.size(), 3u);
    EXPECT_EQ(request.Header("Authorization"), platform::HmacSha256Base64(kSecret, request.body));
}

TEST_F(AnalyticsRestClientTest, EventsQueuedOfflineGoOnTheFirstOnlineFrameEachInItsOwnRequestInOrder) {
    auto http = std::make_shared<platform::HttpStandIn>(); // it keeps the order requests are sent in
    // Takes the place of the fixture's HTTP service before the client exists, so this test's
    // requests are recorded here and not by server_.
    platform::Services::Set(http);
    AnalyticsRestClient* client = MakeClient();
    // The component's flag and the probe behind it are both switched off, so that neither reports
    // a connection during the offline frames; both come back on below.
    check_->internetAvailable = false;
    standIns_.connectivity->online = false;
    for (const char* placement : {"first", "second"}) {
        // `info` ends with each pass, long before anything is sent, so a queued event must hold
        // its own data and not the pointer it was given.
        const platform::AdInfo info = Impression(placement);
        AnalyticsRestClient::SendImpressionEvent(&info);
    }
    engine::Engine::StepFrames(5);
    EXPECT_EQ(client->queuedEvents.size(), 2u);
    EXPECT_TRUE(http->Requests().empty());
    standIns_.connectivity->online = true;
    check_->internetAvailable = true;
    engine::Engine::StepFrames(1);
    EXPECT_TRUE(client->queuedEvents.empty()) << "drained in one frame";
    std::vector<std::string> sent;
    for (const auto& request : http->Requests()) {
        const std::string body(request.body.begin(), request.body.end());
        // Reads the first event of each request. Two events packed into one request would leave a
        // single entry in `sent` and fail the comparison.
        sent.push_back(engine::Json::parse(body)[0]["impression_data"]["adgroup_name"]);
    }
    EXPECT_EQ(sent, (std::vector<std::string>{"first", "second"}));
}

TEST_F(AnalyticsRestClientTest, AFailedAnswerIsOneWarningWithoutARetryOrAKey) {
    server_.SetHandler([](const support::ReceivedRequest&) {
        support::ServerReply reply;
        reply.status = 500;
        reply.reason = "Internal Server Error";
        reply.body = "try later";
        return reply;
    });
    MakeClient();
    engine::LogCapture log;
    const platform::AdInfo info = Impression("revive");
    AnalyticsRestClient::SendImpressionEvent(&info);
    ASSERT_TRUE(Await(1));
    // Thirty more frames give a retry the chance to show itself before the requests are counted.
    engine::Engine::StepFrames(30);
    EXPECT_EQ(server_.Requests().size(), 1u) << "not sent again";
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u);
    EXPECT_TRUE(log.Contains("GA request failed, error: ", engine::LogLevel::Warning));
    EXPECT_TRUE(log.Contains(", code: 500 reason: try later", engine::LogLevel::Warning));
    EXPECT_FALSE(log.Contains(kSecret));
    // The game key is part of the request's path, so a warning that quoted the address would print
    // it.
    EXPECT_FALSE(log.Contains(kGameKey));
}

TEST_F(AnalyticsRestClientTest, NothingIsSentWithoutAnAllowedEndpointAndBothKeys) {
    // Two of the refused hosts only look local: one continues a loopback address into another
    // domain, the other has "localhost" as user information before the '@'. A check of how the
    // address begins would let both through.
    const struct {
        const char* endpoint;
        bool keys;
        const char* why; // empty: unset is silent
    } cases[] = {
        {"", true, ""},
        {"http://analytics.example.com/", true, "must be an https address"},
        {"ftp://127.0.0.1/", true, "must be an https address"},
        {"http://127.0.0.1.example.com/", true, "must be an https address"},
        {"http://localhost@example.com/", true, "must be an https address"},
        {"https://127.0.0.1", true, "must end with '/'"},
        {"URL_PLACEHOLDER", false, "missing analytics.game_key and analytics.secret_key"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.endpoint);
        const std::string endpoint =
            std::string(c.endpoint) == "URL_PLACEHOLDER" ? server_.Url("/") : c.endpoint;
        // The services are installed anew for each case, before the log capture starts and before
        // the client is created, so the warnings counted are those of the client's creation and
        // sends.
        standIns_ = platform::Services::InstallStandIns(With(endpoint, c.keys));
        engine::LogCapture log;
        // Sent() is static and keeps counting across clients, so it is compared with its value
        // before this case and not with 0.
        const int sent = AnalyticsRestClient::Sent();
        MakeClient();
        const platform::AdInfo info = Impression("loading");
        AnalyticsRestClient::SendImpressionEvent(&info);
        AnalyticsRestClient::SendInit();
        engine::Engine::StepFrames(20);
        // server_ lives through the whole loop, so its list covers the earlier cases too.
        EXPECT_TRUE(server_.Requests().empty());
        EXPECT_EQ(AnalyticsRestClient::Sent(), sent);
        if (*c.why) {
            EXPECT_TRUE(log.Contains(c.why, engine::LogLevel::Warning));
            EXPECT_EQ(log.Count(engine::LogLevel::Warning), 1u) << "said once, not for every request";
        } else {
            EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u);
        }
    }
}

} // namespace
} // namespace game
