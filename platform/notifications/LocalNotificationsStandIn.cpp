#include "platform/notifications/LocalNotificationsStandIn.h"

#include "platform/Settings.h"

#include <cstdio>

namespace platform {

void LocalNotificationsStandIn::Configure(const Settings& settings) {
    permitted_ = settings.GetBool("notifications.permitted");
    script.grantOnRequest = settings.GetBool("notifications.grant_on_request");
    deliverer_.SetMode(DeliveryFromSettings(settings));
}

void LocalNotificationsStandIn::Initialize() {
    log_.Record("Initialize");
    initialized_ = true;
}

void LocalNotificationsStandIn::RequestPermission(std::function<void(bool granted)> done) {
    log_.Record("RequestPermission");
    permitted_ = permitted_ || script.grantOnRequest;
    bool granted = permitted_;
    deliverer_.Deliver([done = std::move(done), granted] {
        if (done) done(granted);
    });
}

void LocalNotificationsStandIn::CancelAll() {
    log_.Record("CancelAll");
    scheduled_.clear();
}

int LocalNotificationsStandIn::Schedule(const NotificationRequest& request) {
    std::vector<std::string> args{request.title, request.message, ArgText(request.delaySeconds)};
    if (request.hasFireTime) {
        const auto& t = request.fireTime;
        char text[32];
        std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d", t.year, t.month, t.day, t.hour, t.minute,
                      t.second);
        args.emplace_back(text);
    }
    args.insert(args.end(), {request.smallIcon, request.largeIcon, request.customData});
    log_.Record("Schedule", std::move(args));
    scheduled_.push_back({++nextId_, request});
    return nextId_;
}

} // namespace platform
