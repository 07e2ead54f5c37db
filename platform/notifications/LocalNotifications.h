#pragma once
// The platform's local notifications service: initialise, permission query and
// request, cancel all, and scheduling a notification after a delay.
#include <functional>
#include <string>

#include "platform/MainThread.h"

namespace platform {

/// A local date and time, independent of any engine type.
struct LocalDateTime {
    int year = 1970, month = 1, day = 1, hour = 0, minute = 0, second = 0;
    bool operator==(const LocalDateTime&) const = default;
};

struct NotificationRequest {
    std::string title;
    std::string message;
    /// Seconds from now until the notification fires.
    double delaySeconds = 0.0;
    /// The local time it fires at, when the caller knows it (for tests and logs).
    LocalDateTime fireTime;
    bool hasFireTime = false;
    std::string smallIcon;
    std::string largeIcon;
    std::string customData;
};

/// Runs on the main thread with whether the permission was granted.
using PermissionCallback = MainThreadCallback<bool>;

class LocalNotifications {
public:
    virtual ~LocalNotifications() = default;

    virtual void Initialize() = 0;
    virtual bool IsInitialized() const = 0;
    virtual bool HasPermission() const = 0;
    /// Asks the player; the answer (when given) runs on the main thread. Callers need not wait for it.
    virtual void RequestPermission(PermissionCallback done = {}) = 0;
    virtual void CancelAll() = 0;
    /// Schedules a notification; returns its id.
    virtual int Schedule(const NotificationRequest& request) = 0;
};

} // namespace platform
