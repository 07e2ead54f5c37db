/*
 * Drives the small recording replacements for platform services one at a time: the call log,
 * notifications, haptics, device facts and links. Each test calls an object as the game would and
 * then reads back what the object stored, with no real device behind it. An answer meant for a
 * callback waits in the main thread queue, so a test has to drain that queue before the answer can
 * be seen.
 */
#include "platform/CallLog.h"
#include "platform/Settings.h"
#include "platform/device/DeviceInfoStandIn.h"
#include "platform/haptics/HapticsStandIn.h"
#include "platform/links/LinkOpenerStandIn.h"
#include "platform/notifications/LocalNotificationsStandIn.h"

#include "engine/loop/MainThreadQueue.h"

#include "tests/support/MainQueuePump.h"

#include <gtest/gtest.h>

namespace {

using namespace platform;

class SmallStandIns : public support::MainQueueTest {
protected:
};

// Counts by name are kept as calls are recorded: they must match a count of the calls
// themselves after every record and after a clear.
TEST_F(SmallStandIns, ACallLogCountsEachNameAcrossRecordsAndClears) {
    CallLog log;
    // The reference count: it walks the recorded calls afresh on each use. The log is captured by
    // reference, so the same lambda stays right as calls are added.
    auto counted = [&log](std::string_view name) {
        size_t n = 0;
        for (const CallRecord& call : log.Calls()) n += call.name == name ? 1 : 0;
        return n;
    };
    // "Show" is also the start of "ShowInterstitial": after all five records its count must be 1,
    // where a match on prefixes would give 4. "Never" is asked for but not recorded, so it must
    // stay at 0.
    const char* names[] = {"ShowInterstitial", "LoadBanner", "ShowInterstitial", "Show", "ShowInterstitial"};
    for (const char* name : names) {
        log.Record(name, {"a"});
        for (std::string_view asked : {"ShowInterstitial", "LoadBanner", "Show", "Never"})
            EXPECT_EQ(log.Count(asked), counted(asked)) << asked;
    }
    EXPECT_EQ(log.Count("ShowInterstitial"), 3u);
    log.Clear();
    EXPECT_EQ(log.Count("ShowInterstitial"), 0u);
    log.Record("ShowInterstitial");
    EXPECT_EQ(log.Count("ShowInterstitial"), 1u);
    EXPECT_EQ(log.Count("LoadBanner"), 0u);
}

TEST_F(SmallStandIns, NotificationsAreScheduledAndCancelled) {
    LocalNotificationsStandIn service;
    service.Initialize();
    NotificationRequest request{"Come back", "Your dinos miss you", 3600, {2030, 5, 6, 8, 0, 0}, true,
                                "icon_small", "icon_large", "retention_1"};
    EXPECT_EQ(service.Schedule(request), 1);
    request.hasFireTime = false;
    request.customData = "retention_24";
    EXPECT_EQ(service.Schedule(request), 2);
    ASSERT_EQ(service.Scheduled().size(), 2u);
    EXPECT_EQ(service.Scheduled()[0].request.fireTime, (LocalDateTime{2030, 5, 6, 8, 0, 0}));
    EXPECT_EQ(service.Scheduled()[1].request.customData, "retention_24");
    // Index 1 is the first Schedule, because Initialize was logged before it. The text carries the
    // fire time but not the hasFireTime flag.
    EXPECT_EQ(service.Calls()[1].Text(),
              "Schedule(Come back, Your dinos miss you, 3600, 2030-05-06T08:00:00, icon_small, icon_large, retention_1)");
    service.CancelAll();
    EXPECT_TRUE(service.Scheduled().empty());
    EXPECT_TRUE(service.IsInitialized());
}

TEST_F(SmallStandIns, PermissionRequestAnswersFromTheScript) {
    for (bool grant : {true, false}) {
        LocalNotificationsStandIn service;
        service.SetPermission(false);
        service.script.grantOnRequest = grant;
        std::optional<bool> answer;
        service.RequestPermission([&](bool granted) { answer = granted; });
        // The permission itself changes inside the request, while the callback's answer is still
        // empty until the queue is drained.
        EXPECT_EQ(service.HasPermission(), grant);
        EXPECT_FALSE(answer);
        engine::MainThreadQueue::Instance().Drain();
        EXPECT_EQ(answer, grant);
    }
}

TEST_F(SmallStandIns, HapticsPlayOnlyWhileSwitchedOn) {
    HapticsStandIn haptics;
    haptics.Light();
    haptics.SetEnabled(false);
    haptics.Heavy();
    haptics.SetEnabled(true);
    haptics.Medium();
    EXPECT_EQ(haptics.Played(), (std::vector<HapticStrength>{HapticStrength::Light, HapticStrength::Medium}));
    // A tap is logged even when switched off, so the log holds 3 taps while only 2 were played.
    EXPECT_EQ(haptics.Log().Count("Tap"), 3u);
}

TEST_F(SmallStandIns, DeviceFactsComeFromSettings) {
    Settings settings;
    std::string error;
    ASSERT_TRUE(settings.Set("device.region", "LU", error));
    ASSERT_TRUE(settings.Set("device.unique_id", "abc-123", error));
    DeviceInfoStandIn device;
    device.Configure(settings);
    EXPECT_EQ(device.RegionCode(), "LU");
    EXPECT_EQ(device.UniqueIdentifier(), "abc-123");
    // No setting was given for the model or the operating system, so these two are the defaults.
    EXPECT_EQ(device.Model(), "Headless");
    EXPECT_EQ(device.OperatingSystem(), "Headless Linux");
    EXPECT_FALSE(device.KeepScreenAwake());
    device.SetKeepScreenAwake(true);
    EXPECT_TRUE(device.KeepScreenAwake());
}

TEST_F(SmallStandIns, LinksAreRecordedNotOpened) {
    LinkOpenerStandIn links;
    links.OpenURL("https://store.example/app");
    EXPECT_EQ(links.Opened(), (std::vector<std::string>{"https://store.example/app"}));
}

} // namespace
