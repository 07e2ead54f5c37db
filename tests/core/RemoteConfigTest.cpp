// Remote values with their fallbacks, and the bounded wait for the first fetch.
#include "core/remote/RemoteConfig.h"

#include <cfloat>
#include <cmath>
#include "core/net/InternetConnectivityCheck.h"
#include "engine/loop/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/util/Debug.h"
#include "platform/Platform.h"
#include "platform/analytics/AnalyticsSdkStandIn.h"
#include "tests/core/SaveStoreFixture.h"

namespace game::testing {
namespace {

class RemoteConfigTest : public SaveStoreTest {
protected:
    void SetUp() override {
        SaveStoreTest::SetUp();
        engine::Engine::Reset();
        standIns_ = platform::Services::InstallStandIns(platform::Settings());
        RemoteConfig::ResetForTests();
    }
    void TearDown() override {
        engine::Engine::Reset();
        platform::Services::Reset();
        SaveStoreTest::TearDown();
    }

    platform::AnalyticsScript& Sdk() { return standIns_.analytics->script; }

    /// A connectivity check in the scene that reports `online`.
    static void Connectivity(bool online) {
        auto* check = engine::GameObject::Create("net")->AddComponent<InternetConnectivityCheck>();
        check->internetAvailable = online;
    }

    /// Runs the fetch wait; returns the seconds of game time it took.
    static double RunFetch() {
        // Returns exactly 0 if the routine finishes inside Start, because no frame is stepped
        // then; the tests for an immediate end compare with that. The 60 second cap stops a wait
        // that never ends from hanging the test.
        auto handle = engine::RoutineScheduler::Instance().Start(RemoteConfig::Instance().Fetch(), nullptr);
        double seconds = 0;
        while (engine::RoutineScheduler::Instance().IsRunning(handle) && seconds < 60) {
            engine::Engine::Step();
            seconds += engine::Engine::frameDelta();
        }
        return seconds;
    }

    /// Each wait may end up to a frame late, and the last frame is counted whole.
    static void ExpectWaited(double seconds, double expected, int waits) {
        EXPECT_GE(seconds, expected - 1e-9);
        // For 10 waits the ceiling is 11 frames above the expected time. The 1e-9 absorbs rounding
        // from summing frame times.
        EXPECT_LE(seconds, expected + (waits + 1) * engine::Engine::frameDelta() + 1e-9);
    }

    platform::StandIns standIns_;
};

TEST_F(RemoteConfigTest, OfflineTheWaitEndsAtOnceAndValuesAreTheFallbacks) {
    Connectivity(false);
    Sdk().remoteValues["sheet_path"] = "Game_Data_B";
    EXPECT_EQ(RunFetch(), 0);
    // Being offline ends the wait before the service is asked, and no mark is stored, so a later
    // start with a connection can still wait.
    EXPECT_EQ(standIns_.analytics->RemoteChecks(), 0);
    EXPECT_FALSE(Db().HasKey(RemoteConfig::FETCHED_ONCE_KEY));
    EXPECT_EQ(RemoteConfig::Instance().GetString("sheet_path", "Game_Data"), "Game_Data");
}

TEST_F(RemoteConfigTest, WithoutAConnectivityCheckInTheSceneTheWaitEndsAtOnce) {
    EXPECT_EQ(RunFetch(), 0);
}

TEST_F(RemoteConfigTest, ValuesReadyAtOnceEndTheWaitWithoutMarkingIt) {
    Connectivity(true);
    Sdk().remoteReadyAfterChecks = 0;
    EXPECT_EQ(RunFetch(), 0);
    EXPECT_FALSE(Db().GetData(RemoteConfig::FETCHED_ONCE_KEY, false));
}

TEST_F(RemoteConfigTest, ValuesThatNeverArriveEndTheWaitAfterFiveSecondsOncePerDevice) {
    Connectivity(true);
    // -1 means the values are never ready, whereas 0 makes them ready at the first check.
    Sdk().remoteReadyAfterChecks = -1;
    ExpectWaited(RunFetch(), RemoteConfig::MaxWaitTime, 10);
    EXPECT_EQ(standIns_.analytics->RemoteChecks(), 10);
    EXPECT_TRUE(Db().GetData(RemoteConfig::FETCHED_ONCE_KEY, false));
    // The mark has to be saved as well as set, or the next launch would wait again.
    EXPECT_TRUE(Db().IsSaved(RemoteConfig::FETCHED_ONCE_KEY));
    EXPECT_EQ(RunFetch(), 0); // the next start does not wait again
}

TEST_F(RemoteConfigTest, ValuesArrivingLateEndTheWaitAtTheNextCheck) {
    Connectivity(true);
    Sdk().remoteReadyAfterChecks = 3;
    // The first check comes before any waiting. Three checks fail, each followed by one interval,
    // and the fourth succeeds after 3 intervals.
    ExpectWaited(RunFetch(), 3 * RemoteConfig::CheckInterval, 3);
}

TEST_F(RemoteConfigTest, TypedGettersParseTheTextOrFallBack) {
    Sdk().remoteReadyAfterChecks = 0;
    Sdk().remoteValues = {{"i", " -42 "},    {"i_bad", "4.5"}, {"f", "1,250.5"}, {"f_exp", "-2.5e-1"},
                          {"f_bad", "fast"}, {"b", "TRUE"},    {"b_bad", "yes"}};
    // This one check makes the scripted values readable. In the offline test no check was made,
    // and the getter gave the fallback although a value was scripted.
    standIns_.analytics->IsRemoteConfigsReady();
    RemoteConfig& rc = RemoteConfig::Instance();
    // Surrounding spaces are accepted, but a fraction such as 4.5 is not cut down to 4: the whole
    // text has to be an integer.
    EXPECT_EQ(rc.GetInt("i", 7), -42);
    EXPECT_EQ(rc.GetInt("i_bad", 7), 7);
    EXPECT_EQ(rc.GetInt("absent", 7), 7);
    // The comma is taken as a thousands separator, not as a decimal point.
    EXPECT_EQ(rc.GetFloat("f", 1.0f), 1250.5f);
    EXPECT_EQ(rc.GetFloat("f_exp", 1.0f), -0.25f);
    EXPECT_EQ(rc.GetFloat("f_bad", 1.5f), 1.5f);
    EXPECT_EQ(rc.GetFloat("absent", 0.1f), 0.1f); // the fallback's text reads back exactly
    // The fallback is false, so true can only come from the remote text, whose case does not
    // matter.
    EXPECT_TRUE(rc.GetBool("b", false));
    EXPECT_FALSE(rc.GetBool("b_bad", false));
    EXPECT_TRUE(rc.GetBool("absent", true));
}

TEST_F(RemoteConfigTest, TheLargestFloatAsAFallbackOrARemoteTextStaysFinite) {
    Sdk().remoteReadyAfterChecks = 0;
    // The text of FLT_MAX is a little above it as a double; only what rounds past it is infinite.
    Sdk().remoteValues = {{"max", "3.4028235e38"},   {"min", "-3.4028235E+38"}, {"past", "3.4028236e38"},
                          {"tie", "3.4028235677973366e38"}, {"below_tie", "3.4028235677973362e38"}};
    standIns_.analytics->IsRemoteConfigsReady();
    RemoteConfig& rc = RemoteConfig::Instance();
    EXPECT_EQ(rc.GetFloat("absent", FLT_MAX), FLT_MAX);
    EXPECT_EQ(rc.GetFloat("absent", -FLT_MAX), -FLT_MAX);
    EXPECT_EQ(rc.GetFloat("max", 0.0f), FLT_MAX);
    EXPECT_EQ(rc.GetFloat("min", 0.0f), -FLT_MAX);
    // Text that parses but is too large gives infinity and not the fallback, unlike text that is
    // no number.
    EXPECT_EQ(rc.GetFloat("past", 0.0f), INFINITY);
    // This value lies exactly halfway between FLT_MAX and 2^128. Ties round to even, which here
    // means up to infinity, while the text just below it rounds down to FLT_MAX.
    EXPECT_EQ(rc.GetFloat("tie", 0.0f), INFINITY);
    EXPECT_EQ(rc.GetFloat("below_tie", 0.0f), FLT_MAX);
}

TEST_F(RemoteConfigTest, TheSheetFolderMustBeAPlainFolderName) {
    Sdk().remoteReadyAfterChecks = 0;
    // One check before the loop is enough, since GetSheetPath picks up the value each case sets
    // afterwards.
    standIns_.analytics->IsRemoteConfigsReady();
    const std::pair<const char*, const char*> cases[] = {
        {"Game_Data_B", "Game_Data_B"}, {"v-2", "v-2"},    {"../secrets", "Game_Data"},
        {"a/b", "Game_Data"},           {"", "Game_Data"}, {"C:\\x", "Game_Data"},
    };
    for (auto [remote, expected] : cases) {
        SCOPED_TRACE(remote);
        Sdk().remoteValues["sheet_path"] = remote;
        // Created anew for each case so that its count starts at zero.
        engine::LogCapture log;
        EXPECT_EQ(RemoteConfig::Instance().GetSheetPath(), expected);
        // A rejected name logs one error and an accepted one none. The std::string makes this
        // compare characters; two plain pointers would compare addresses.
        EXPECT_EQ(log.Count(engine::LogLevel::Error), std::string(remote) == expected ? 0u : 1u);
    }
}

} // namespace
} // namespace game::testing
