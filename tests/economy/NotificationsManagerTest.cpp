// Retention notifications: scheduled at a pause out of the quiet hours,
// cancelled at every start, and the permission asked for once per save.
#include <algorithm>
#include <map>

#include "economy/notifications/NotificationsManager.h"
#include "engine/util/Clock.h"
#include "engine/util/Random.h"
#include "platform/Platform.h"
#include "platform/notifications/LocalNotificationsStandIn.h"
#include "tests/core/SaveStoreFixture.h"

namespace game::testing {
namespace {

using engine::DateTime;
using engine::DateTimeKind;
using Entry = NotificationsManager::LocalNotification;

class Notifications : public SaveStoreTest {
protected:
    void SetUp() override {
        SaveStoreTest::SetUp();
        standIns_ = platform::Services::InstallStandIns(platform::Settings());
        engine::Clock::UseSimulated(DateTime(2026, 3, 10, 12, 0, 0, DateTimeKind::Utc), 0);
    }
    void TearDown() override {
        engine::Clock::Reset();
        platform::Services::Reset();
        SaveStoreTest::TearDown();
    }

    // The default gives one text; passing {} makes an entry without texts.
    static Entry EntryOf(int hours, int minutes,
                         std::vector<NotificationsManager::NotificationContentOption> texts = {
                             {"Your tribe misses you", "Come back!"}}) {
        return Entry{hours, minutes, std::move(texts)};
    }

    static void LocalTime(int day, int hour, int minute) {
        // The time is given as UTC and the tests expect the same figures back as local time, so
        // the two coincide here and no offset enters the sums.
        engine::Clock::Set(DateTime(2026, 3, day, hour, minute, 0, DateTimeKind::Utc));
    }

    platform::LocalNotificationsStandIn& Service() { return *standIns_.notifications; }

    std::vector<std::string> CallNames() {
        std::vector<std::string> names;
        for (const auto& call : Service().Calls())
            names.push_back(call.name);
        return names;
    }

    long Count(const std::string& name) {
        const auto names = CallNames();
        return std::count(names.begin(), names.end(), name);
    }

    platform::StandIns standIns_;
};

TEST_F(Notifications, APauseSchedulesEachEntryOutOfTheQuietHours) {
    struct Case {
        const char* name;
        int hour, minute; // local time of the pause, 10 March
        int delayH, delayM;
        int day, fireH, fireM; // local time it fires, March
    };
    // The quiet check adds the hours part of the delay to the hour of the pause, modulo 24, and
    // ignores minutes and days. Hours from 23 on and hours below 8 are quiet and move the
    // notification to 08:00 on the day after the pause. So 22:50 + 20 min stays hour 22 and fires
    // at 23:10, while 23:00 + 49 h is hour 23 + 1 = 0 and fires on the 11th, not two days later.
    const Case cases[] = {
        {"22:30 + 1 h is 23, quiet: next day 08:00", 22, 30, 1, 0, 11, 8, 0},
        {"01:00 + 2 h is 3, quiet: 08:00 of the day after, 31 h later", 1, 0, 2, 0, 11, 8, 0},
        {"22:50 + 20 min is still hour 22: 23:10", 22, 50, 0, 20, 10, 23, 10},
        {"10:00 + 24 h: the hours part is 0, hour 10", 10, 0, 24, 0, 11, 10, 0},
        {"07:00 + 1 h is 8, the end of the quiet hours", 7, 0, 1, 0, 10, 8, 0},
        {"07:59 + 0 h is hour 7, quiet: next day", 7, 59, 0, 0, 11, 8, 0},
        {"23:00 + 49 h: the days do not count, hour 0 is quiet", 23, 0, 49, 0, 11, 8, 0},
        {"12:00 + 30 h is 18: 30 h later", 12, 0, 30, 0, 11, 18, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LocalTime(10, c.hour, c.minute);
        NotificationsManager manager;
        manager.RetentionNotifications = {EntryOf(c.delayH, c.delayM)};
        manager.InitLocal();
        manager.OnPauseScheduleLocal();
        ASSERT_EQ(Service().Scheduled().size(), 1u);
        const auto request = Service().Scheduled()[0].request;
        EXPECT_EQ(request.fireTime, (platform::LocalDateTime{2026, 3, c.day, c.fireH, c.fireM, 0}));
        const DateTime fire(2026, 3, c.day, c.fireH, c.fireM, 0);
        // The delay follows the time after the shift, not the configured one: a pause at 22:30
        // moved to 08:00 waits 9.5 h, or 34200 s, instead of 1 h.
        EXPECT_DOUBLE_EQ(request.delaySeconds,
                         (fire - DateTime(2026, 3, 10, c.hour, c.minute, 0)).TotalSeconds());
        // Only the hours enter the tag, so an entry of 0 h 20 min is "retention_0".
        EXPECT_EQ(request.customData, "retention_" + std::to_string(c.delayH));
        EXPECT_EQ(request.smallIcon, "icon_small");
        EXPECT_EQ(request.largeIcon, "icon_large");
        EXPECT_EQ(request.title, "Your tribe misses you");
        EXPECT_EQ(request.message, "Come back!");
    }
}

TEST_F(Notifications, EntriesAreScheduledInOrderAndThoseWithoutTextsSkipped) {
    NotificationsManager manager;
    // The entry in the middle has no texts. It is left out without ending the loop, so the one
    // after it is still scheduled.
    manager.RetentionNotifications = {EntryOf(24, 0), EntryOf(48, 0, {}), EntryOf(72, 30)};
    manager.InitLocal();
    manager.OnPauseScheduleLocal();
    ASSERT_EQ(Service().Scheduled().size(), 2u);
    EXPECT_EQ(Service().Scheduled()[0].request.customData, "retention_24");
    EXPECT_EQ(Service().Scheduled()[1].request.customData, "retention_72");
    // A return cancels them all; the next pause schedules the set again.
    manager.ResetLocal();
    EXPECT_TRUE(Service().Scheduled().empty());
    // ResetLocal cancels the requests but leaves the manager initialised, so a pause works again
    // without another InitLocal.
    manager.OnPauseScheduleLocal();
    EXPECT_EQ(Service().Scheduled().size(), 2u);
}

TEST_F(Notifications, WithoutPermissionOrInitialisationNothingIsScheduledOrCancelled) {
    NotificationsManager manager;
    manager.RetentionNotifications = {EntryOf(24, 0)};
    manager.OnPauseScheduleLocal();
    manager.ScheduleCustomLocal("t", "m", engine::TimeSpan(0, 1, 0, 0), "custom");
    // Before InitLocal the manager does not reach the service at all, for retention and custom
    // notifications alike.
    EXPECT_TRUE(CallNames().empty());

    Service().SetPermission(false);
    manager.InitLocal();
    manager.OnPauseScheduleLocal();
    manager.ResetLocal();
    // Without permission even the cancelling is left out: InitLocal, the pause and the reset add
    // no call beyond Initialize.
    EXPECT_EQ(CallNames(), std::vector<std::string>{"Initialize"});
}

TEST_F(Notifications, InitialisingCancelsWhatIsPendingAndCustomNotificationsAreClampedToo) {
    NotificationsManager manager;
    manager.InitLocal();
    EXPECT_TRUE(manager.isInitialized);
    EXPECT_EQ(CallNames(), (std::vector<std::string>{"Initialize", "CancelAll"}));
    LocalTime(10, 23, 30);
    // The span is 10 minutes, which gives 23:40. The hour is quiet, so this notification moves to
    // 08:00 on the 11th by the same rule as the retention ones.
    manager.ScheduleCustomLocal("t", "m", engine::TimeSpan(0, 0, 10, 0), "custom");
    ASSERT_EQ(Service().Scheduled().size(), 1u);
    EXPECT_EQ(Service().Scheduled()[0].request.fireTime, (platform::LocalDateTime{2026, 3, 11, 8, 0, 0}));
    EXPECT_EQ(Service().Scheduled()[0].request.customData, "custom");
}

TEST_F(Notifications, TheTextIsChosenUniformlyAmongTheOptions) {
    const Entry entry = EntryOf(1, 0, {{"a", "1"}, {"b", "2"}, {"c", "3"}});
    // A fixed seed makes the draws repeatable. Each of the three options is expected about 100
    // times in 300, and the limit of 60 leaves room for chance.
    engine::Random::InitState(7);
    std::map<std::string, int> seen;
    std::string title, message;
    for (int i = 0; i < 300; ++i) {
        ASSERT_TRUE(entry.TryGetRandom(title, message));
        // Title and message must come from the same option, so the title decides which message is
        // right.
        EXPECT_EQ(message, title == "a" ? "1" : title == "b" ? "2" : "3");
        ++seen[title];
    }
    ASSERT_EQ(seen.size(), 3u);
    for (const auto& [t, n] : seen)
        EXPECT_GT(n, 60) << t;

    // Filled beforehand to show that a failed draw clears both outputs and does not leave the old
    // text in them.
    title = message = "stale";
    EXPECT_FALSE(EntryOf(1, 0, {}).TryGetRandom(title, message));
    EXPECT_EQ(title, "");
    EXPECT_EQ(message, "");
}

TEST_F(Notifications, ThePermissionIsAskedOncePerSaveWhileNotGranted) {
    Service().SetPermission(false);
    Service().script.grantOnRequest = false; // the player refuses
    NotificationsManager manager;
    manager.RequestPermission(); // not initialised yet
    EXPECT_TRUE(CallNames().empty());
    manager.InitLocal();
    manager.RequestPermission();
    manager.RequestPermission();
    // Of the two requests after InitLocal, the first asks and saves the key; the second finds the
    // key and stays silent, although permission is still refused.
    EXPECT_EQ(Count("RequestPermission"), 1);
    EXPECT_TRUE(Db().IsSaved(NotificationsManager::PERMISSION_ASKED_KEY));

    // Not asked again in the next run either ...
    Db().ForceWriteSave();
    // The manager object is kept across the restart and only the save is reopened, so the key read
    // back from it is what prevents another question.
    Restart();
    manager.RequestPermission();
    EXPECT_EQ(Count("RequestPermission"), 1);

    // ... until the player's data is deleted.
    Db().ForceResetSave();
    Restart();
    manager.RequestPermission();
    // Deleting the save brings the question back for the same manager, which shows that it keeps
    // no memory of its own of having asked.
    EXPECT_EQ(Count("RequestPermission"), 2);
}

TEST_F(Notifications, AGrantedPermissionIsNotAskedFor) {
    NotificationsManager manager;
    manager.InitLocal();
    manager.RequestPermission();
    EXPECT_EQ(Count("RequestPermission"), 0);
    // The key is written when the question is really put, so a permission that was already granted
    // does not use it up.
    EXPECT_FALSE(Db().HasKey(NotificationsManager::PERMISSION_ASKED_KEY));
}

} // namespace
} // namespace game::testing
