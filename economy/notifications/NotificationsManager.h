#pragma once
// The retention notifications that bring the player back: each time the game
// goes to the background one notification per configured delay, with a text
// chosen at random, moved out of the night's quiet hours; each start and
// return cancels them all. Also asks once per save for the permission to
// notify. A configuration asset (id "NotificationsManager", document
// config/NotificationsManager), read through StaticScriptable<NotificationsManager>.
#include <memory>
#include <string>
#include <vector>

#include "core/config/ConfigFields.h"
#include "core/data/DataError.h"
#include "engine/util/DateTime.h"

namespace game {

class NotificationsManager {
public:
    static constexpr const char* ASSET_ID = "NotificationsManager";

    /// One text a notification may carry.
    struct NotificationContentOption {
        std::string Title;
        std::string Message;
    };

    /// One retention notification: its delay after the pause and its texts.
    struct LocalNotification {
        int DelayHours = 0;
        int DelayMinutes = 0;
        std::vector<NotificationContentOption> ContentOptions;

        /// A uniformly random option; false with empty texts when there is none.
        bool TryGetRandom(std::string& title, std::string& message) const;
    };

    /// Save key: the permission has been asked for once.
    static constexpr const char* PERMISSION_ASKED_KEY = "notif_req_permission";
    static constexpr const char* SMALL_ICON = "icon_small";
    static constexpr const char* LARGE_ICON = "icon_large";
    /// Custom data of a retention notification: this followed by DelayHours.
    static constexpr const char* RETENTION_DATA_PREFIX = "retention_";

    std::string id;
    /// The retention notifications, from the configuration.
    std::vector<LocalNotification> RetentionNotifications;
    /// First hour of the quiet period (0 to 23).
    int QuietHourStart = 23;
    /// Hour at which the quiet period ends.
    int QuietHourEnd = 8;
    /// The service has been initialised in this run.
    bool isInitialized = false;

    /// Initialises the service, then cancels what is pending (ResetLocal).
    void InitLocal();
    /// Asks for the permission, at most once per save and only while it is not granted.
    void RequestPermission();
    /// When initialised and permitted, cancels every scheduled notification.
    void ResetLocal();
    /// When initialised and permitted, schedules every retention notification
    /// that has a text.
    void OnPauseScheduleLocal();
    /// When initialised and permitted, sends one notification after `delay`
    /// (moved out of the quiet hours).
    void ScheduleCustomLocal(const std::string& title, const std::string& message, engine::TimeSpan delay,
                             const std::string& customData);

    /// The asset of the packaged document, or one without entries when there is none.
    static std::shared_ptr<NotificationsManager> Load(DataFaults& faults);

private:
    bool CanNotify() const;
    /// Moves a delay that would end in the quiet hours to QuietHourEnd o'clock
    /// of the day after today, then sends.
    void ClampTimeAndSend(const std::string& title, const std::string& message, engine::TimeSpan delay,
                          const std::string& customData);
};

STONECLAW_CONFIG_FIELDS(NotificationsManager::NotificationContentOption);
STONECLAW_CONFIG_FIELDS(NotificationsManager::LocalNotification);
STONECLAW_CONFIG_FIELDS(NotificationsManager);

} // namespace game
