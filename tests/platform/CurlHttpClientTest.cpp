/*
 * Tests the HTTP client against a small server running on the same machine, covering what is sent,
 * what comes back, failures, parallel requests and shutdown. Most tests go through Exchange, which
 * sends one request, pumps the main thread queue until the answer comes and checks the thread it
 * came on. The server keeps the requests it received, so a test can show both that the right bytes
 * arrived and that a refused request never left. Answers need a drain, so a test that waits
 * without pumping would not see one.
 */
#include "platform/http/CurlHttpClient.h"

#include "engine/loop/MainThreadQueue.h"
#include "tests/support/LocalHttpServer.h"
#include "tests/support/MainQueuePump.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <thread>

namespace {

using namespace platform;
using support::LocalHttpServer;
using support::ServerReply;

class CurlHttpClientTest : public support::MainQueueTest {
protected:

    /// Sends and waits for the answer, checking it arrives on this (the main) thread.
    HttpResponse Exchange(HttpRequest request) {
        std::optional<HttpResponse> answer;
        std::thread::id answeredOn;
        client.Send(std::move(request), [&](const HttpResponse& r) {
            answer = r;
            answeredOn = std::this_thread::get_id();
        });
        EXPECT_FALSE(answer) << "answers are delivered at a drain, never inside Send";
        EXPECT_TRUE(support::PumpUntil([&] { return answer.has_value(); }));
        EXPECT_EQ(answeredOn, std::this_thread::get_id());
        // If pumping gave up, a default response is returned, so the caller's checks fail normally
        // and nothing reads an empty optional.
        return answer.value_or(HttpResponse{});
    }

    // Declared before the client and therefore destroyed after it, so the server is still there
    // while the client shuts down.
    LocalHttpServer server;
    CurlHttpClient client;
};

TEST_F(CurlHttpClientTest, GetSendsHeadersAndReturnsTheAnswer) {
    server.SetHandler([](const support::ReceivedRequest&) {
        return ServerReply{200, "OK", {{"X-Answer", "42"}}, "hello", {}, false};
    });
    HttpRequest request;
    request.url = server.Url("/status?probe=1");
    request.headers = {{"X-Probe", "yes"}};
    HttpResponse response = Exchange(request);
    EXPECT_TRUE(response.Ok()) << response.error;
    EXPECT_EQ(response.status, 200);
    EXPECT_EQ(response.BodyText(), "hello");
    // The server sent "X-Answer", so this lookup also shows that header names match regardless of
    // case.
    EXPECT_EQ(response.Header("x-answer"), "42");
    auto received = server.Requests();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].method, "GET");
    // The query has to reach the server as part of the target.
    EXPECT_EQ(received[0].target, "/status?probe=1");
    EXPECT_EQ(received[0].Header("X-Probe"), "yes");
    EXPECT_EQ(client.InFlight(), 0u);
}

TEST_F(CurlHttpClientTest, PostSendsTheExactBytesAndHeaders) {
    std::string body = "[{\"category\":\"impression\"}]";
    // A zero byte in the middle exposes code that treats the body as a C string, which would stop
    // there and lose the tail. It is pushed separately because a zero inside the literal would cut
    // the string short.
    body.push_back('\0');
    body += "\xff tail";
    HttpRequest request;
    request.method = "POST";
    request.url = server.Url("/v2/game/events");
    request.headers = {{"Content-Type", "application/json"}, {"Authorization", "c2lnbmF0dXJl"}};
    request.body = Bytes(body);
    EXPECT_TRUE(Exchange(request).Ok());
    auto received = server.Requests();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].method, "POST");
    EXPECT_EQ(received[0].target, "/v2/game/events");
    EXPECT_EQ(received[0].Header("Content-Type"), "application/json");
    EXPECT_EQ(received[0].Header("Authorization"), "c2lnbmF0dXJl");
    EXPECT_EQ(received[0].body, body);
}

TEST_F(CurlHttpClientTest, ErrorStatusesKeepTheirCodeAndBody) {
    for (int status : {400, 404, 500, 503}) {
        server.SetHandler([status](const support::ReceivedRequest&) {
            return ServerReply{status, "Nope", {}, "reason " + std::to_string(status), {}, false};
        });
        HttpResponse response = Exchange({"GET", server.Url("/"), {}, {}, 0, 0});
        // An error status is still a full answer: a 404 keeps status 404 and its body, and the
        // error reads "HTTP status 404". Status zero is left for requests that got no answer.
        EXPECT_FALSE(response.Ok());
        EXPECT_EQ(response.status, status);
        EXPECT_EQ(response.error, "HTTP status " + std::to_string(status));
        EXPECT_EQ(response.BodyText(), "reason " + std::to_string(status));
    }
}

TEST_F(CurlHttpClientTest, FailuresWithoutAnAnswerHaveStatusZeroAndAnError) {
    struct Case {
        const char* name;
        ServerReply reply;
        std::string url;
    };
    ServerReply slow;
    // Longer than the four seconds allowed below, so the timeout case passes only if the client
    // gives up by itself.
    slow.delay = std::chrono::seconds(5);
    ServerReply dropped;
    dropped.drop = true;
    for (const Case& c : {Case{"timeout", slow, server.Url("/slow")}, Case{"dropped", dropped, server.Url("/drop")},
                          Case{"refused", {}, "http://127.0.0.1:" + std::to_string(support::UnusedLocalPort()) + "/"}}) {
        // The handler takes its own copy of the reply, because the server keeps the handler after
        // this list of cases is gone.
        server.SetHandler([reply = c.reply](const support::ReceivedRequest&) { return reply; });
        auto started = std::chrono::steady_clock::now();
        HttpResponse response = Exchange({"GET", c.url, {}, {}, 1000, 300});
        EXPECT_EQ(response.status, 0) << c.name;
        EXPECT_FALSE(response.error.empty()) << c.name;
        EXPECT_FALSE(response.Ok()) << c.name;
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(4)) << c.name;
    }
}

TEST_F(CurlHttpClientTest, RefusesAnythingButHttpWithoutSending) {
    // Covers other schemes, addresses with no scheme or no host, and a space or line break inside
    // the path. The std::string wrappers give the list a single element type, matching what
    // server.Url returns.
    for (const std::string& url : {std::string("file:///etc/passwd"), std::string("ftp://127.0.0.1/"),
                                   std::string("gopher://127.0.0.1/"), std::string(""), std::string("v2/key/init"),
                                   std::string("http://"), std::string("https:///path"),
                                   server.Url("/a b"), server.Url("/a\r\nX: y")}) {
        HttpResponse response = Exchange({"GET", url, {}, {}, 0, 0});
        EXPECT_EQ(response.status, 0) << url;
        EXPECT_EQ(response.error, RefusedUrlError()) << url;
    }
    // A line break in a header value would start a new header line on the wire, here a second
    // Host.
    HttpRequest injected{"GET", server.Url("/"), {{"X-Evil", "a\r\nHost: elsewhere"}}, {}, 0, 0};
    EXPECT_EQ(Exchange(injected).error, "refused: invalid header");
    // A space ends the method in an HTTP request line, so "G ET" would be read as a different
    // request.
    EXPECT_EQ(Exchange({"G ET", server.Url("/"), {}, {}, 0, 0}).error, "refused: invalid method");
    // The server was a real target for several of these, so an empty list shows they were stopped
    // before sending.
    EXPECT_TRUE(server.Requests().empty());
}

TEST_F(CurlHttpClientTest, WithoutAUsableLibraryRequestsFailNamingItAndSendNothing) {
    struct Case {
        const char* library;
        const char* error;
    };
    // A file that does not exist, and a real library that is not libcurl.
    for (const Case& c : {Case{"libstoneclaw-absent.so.4", "cannot load libstoneclaw-absent.so.4: "},
                          Case{"libm.so.6", "cannot use libm.so.6: it lacks curl_global_init"}}) {
        CurlHttpOptions options;
        options.library = c.library;
        // The library is chosen per client, so this one can fail to load while the fixture's
        // client keeps working.
        CurlHttpClient unloaded(options);
        // Twice: a failed load is remembered, and the second request fails the same way.
        for (int attempt = 0; attempt < 2; ++attempt) {
            std::optional<HttpResponse> answer;
            // Exchange is tied to the fixture's client, so this sends and pumps by hand.
            unloaded.Get(server.Url("/"), {}, [&](const HttpResponse& r) { answer = r; });
            ASSERT_TRUE(support::PumpUntil([&] { return answer.has_value(); })) << c.library;
            EXPECT_EQ(answer->status, 0) << c.library;
            // Only the start is compared, because for the absent file the text after the colon is
            // not fixed here.
            EXPECT_TRUE(answer->error.starts_with(c.error)) << answer->error;
            EXPECT_FALSE(answer->Ok()) << c.library;
            EXPECT_EQ(unloaded.InFlight(), 0u) << c.library;
        }
    }
    EXPECT_TRUE(server.Requests().empty());
    // The default library still works beside them.
    EXPECT_TRUE(Exchange({"GET", server.Url("/"), {}, {}, 0, 0}).Ok());
}

TEST_F(CurlHttpClientTest, SeveralRequestsRunAtOnce) {
    server.SetHandler([](const support::ReceivedRequest& r) {
        ServerReply reply;
        // Holding each reply back makes the requests overlap, and echoing the target shows which
        // answer belongs to which request.
        reply.delay = std::chrono::milliseconds(300);
        reply.body = r.target;
        return reply;
    });
    std::vector<std::shared_ptr<HttpOperation>> operations;
    for (int i = 0; i < 4; ++i) operations.push_back(client.Start({"GET", server.Url("/" + std::to_string(i)), {}, {}, 0, 0}));
    // Nothing has been pumped yet and each reply is delayed, so all four still count as in flight.
    EXPECT_EQ(client.InFlight(), 4u);
    ASSERT_TRUE(support::PumpUntil([&] {
        return std::all_of(operations.begin(), operations.end(), [](const auto& op) { return op->IsDone(); });
    }));
    // Operation 2 must hold "/2", whatever order the replies came in.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(operations[static_cast<size_t>(i)]->Response().BodyText(), "/" + std::to_string(i));
    // Requests run one after another would give 1. Two is enough to prove overlap, without relying
    // on all four reaching the server at the same moment.
    EXPECT_GE(server.MaxConcurrent(), 2);
    EXPECT_EQ(client.InFlight(), 0u);
}

TEST_F(CurlHttpClientTest, DestroyingTheClientDropsPendingAnswers) {
    ServerReply slow;
    slow.delay = std::chrono::seconds(5);
    server.SetHandler([slow](const support::ReceivedRequest&) { return slow; });
    // Lives outside the inner scope, so it can still be read after the client is gone.
    bool answered = false;
    auto started = std::chrono::steady_clock::now();
    {
        CurlHttpClient shortLived;
        shortLived.Get(server.Url("/"), {}, [&](const HttpResponse&) { answered = true; });
        // Waits until the server has the request, so the client is destroyed with it under way and
        // not before it began.
        support::PumpUntil([&] { return !server.Requests().empty(); });
    }
    // Runs whatever may still be queued, since an answer left behind would only show itself at a
    // drain.
    engine::MainThreadQueue::Instance().Drain();
    EXPECT_FALSE(answered);
    // Destroying the client must cut the request off and not sit out the five second reply.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(4));
}

} // namespace
