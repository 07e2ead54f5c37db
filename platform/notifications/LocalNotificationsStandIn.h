#pragma once
// The notifications stand-in: records every call and keeps the scheduled
// notifications for tests to read; the permission and its request's answer
// come from a script.
#include "platform/CallLog.h"
#include "platform/Delivery.h"
#include "platform/notifications/LocalNotifications.h"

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
    const std::vector<ScheduledNotification>& Scheduled() const { return scheduled_; }
    void SetPermission(bool granted) { permitted_ = granted; }

    void Initialize() override;
    bool IsInitialized() const override { return initialized_; }
    bool HasPermission() const override { return permitted_; }
    void RequestPermission(std::function<void(bool granted)> done = {}) override;
    void CancelAll() override;
    int Schedule(const NotificationRequest& request) override;

private:
    CallLog log_;
    bool initialized_ = false;
    bool permitted_ = true;
    int nextId_ = 0;
    std::vector<ScheduledNotification> scheduled_;
    Deliverer deliverer_; // last: its thread stops before the rest is destroyed
};

} // namespace platform
