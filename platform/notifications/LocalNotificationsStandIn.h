#pragma once
// The notifications stand-in: records every call and keeps the scheduled
// notifications for tests to read; the permission and its request's answer
// come from a script. Its own state is guarded; `script` is set on the main thread.
#include "platform/CallLog.h"
#include "platform/Delivery.h"
#include "platform/notifications/LocalNotifications.h"

#include <mutex>
#include <vector>

namespace platform {

class Settings;

struct NotificationsScript {
    /// A request for the permission grants it.
    bool grantOnRequest = true;
};

struct ScheduledNotification {
    int id = 0;
    NotificationRequest request;
};

class LocalNotificationsStandIn : public LocalNotifications {
public:
    void Configure(const Settings& settings);

    NotificationsScript script;

    std::vector<CallRecord> Calls() const { return log_.Calls(); }
    CallLog& Log() { return log_; }
    Deliverer& Deliveries() { return deliverer_; }
    /// The notifications scheduled since the last CancelAll, in scheduling order.
    std::vector<ScheduledNotification> Scheduled() const;
    void SetPermission(bool granted);

    void Initialize() override;
    bool IsInitialized() const override;
    bool HasPermission() const override;
    void RequestPermission(PermissionCallback done = {}) override;
    void CancelAll() override;
    int Schedule(const NotificationRequest& request) override;

private:
    CallLog log_;
    mutable std::mutex mutex_; // guards the state below
    bool initialized_ = false;
    bool permitted_ = true;
    int nextId_ = 0;
    std::vector<ScheduledNotification> scheduled_;
    Deliverer deliverer_; // last: its thread stops before the rest is destroyed
};

} // namespace platform
