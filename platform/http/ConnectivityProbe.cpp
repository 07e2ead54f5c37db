#include "platform/http/ConnectivityProbe.h"

#include "platform/http/HttpClient.h"

namespace platform {

void HttpConnectivityProbe::Check(ConnectivityCallback done) {
    http_->Get(url_, {}, [done = std::move(done)](const HttpResponse& response) {
        if (done) done(response.Ok());
    });
}

void ConnectivityStandIn::Check(ConnectivityCallback done) {
    log_.Record("Check");
    bool reachable = online;
    deliverer_.Deliver([done = std::move(done), reachable] {
        if (done) done(reachable);
    });
}

} // namespace platform
