#pragma once
// An HTTP stand-in for game tests: records every request and answers from a
// scripted responder, through the deliverer (the main-thread queue by default).
// It refuses non-http(s) URLs exactly as the real client does.
#include "platform/Delivery.h"
#include "platform/http/HttpClient.h"

#include <memory>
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
    const std::vector<HttpRequest>& Requests() const { return requests_; }
    Deliverer& Deliveries() { return deliverer_; }

    void Send(HttpRequest request, HttpCallback done) override;
    size_t InFlight() const override { return *inFlight_; }

private:
    Responder responder_;
    std::vector<HttpRequest> requests_;
    std::shared_ptr<size_t> inFlight_ = std::make_shared<size_t>(0);
    Deliverer deliverer_; // last: its thread stops before the rest is destroyed
};

} // namespace platform
