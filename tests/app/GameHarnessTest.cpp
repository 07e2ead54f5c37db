// The harness gives each test a fresh, deterministic world and cleans up after it.
#include <gtest/gtest.h>

#include "engine/io/Application.h"
#include "engine/io/PlayerPrefs.h"
#include "engine/loop/Time.h"
#include "engine/object/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/util/Clock.h"
#include "engine/util/Random.h"
#include "platform/haptics/HapticsStandIn.h"
#include "tests/support/GameHarness.h"

namespace {

using support::GameHarness;

// Runs two harnesses one after the other in the same process: what the first leaves in the
// engine's global state must not reach the second.
TEST(GameHarness, StartsFreshAndRemovesItsDataFolder) {
    // Declared outside the block, so the path and the numbers outlive the first harness, whose
    // destructor runs at the closing brace.
    std::filesystem::path folder;
    std::vector<float> first;
    {
        GameHarness game;
        folder = game.dataDir();
        EXPECT_TRUE(std::filesystem::is_directory(folder));
        EXPECT_EQ(engine::Application::persistentDataPath(), folder.string());
        // Saved on purpose, so that the check on the second harness has something to find if the
        // cleanup fails.
        engine::PlayerPrefs::SetInt("left-over", 1);
        engine::PlayerPrefs::Save();
        ASSERT_TRUE(game.LoadScene("Sandbox"));
        game.StepSeconds(1);
        for (int i = 0; i < 3; ++i) first.push_back(engine::Random::value());
    }
    EXPECT_FALSE(std::filesystem::exists(folder));

    GameHarness again;
    EXPECT_EQ(engine::Time::frameCount(), 0);
    EXPECT_EQ(engine::SceneManager::sceneCount(), 0);
    EXPECT_FALSE(engine::PlayerPrefs::HasKey("left-over"));
    EXPECT_EQ(engine::Clock::UtcNow(), engine::Clock::DefaultStart());
    std::vector<float> second;
    // These are drawn at once, the first three after a loaded scene and a second of play. The
    // lists match only if neither step drew from engine::Random.
    for (int i = 0; i < 3; ++i) second.push_back(engine::Random::value());
    EXPECT_EQ(first, second);  // same seed, same numbers
}

// Frames and the simulated clock must advance together: 2 seconds are 120 frames and move the
// clock by exactly 2.
TEST(GameHarness, StepsTheSimulatedClockWithTheFrames) {
    GameHarness game;
    ASSERT_TRUE(game.LoadScene("Sandbox"));
    EXPECT_EQ(game.StepSeconds(2), 120);
    EXPECT_EQ(engine::Time::frameCount(), 120);
    EXPECT_EQ(engine::Clock::UnixSeconds() - engine::Clock::DefaultStart().ToUnixSeconds(), 2);
    // The ball starts at y = 5, so a lower position shows that physics ran in those frames.
    EXPECT_LT(engine::GameObject::Find("Ball")->transform()->position().y, 5.0f);
}

TEST(GameHarness, RecordsStandInCallsAndForwardsLoggedErrors) {
    GameHarness game;
    platform::Services::Haptics().Heavy();
    // An assertion that stops the test, because the next line reads the first call.
    ASSERT_EQ(game.standIns().haptics->Calls().size(), 1u);
    EXPECT_EQ(game.standIns().haptics->Calls()[0].Text(), "Tap(heavy)");
    support::CommandResult r = game.Run("scene Missing");
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.err, "error: LoadScene \"Missing\" failed: scenes/Missing.json: no such scene\n");
}

// The fixture folder replaces the game's content and is not added to it: Tiny loads, and Sandbox
// cannot be found.
TEST(GameHarness, LoadsFixtureContent) {
    GameHarness game({.content = GameHarness::Fixture("console")});
    std::string error;
    EXPECT_TRUE(game.LoadScene("Tiny", &error)) << error;
    EXPECT_NE(engine::GameObject::Find("Pebble"), nullptr);
    EXPECT_FALSE(game.LoadScene("Sandbox", &error));
}

} // namespace
