/*
 * Answers requests from a replaceable responder: Send records the request, works out the response
 * on the spot and passes it to the deliverer, which runs the callback.
 */
#include "platform/http/HttpStandIn.h"

#include "platform/Guarded.h"

namespace platform {

HttpStandIn::HttpStandIn() { RespondWith(200); }

void HttpStandIn::RespondWith(long status, std::string body) {
    responder_ = [status, body = std::move(body)](const HttpRequest&) {
        HttpResponse response;
        response.status = status;
        response.body = Bytes(body);
        if (status >= 400) response.error = "HTTP status " + std::to_string(status);
        return response;
    };
}

std::vector<HttpRequest> HttpStandIn::Requests() const { return ReadLocked(mutex_, requests_); }

void HttpStandIn::Send(HttpRequest request, HttpCallback done) {
    {
        std::lock_guard lock(mutex_);
        requests_.push_back(request);
    }
    HttpResponse response;
    if (!IsHttpUrl(request.url)) response.error = RefusedUrlError();
    else if (responder_) response = responder_(request);
    // Counted before Deliver, so the matching decrement cannot come first and wrap the unsigned
    // counter. The callback runs after that decrement and no longer sees its own request in
    // flight.
    ++*inFlight_;
    deliverer_.Deliver([inFlight = inFlight_, response = std::move(response), done = std::move(done)] {
        --*inFlight;
        if (done) done(response);
    });
}

} // namespace platform
