#pragma once
// An HTTP stand-in for game tests: records every request and answers from a
// scripted responder, through the deliverer (the main-thread queue by default).
// It refuses non-http(s) URLs exactly as the real client does. Its own state
// is guarded; the responder is set on the main thread.
#include "platform/Delivery.h"
#include "platform/http/HttpClient.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

namespace platform {

class HttpStandIn : public HttpClient {
public:
    using Responder = std::function<HttpResponse(const HttpRequest&)>;

    /// By default every request is answered 200 with an empty body.
    HttpStandIn();

    /// Sets how requests are answered.
    void SetResponder(Responder responder) { responder_ = std::move(responder); }
    /// Answers every request with this status and body.
    void RespondWith(long status, std::string body = {});

    /// Every request sent so far (refused ones too), oldest first.
    std::vector<HttpRequest> Requests() const;
    Deliverer& Deliveries() { return deliverer_; }

    void Send(HttpRequest request, HttpCallback done) override;
    size_t InFlight() const override { return inFlight_->load(); }

private:
    Responder responder_;
    mutable std::mutex mutex_; // guards requests_
    std::vector<HttpRequest> requests_;
    // Shared with the answers on their way, which may outlive the stand-in.
    std::shared_ptr<std::atomic<size_t>> inFlight_ = std::make_shared<std::atomic<size_t>>(0);
    Deliverer deliverer_; // last: its thread stops before the rest is destroyed
};

} // namespace platform
