#pragma once
// The real HTTP client, on libcurl (opened at the first request). A few worker
// threads each run one transfer at a time, so several requests are in flight at
// once; answers are posted to the main-thread queue. TLS peers and host names
// are always verified. Only http and https are spoken, also when following a
// redirect.
#include "platform/http/HttpClient.h"

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace platform {

class Settings;

struct CurlHttpOptions {
    long connectTimeoutMs = 10000;
    long timeoutMs = 30000;
    /// Transfers that may run at once (at least 1).
    int workers = 4;
    /// Larger answers fail with an error rather than filling memory.
    std::size_t maxResponseBytes = 16 * 1024 * 1024;
    /// The libcurl the transfers run on, opened at the first request (its ABI's
    /// soname). When it cannot be opened every request fails with the reason.
    std::string library = "libcurl.so.4";

    /// Timeouts and workers from the "http." settings.
    static CurlHttpOptions FromSettings(const Settings& settings);
};

class CurlHttpClient : public HttpClient {
public:
    explicit CurlHttpClient(CurlHttpOptions options = {});
    /// Aborts the transfers in flight; answers not yet delivered are dropped.
    ~CurlHttpClient() override;
    CurlHttpClient(const CurlHttpClient&) = delete;
    CurlHttpClient& operator=(const CurlHttpClient&) = delete;

    void Send(HttpRequest request, HttpCallback done) override;
    size_t InFlight() const override;

private:
    struct Job {
        HttpRequest request;
        HttpCallback done;
    };
    /// What the answers posted to the main thread still need after the client is gone.
    struct Shared {
        std::atomic<size_t> inFlight{0};
        std::atomic<bool> stopping{false};
    };

    void WorkerLoop();
    HttpResponse Perform(const HttpRequest& request) const;
    void Deliver(HttpResponse response, HttpCallback done) const;

    CurlHttpOptions options_;
    std::shared_ptr<Shared> shared_ = std::make_shared<Shared>();
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> jobs_;
    std::vector<std::thread> workers_;
};

} // namespace platform
