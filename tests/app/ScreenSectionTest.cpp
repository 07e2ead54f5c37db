// `show screen`: what a player reads on the screen, without the `state` dump.
#include <gtest/gtest.h>

#include "engine/scene/Json.h"
#include "tests/scenarios/ScenarioSteps.h"
#include "tests/support/GameHarness.h"
#include "ui/dialogs/YesNoPanel.h"

namespace {

// With position 0, rfind matches only at the very start, so the reply must begin with the "screen:
// " label. Parsing then starts at the first brace.
engine::Json Screen(support::GameHarness& game) {
    support::CommandResult shown = game.Run("show screen");
    EXPECT_TRUE(shown.ok) << shown.err;
    EXPECT_EQ(shown.out.rfind("screen: ", 0), 0u) << shown.out;
    return engine::Json::parse(shown.out.substr(shown.out.find('{')));
}

TEST(ScreenSection, TheConsentScreenWithItsTextAndButton) {
    support::GameHarness game;
    ASSERT_TRUE(game.Run("scene Boot").ok);
    game.StepFrames(30);
    const engine::Json screen = Screen(game);
    // This is an ASSERT because the lines below index element 0, which must exist.
    ASSERT_EQ(screen["open"].size(), 1u) << screen.dump();
    EXPECT_EQ(screen["open"][0]["texts"][0], "Your privacy");
    EXPECT_EQ(screen["open"][0]["buttons"], engine::Json::parse(R"(["Accept"])"));
    EXPECT_TRUE(screen["dialogue"].is_null());
}

// The checks go from a dialogue still being typed, to the level-up panel in camp, to a dialog
// opened on top of that panel. Each stage builds on the state the one before it left.
TEST(ScreenSection, TheDialogueAsTypedTheOpenPanelsAndDialogsAndTheHud) {
    support::GameHarness game;
    ASSERT_TRUE(game.Run("boot").ok);
    game.StepSeconds(1.0);
    engine::Json screen = Screen(game);
    const std::string typed = screen["dialogue"]["text"];
    EXPECT_EQ(screen["dialogue"]["title"], "Chief");
    EXPECT_TRUE(screen["dialogue"]["typing"].get<bool>());
    EXPECT_FALSE(typed.empty());
    game.StepSeconds(0.5);
    // This reads a fresh snapshot and leaves `screen` alone, so the HUD checks below still see the
    // moment of the first one. The later text must be longer and begin with the earlier text.
    const std::string later = Screen(game)["dialogue"]["text"];
    EXPECT_GT(later.size(), typed.size()) << "the line as far as it is typed";
    EXPECT_EQ(later.rfind(typed, 0), 0u);
    EXPECT_EQ(screen["hud"]["level"], "1");
    EXPECT_EQ(screen["hud"]["xp"], "0/100");
    EXPECT_EQ(screen["hud"]["wallet"], "0");

    scenario::BootToCamp(game);
    // The XP spans two levels: 100 fills level 1 and leaves 150, then 120 fills level 2 and leaves
    // 30, hence "30/140" at level 3 below.
    ASSERT_TRUE(game.Run("cheat xp 250").ok);
    game.StepSeconds(7.0);
    screen = Screen(game);
    ASSERT_EQ(screen["open"].size(), 1u) << screen.dump();
    // This reference points into `screen`, so it may be used only until `screen` is assigned again
    // further down.
    const engine::Json& panel = screen["open"][0];
    EXPECT_EQ(panel["name"], "levelup_panel");
    EXPECT_EQ(panel["texts"][0], "LEVEL UP!");
    EXPECT_EQ(panel["texts"][1], "3") << "the level as the HUD shows it";
    EXPECT_EQ(panel["buttons"], engine::Json::parse(R"(["Continue"])"));
    EXPECT_EQ(screen["hud"]["level"], "3");
    EXPECT_EQ(screen["hud"]["xp"], "30/140");

    // The level-up panel has not been dismissed, so the dialog is expected as a second entry after
    // it, at index 1.
    game::YesNoPanel::Instance()->Show("Leave?", "The hunt is lost if you leave.", nullptr, nullptr);
    game.StepFrames(1);
    screen = Screen(game);
    ASSERT_EQ(screen["open"].size(), 2u) << screen.dump();
    EXPECT_EQ(screen["open"][1]["texts"],
              engine::Json::parse(R"(["Leave?", "The hunt is lost if you leave."])"));
}

} // namespace
