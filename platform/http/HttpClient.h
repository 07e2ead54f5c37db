#pragma once
// An HTTP client whose requests run off the main thread and whose answers are
// delivered on the main thread (at the next drain of the main-thread queue).
// Only http and https URLs are accepted; anything else completes at once with
// status 0 and an error, without touching the network.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/MainThread.h"

namespace platform {

using HttpHeaders = std::vector<std::pair<std::string, std::string>>;

struct HttpRequest {
    std::string method = "GET";
    std::string url;
    HttpHeaders headers;
    std::vector<std::uint8_t> body;
    /// 0 uses the client's default.
    long connectTimeoutMs = 0;
    long timeoutMs = 0;
};

struct HttpResponse {
    /// The answer's status code; 0 when no answer came.
    long status = 0;
    /// Why the request failed (no answer, or an error status); empty on success.
    std::string error;
    std::vector<std::uint8_t> body;
    /// The answer's headers in order, names as the server sent them.
    HttpHeaders headers;

    /// An answer with a 2xx status and no error.
    bool Ok() const { return error.empty() && status >= 200 && status < 300; }
    std::string BodyText() const { return std::string(body.begin(), body.end()); }
    /// The first header of that name (case-insensitive), or empty.
    std::string Header(std::string_view name) const;
};

/// Runs on the main thread with the answer.
using HttpCallback = MainThreadCallback<const HttpResponse&>;

/// A request in flight, for routines that wait frame by frame. Main thread only.
class HttpOperation {
public:
    bool IsDone() const { return done_; }
    /// The answer; meaningful once IsDone().
    const HttpResponse& Response() const { return response_; }

private:
    friend class HttpClient;
    bool done_ = false;
    HttpResponse response_;
};

class HttpClient {
public:
    virtual ~HttpClient() = default;

    /// Starts the request; done runs on the main thread with the answer.
    virtual void Send(HttpRequest request, HttpCallback done) = 0;
    /// Requests started and not yet answered.
    virtual size_t InFlight() const = 0;

    void Get(std::string url, HttpHeaders headers, HttpCallback done);
    void Post(std::string url, HttpHeaders headers, std::vector<std::uint8_t> body, HttpCallback done);
    /// Starts the request and returns an operation that turns done when the answer is delivered.
    std::shared_ptr<HttpOperation> Start(HttpRequest request);
};

/// True for an absolute http:// or https:// URL with a host.
bool IsHttpUrl(std::string_view url);
/// The error text of a refused URL.
std::string RefusedUrlError();
/// The bytes of a text, for request bodies.
std::vector<std::uint8_t> Bytes(std::string_view text);

} // namespace platform
