#include <gtest/gtest.h>

#include <filesystem>

#include "BootTestScenes.h"
#include "core/session/GamePlaytimeController.h"
#include "core/session/PlayerData.h"
#include "economy/iap/IAPManager.h"
#include "engine/util/Clock.h"
#include "platform/ads/AdMediationStandIn.h"
#include "platform/notifications/LocalNotificationsStandIn.h"

namespace game {
namespace {

class MainTest : public testing::BootTest {
protected:
    void SetUp() override {
        BootTest::SetUp();
        PlayerData::ResetForTests();
        IAPManager::ResetForTests();
        // Returning players get an interstitial, and adverts run in the device's tier.
        campConfig = std::make_shared<GameConfig>();
        // AReturnAfterAMinuteOrMoreCountsAsANewSession depends on these settings: without them no
        // interstitial would follow a long pause, and the rows expecting 1 would fail.
        campConfig->ShowInterstitialOnReturningSession = true;
        campConfig->ShowInterT1 = true;
        campTiers = std::make_shared<CountryTiers>();
        campTiers->Tier1Countries = {CountryCode::US};
        campTiers->Initialise();
    }
    void TearDown() override {
        PlayerData::ResetForTests();
        IAPManager::ResetForTests();
        BootTest::TearDown();
    }

    /// The camp, started, with its relays booted and its connectivity answered.
    void OpenCamp() {
        ASSERT_TRUE(engine::SceneManager::LoadSceneImmediate("Game_Scene"));
        engine::Engine::StepFrames(3);
    }

    /// A pause of `seconds` on the wall clock.
    static void Pause(double seconds) {
        engine::Engine::SendApplicationPause(true);
        engine::Clock::Advance(seconds);
        engine::Engine::SendApplicationPause(false);
    }

    size_t Interstitials() const { return standIns_.ads->Log().Count("ShowInterstitial"); }
    size_t Cancels() const { return standIns_.notifications->Log().Count("CancelAll"); }
};

TEST_F(MainTest, TheCampSavesAsItStartsAndUncoversTheScreen) {
    OpenCamp();
    EXPECT_TRUE(std::filesystem::exists(Database::SaveFilePath()));
    EXPECT_TRUE(Database::Instance().IsSaved(PlayerData::AD_FREE_TIME));
    LoadingScreen* cover = LoadingScreen::Instance();
    ASSERT_NE(cover, nullptr);
    // A few frames after the start the cover is already fading out: a fade is running and its
    // direction is not in.
    EXPECT_TRUE(cover->execute);
    EXPECT_FALSE(cover->fadeIn);
    engine::Engine::StepSeconds(1.0);
    EXPECT_FALSE(cover->Container->activeSelf());
    EXPECT_EQ(standIns_.ads->Log().Count("InitializeSdk"), 1u);
}

TEST_F(MainTest, EachFrameCountsAdFreeTimeAndPlaytime) {
    OpenCamp();
    // OpenCamp has already stepped some frames, so the test compares differences and not totals.
    float before = PlayerData::adFreeGameplayTime();
    double playBefore = GamePlaytimeController::Instance().PlayTime;
    engine::Engine::StepSeconds(10);
    EXPECT_NEAR(PlayerData::adFreeGameplayTime() - before, 10, 0.05);
    EXPECT_NEAR(PlayerData::adFreeSessionTime(), PlayerData::adFreeGameplayTime(), 0.1);
    EXPECT_NEAR(GamePlaytimeController::Instance().PlayTime - playBefore, 10, 0.05);
    engine::Engine::SendApplicationFocus(false);
    engine::Engine::StepSeconds(5);
    // Five more seconds pass without focus and the difference must still be 10, not 15.
    EXPECT_NEAR(GamePlaytimeController::Instance().PlayTime - playBefore, 10, 0.05) << "no playtime without focus";
}

TEST_F(MainTest, AReturnAfterAMinuteOrMoreCountsAsANewSession) {
    struct Case {
        const char* name;
        double seconds;
        bool online;
        bool noAds;
        bool ready;
        bool intervalReset;
        size_t interstitials;
    };
    // The limit is inclusive: 59 seconds changes nothing, 60 starts a new session. The interval is
    // reset on every new session, but the interstitial also needs a connection, no purchased
    // removal of ads and a loaded advert.
    const Case cases[] = {
        {"59 s", 59, true, false, true, false, 0},
        {"60 s", 60, true, false, true, true, 1},
        {"60 s offline", 60, false, false, true, true, 0},
        {"60 s with ads removed", 60, true, true, true, true, 0},
        {"60 s with nothing loaded", 60, true, false, false, true, 0},
    };
    for (const Case& c : cases) {
        // The fixture's SetUp runs once for the whole test, so each row clears the state of the
        // row before it by hand.
        engine::Engine::Reset();
        Forget();
        PlayerData::ResetForTests();
        IAPManager::ResetForTests();
        standIns_.ads->Log().Clear();
        standIns_.connectivity->online = c.online;
        standIns_.ads->script.loadsSucceed = c.ready;
        // The purchase is in place before the scene opens, as it would be for a player who bought
        // it earlier.
        if (c.noAds) IAPManager::purchasedNonConsumables().insert("basic_no_ads");
        OpenCamp();
        engine::Engine::StepSeconds(c.ready ? 1.5 : 0.1);  // the cover's fade ends
        // Any value other than 0 will do here; it makes a reset to 0 visible.
        PlayerData::adFreeGameplayInterval() = 100;
        size_t cancelsBefore = Cancels();
        Pause(0);  // a first pause and resume set the clock's reference
        Pause(c.seconds);
        EXPECT_EQ(PlayerData::adFreeGameplayInterval() == 0, c.intervalReset) << c.name;
        if (!c.online) {
            EXPECT_FLOAT_EQ(InternetConnectivityCheck::Instance()->currentTimer, 0) << "checks again next frame";
        }
        engine::Engine::StepSeconds(1.0);  // a non-instant advert waits for the cover
        EXPECT_EQ(Interstitials(), c.interstitials) << c.name;
        // The two resumes are those of Pause(0) and Pause(c.seconds), so the count is 2 even in
        // the row below the limit.
        EXPECT_EQ(Cancels() - cancelsBefore, 2u) << c.name << ": each resume cancels the notifications";
    }
}

TEST_F(MainTest, PauseSchedulesNotificationsAndPauseAndQuitSave) {
    OpenCamp();
    auto path = Database::SaveFilePath();
    // Opening the camp has already written the file. Removing it before each event proves that
    // this event wrote it again.
    std::filesystem::remove(path);
    engine::Engine::SendApplicationPause(true);
    EXPECT_TRUE(std::filesystem::exists(path));
    EXPECT_EQ(standIns_.notifications->Log().Count("Schedule"), standIns_.notifications->Scheduled().size());
    std::filesystem::remove(path);
    engine::Engine::SendApplicationQuit();
    EXPECT_TRUE(std::filesystem::exists(path));
}

TEST_F(MainTest, TheCampRootUnregistersWhenItGoes) {
    OpenCamp();
    ASSERT_TRUE(engine::SceneManager::LoadSceneImmediate("Empty"));
    auto path = Database::SaveFilePath();
    // The file is removed after the scene change, so a save made during the change cannot hide the
    // result. Quitting must then write nothing, because the camp's root no longer listens.
    std::filesystem::remove(path);
    engine::Engine::SendApplicationQuit();
    EXPECT_FALSE(std::filesystem::exists(path));
}

} // namespace
} // namespace game
