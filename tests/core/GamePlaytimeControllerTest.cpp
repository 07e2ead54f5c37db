// Playtime: counted while focused, saved without ever going down, and taken
// over once from the preference of earlier versions.
#include "engine/io/Application.h"
#include "engine/loop/Engine.h"
#include "engine/loop/Time.h"
#include "engine/util/Debug.h"
#include "tests/core/SaveStoreFixture.h"

namespace game::testing {
namespace {

class Playtime : public SaveStoreTest {
protected:
    void TearDown() override {
        // Focus is shared by the whole process, so it is restored here even when a test stops
        // while unfocused.
        engine::Application::SetFocused(true);
        SaveStoreTest::TearDown();
    }
    static GamePlaytimeController& Controller() { return GamePlaytimeController::Instance(); }
};

TEST_F(Playtime, GrowsByTheUnscaledStepOnlyWhileFocused) {
    Controller().Update(0.5);
    engine::Application::SetFocused(false);
    Controller().Update(10);
    engine::Application::SetFocused(true);
    Controller().Update(0.25);
    // 0.5 + 0.25, without the 10 seconds spent unfocused. These fractions are exact in binary, so
    // plain equality holds.
    EXPECT_EQ(Controller().PlayTime, 0.75);
    // Whole seconds are cut off, not rounded: 0.75 gives 0.
    EXPECT_EQ(Controller().PlayTimeSec(), 0);
}

TEST_F(Playtime, FramesCountAtRealTimeSpeedWhateverTheTimeScale) {
    engine::Engine::Reset();
    engine::Time::SetTimeScale(0.25f);
    for (int frame = 0; frame < 60; ++frame) {
        engine::Engine::Step();
        Controller().Update();
    }
    // Counting scaled time would give a quarter of this, the length of 15 frames instead of 60.
    EXPECT_NEAR(Controller().PlayTime, 60 * engine::Engine::frameDelta(), 1e-6);
    engine::Engine::Reset();
}

TEST_F(Playtime, KeepsCountingFramesAfterWeeksOfPlay) {
    // 30 days are 2,592,000 seconds. A float of that size moves in steps of 0.25, so adding 1/60
    // would change nothing; the total needs a double.
    Controller().PlayTime = 30.0 * 86400;
    Controller().Update(1.0 / 60);
    EXPECT_GT(Controller().PlayTime, 30.0 * 86400);
}

TEST_F(Playtime, SaveNeverLowersTheSavedPlaytime) {
    Controller().PlayTime = 100;
    Controller().Save();
    Controller().PlayTime = 40;
    Controller().Save();
    EXPECT_EQ(Controller().SavedPlaytime(), 100);
    // Syncing lifts the running total of 40 back to the saved 100.
    Controller().SyncPlaytime();
    EXPECT_EQ(Controller().PlayTime, 100);
    EXPECT_TRUE(Db().IsSaved(GamePlaytimeController::SAVE_KEY));
}

TEST_F(Playtime, TheLegacyPreferenceIsTakenOverOnceAndDeleted) {
    struct Case {
        const char* text;
        double saved; // the saved playtime of 20 unless the text is a positive number
    };
    const Case cases[] = {
        {"3600", 3600}, {"1,234.5", 1234.5}, {" 1.5e3 ", 1500}, {"0", 20}, {"-5", 20}, {"abc", 20}, {"", 20},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        // The takeover happens when the controller is first made, so each row drops the managers,
        // then sets up the save and the preference before touching Controller().
        ForgetManagers();
        Db().SetData(GamePlaytimeController::SAVE_KEY, 20.0, true);
        engine::PlayerPrefs::SetString(GamePlaytimeController::LEGACY_PREF_KEY, c.text);
        EXPECT_EQ(Controller().PlayTime, c.saved);
        EXPECT_EQ(Controller().SavedPlaytime(), c.saved);
        // The preference goes even when its text was unusable, so it is not tried again.
        EXPECT_FALSE(engine::PlayerPrefs::HasKey(GamePlaytimeController::LEGACY_PREF_KEY));
    }
}

// A damaged or edited save: a playtime the game cannot count (1e308 s would show as a
// negative one) is brought into range as it loads, named with key and value.
TEST_F(Playtime, ASavedPlaytimeOutOfRangeIsClampedOnLoadWithAWarning) {
    struct Case {
        const char* saved;
        double used;
        const char* warning; // nullptr: left alone
    };
    const Case cases[] = {
        {"1e308", 1e15, "savefile_playtime = 1e+308 in the save is outside 0 to 1e+15; the game uses 1e+15"},
        {"-30.5", 0, "savefile_playtime = -30.5 in the save is outside 0 to 1e+15; the game uses 0"},
        {"7200.25", 7200.25, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.saved);
        // The save is written as raw JSON, since the controller itself would not produce these
        // values, and Restart makes the game load it.
        StorePrefsCopy(std::string("{\"savefile_playtime\":{\"value\":") + c.saved + "}}");
        Restart();
        // Capturing starts before the first use of the controller, because that is when the
        // warning is logged.
        engine::LogCapture log;
        EXPECT_EQ(Controller().PlayTime, c.used);
        // The limit also protects this conversion: 1e15 fits in 64 bits, while converting 1e308
        // would be undefined.
        EXPECT_EQ(Controller().PlayTimeSec(), static_cast<std::int64_t>(c.used));
        if (c.warning) {
            EXPECT_TRUE(log.Contains(c.warning, engine::LogLevel::Warning))
                << (log.Entries().empty() ? "" : log.Entries()[0].message);
        } else {
            EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u);
        }
        EXPECT_EQ(Controller().SavedPlaytime(), c.used) << "what the next save writes";
    }
}

} // namespace
} // namespace game::testing
