/*
 * Schedules local notifications through the platform service, with texts, delays and quiet hours
 * taken from an economy asset. InitLocal has to run first: CanNotify is false until it has set
 * isInitialized, and scheduling and cancelling both do nothing while it is false. The retention
 * batch and the custom notification both end in ClampTimeAndSend, which applies the quiet hours
 * and builds the request. The field tables at the end pair configuration names with the members
 * they belong to.
 */
#include "economy/notifications/NotificationsManager.h"

#include "core/ScriptableAssets.h"
#include "core/save/Database.h"
#include "economy/config/EconomyAssetDocument.h"
#include "engine/util/Clock.h"
#include "engine/util/Random.h"
#include "platform/Platform.h"

namespace game {
namespace {

// Exists for its initialiser, which registers the loader during static initialisation; nothing
// here reads the value.
[[maybe_unused]] const bool registered = ScriptableAssets::Register(NotificationsManager::ASSET_ID, [] {
    DataFaults faults(DataFaults::Mode::Throw);
    return ScriptableAsset::Of(NotificationsManager::Load(faults));
});

platform::LocalDateTime ToLocalDateTime(const engine::DateTime& t) {
    return {t.Year(), t.Month(), t.Day(), t.Hour(), t.Minute(), t.Second()};
}

} // namespace

bool NotificationsManager::LocalNotification::TryGetRandom(std::string& title, std::string& message) const {
    // Both outputs are emptied, so a reused string cannot carry the text of an earlier call.
    if (ContentOptions.empty()) {
        title.clear();
        message.clear();
        return false;
    }
    const auto& option = engine::Random::Pick(ContentOptions);
    title = option.Title;
    message = option.Message;
    return true;
}

void NotificationsManager::InitLocal() {
    platform::Services::Notifications().Initialize();
    // Set before ResetLocal, whose CanNotify check would otherwise fail and leave earlier
    // notifications pending.
    isInitialized = true;
    ResetLocal();
}

bool NotificationsManager::CanNotify() const {
    return isInitialized && platform::Services::Notifications().HasPermission();
}

void NotificationsManager::RequestPermission() {
    if (!isInitialized || platform::Services::Notifications().HasPermission()) return;
    Database& db = Database::Instance();
    // The flag records that the question was put, not its answer, so a player who refused is not
    // asked again on this save.
    if (db.GetData(PERMISSION_ASKED_KEY, false)) return;
    platform::Services::Notifications().RequestPermission(); // the answer is not awaited
    db.SetData(PERMISSION_ASKED_KEY, true, true);
}

void NotificationsManager::ResetLocal() {
    if (CanNotify()) platform::Services::Notifications().CancelAll();
}

void NotificationsManager::OnPauseScheduleLocal() {
    if (!CanNotify()) return;
    for (const auto& entry : RetentionNotifications) {
        std::string title, message;
        // An entry without texts is skipped; the entries after it are still scheduled.
        if (!entry.TryGetRandom(title, message)) continue;
        // The tag holds the hours alone: a delay of 24 hours 30 minutes gives "retention_24", the
        // same as 24 hours sharp.
        ClampTimeAndSend(title, message, engine::TimeSpan(0, entry.DelayHours, entry.DelayMinutes, 0),
                         RETENTION_DATA_PREFIX + std::to_string(entry.DelayHours));
    }
}

void NotificationsManager::ScheduleCustomLocal(const std::string& title, const std::string& message,
                                               engine::TimeSpan delay, const std::string& customData) {
    if (CanNotify()) ClampTimeAndSend(title, message, delay, customData);
}

void NotificationsManager::ClampTimeAndSend(const std::string& title, const std::string& message,
                                            engine::TimeSpan delay, const std::string& customData) {
    // Read once, so that the hour test, the moved delay and the fire time all count from the same
    // moment.
    const engine::DateTime now = engine::Clock::Now();
    // Only the hours part of the delay counts: whole days and minutes do not.
    const int hour = ((now.Hour() + delay.Hours()) % 24 + 24) % 24;
    // With the defaults 23 and 8, 20:00 plus 5 hours gives 25 % 24 = 1, which is below 8, so the
    // delay becomes 12 hours and ends at 08:00 tomorrow. An hour equal to QuietHourEnd is already
    // allowed, one equal to QuietHourStart is not.
    if (hour < QuietHourEnd || hour >= QuietHourStart)
        delay = now.Date().AddDays(1).Add(engine::TimeSpan(0, QuietHourEnd, 0, 0)) - now;

    platform::NotificationRequest request;
    request.title = title;
    request.message = message;
    // Taken after the quiet-hour move, like fireTime, so both describe the same moment.
    request.delaySeconds = delay.TotalSeconds();
    request.fireTime = ToLocalDateTime(now + delay);
    request.hasFireTime = true;
    request.smallIcon = SMALL_ICON;
    request.largeIcon = LARGE_ICON;
    request.customData = customData;
    platform::Services::Notifications().Schedule(request);
}

} // namespace game

namespace game {

using Option = NotificationsManager::NotificationContentOption;
using Entry = NotificationsManager::LocalNotification;

const FieldTable<Option>& ConfigFields<Option>::Table() {
    static const FieldTable<Option> table = {Field("Title", &Option::Title),
                                             Field("Message", &Option::Message)};
    return table;
}

const FieldTable<Entry>& ConfigFields<Entry>::Table() {
    static const FieldTable<Entry> table = {Field("DelayHours", &Entry::DelayHours),
                                            Field("DelayMinutes", &Entry::DelayMinutes),
                                            Field("ContentOptions", &Entry::ContentOptions)};
    return table;
}

const FieldTable<NotificationsManager>& ConfigFields<NotificationsManager>::Table() {
    using N = NotificationsManager;
    // The members id and isInitialized have no entry, so this table does not expose them to the
    // configuration.
    static const FieldTable<N> table = {Field("RetentionNotifications", &N::RetentionNotifications),
                                        Field("QuietHourStart", &N::QuietHourStart),
                                        Field("QuietHourEnd", &N::QuietHourEnd)};
    return table;
}

std::shared_ptr<NotificationsManager> NotificationsManager::Load(DataFaults& faults) {
    return LoadEconomyAsset<NotificationsManager>(ASSET_ID, faults);
}

} // namespace game
