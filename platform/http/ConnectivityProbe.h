#pragma once
// Whether the device can reach the internet. The real probe requests a web site
// that a setting names; with no site set it sends nothing and answers what the
// "net.online" setting says. Answers arrive on the main thread.
#include "platform/CallLog.h"
#include "platform/Delivery.h"
#include "platform/MainThread.h"

#include <functional>
#include <memory>
#include <string>

namespace platform {

class HttpClient;

/// Runs on the main thread with whether the internet is reachable.
using ConnectivityCallback = MainThreadCallback<bool>;

class ConnectivityProbe {
public:
    virtual ~ConnectivityProbe() = default;
    /// Checks once; done(reachable) runs on the main thread.
    virtual void Check(ConnectivityCallback done) = 0;
};

/// Requests the site with a GET; reachable when the answer is a success (2xx).
class HttpConnectivityProbe : public ConnectivityProbe {
public:
    HttpConnectivityProbe(std::shared_ptr<HttpClient> http, std::string url)
        : http_(std::move(http)), url_(std::move(url)) {}
    void Check(ConnectivityCallback done) override;

private:
    std::shared_ptr<HttpClient> http_;
    std::string url_;
};

/// Answers from a script, without a request.
class ConnectivityStandIn : public ConnectivityProbe {
public:
    explicit ConnectivityStandIn(bool online = true) : online(online) {}

    bool online;

    std::vector<CallRecord> Calls() const { return log_.Calls(); }
    Deliverer& Deliveries() { return deliverer_; }

    void Check(ConnectivityCallback done) override;

private:
    CallLog log_;
    Deliverer deliverer_; // last: its thread stops before the rest is destroyed
};

} // namespace platform
