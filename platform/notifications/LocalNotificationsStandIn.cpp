/*
 * An in-memory notifications service that logs each interface command, holds permission and the
 * scheduled list behind one mutex, and shows nothing on screen. Configure loads the starting
 * permission, the scripted answer and the delivery mode from settings. RequestPermission settles
 * its answer under the lock, then hands the callback to the deliverer.
 */
#include "platform/notifications/LocalNotificationsStandIn.h"

#include "platform/Guarded.h"
#include "platform/Settings.h"

#include <cstdio>

namespace platform {

void LocalNotificationsStandIn::Configure(const Settings& settings) {
    SetPermission(settings.GetBool("notifications.permitted"));
    script.grantOnRequest = settings.GetBool("notifications.grant_on_request");
    deliverer_.SetMode(DeliveryFromSettings(settings));
}

std::vector<ScheduledNotification> LocalNotificationsStandIn::Scheduled() const {
    return ReadLocked(mutex_, scheduled_);
}
void LocalNotificationsStandIn::SetPermission(bool granted) { WriteLocked(mutex_, permitted_, granted); }
bool LocalNotificationsStandIn::IsInitialized() const { return ReadLocked(mutex_, initialized_); }
bool LocalNotificationsStandIn::HasPermission() const { return ReadLocked(mutex_, permitted_); }

void LocalNotificationsStandIn::Initialize() {
    log_.Record("Initialize");
    WriteLocked(mutex_, initialized_, true);
}

void LocalNotificationsStandIn::RequestPermission(PermissionCallback done) {
    log_.Record("RequestPermission");
    bool granted = false;
    {
        std::lock_guard lock(mutex_);
        // A refusal never revokes: with permission already held, grantOnRequest = false still
        // answers true.
        permitted_ = permitted_ || script.grantOnRequest;
        granted = permitted_;
    }
    // Delivered after the lock is released, so a callback that calls HasPermission or Schedule
    // does not block on mutex_.
    deliverer_.Deliver([done = std::move(done), granted] {
        if (done) done(granted);
    });
}

void LocalNotificationsStandIn::CancelAll() {
    log_.Record("CancelAll");
    std::lock_guard lock(mutex_);
    scheduled_.clear();
}

int LocalNotificationsStandIn::Schedule(const NotificationRequest& request) {
    std::vector<std::string> args{request.title, request.message, ArgText(request.delaySeconds)};
    if (request.hasFireTime) {
        const auto& t = request.fireTime;
        char text[32];
        std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d", t.year, t.month, t.day, t.hour, t.minute,
                      t.second);
        // The fire time is logged only when known, so the icons and custom data start at argument
        // 3 without it and at 4 with it.
        args.emplace_back(text);
    }
    args.insert(args.end(), {request.smallIcon, request.largeIcon, request.customData});
    log_.Record("Schedule", std::move(args));
    std::lock_guard lock(mutex_);
    // Ids start at 1, and CancelAll leaves nextId_ alone, so a cancelled id is not reused.
    scheduled_.push_back({++nextId_, request});
    return nextId_;
}

} // namespace platform
