// Offline at the console: the connectivity message is open after boot. `show
// panels` lists it, `walk` names it as what stands in the way, and pressing its
// OK frees the camp.
#include <gtest/gtest.h>

#include <string>

#include "engine/scene/Json.h"
#include "tests/support/GameHarness.h"
#include "ui/dialogs/ConfirmationPanel.h"
#include "ui/dialogs/YesNoPanel.h"

namespace {

using support::CommandResult;
using support::GameHarness;

bool Has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

engine::Json Panels(GameHarness& game) {
    CommandResult shown = game.Run("show panels");
    EXPECT_TRUE(shown.ok) << shown.err;
    const std::string prefix = "panels: ";
    EXPECT_EQ(shown.out.rfind(prefix, 0), 0u) << shown.out;
    return engine::Json::parse(shown.out.substr(prefix.size()));
}

GameHarness::Options Offline() {
    GameHarness::Options options;
    std::string error;
    EXPECT_TRUE(options.settings.Set("net.online", "false", error)) << error;
    return options;
}

TEST(OfflineConsole, TheConnectivityMessageIsListedNamedByWalkAndItsOkFreesTheCamp) {
    GameHarness game(Offline());
    ASSERT_TRUE(game.Run("boot").ok);
    EXPECT_EQ(Panels(game), engine::Json::parse(R"(["ConfirmationPanel"])"));

    CommandResult walk = game.Run("walk -5.6 -2.1 1.5");
    EXPECT_FALSE(walk.ok);
    EXPECT_TRUE(Has(walk.err, "the dialog ConfirmationPanel \"Oops!\"")) << walk.err;

    CommandResult press = game.Run("press OK");
    ASSERT_TRUE(press.ok) << press.err;
    EXPECT_EQ(Panels(game), engine::Json::array());
    // The camp's welcome dialogue is what holds the player now, and walk says so.
    walk = game.Run("walk -5.6 -2.1 1.5");
    EXPECT_FALSE(walk.ok);
    EXPECT_TRUE(Has(walk.err, "the dialogue \"camp_welcome\" is showing")) << walk.err;
    EXPECT_FALSE(Has(walk.err, "ConfirmationPanel")) << walk.err;
}

TEST(OfflineConsole, ADialogOverTheFreeCampIsWhatWalkNames) {
    GameHarness game;
    ASSERT_TRUE(game.Run("boot").ok);
    for (int i = 0; i < 20 && Has(game.Run("show camera").out, "\"dialogueBusy\":true"); ++i) {
        game.Tap(540, 960);
        game.StepSeconds(0.5);
    }
    game.StepSeconds(3.0);  // the welcome's camera highlight ends
    ASSERT_TRUE(game.Run("walk -5.6 -2.1 1.5").ok) << "the camp is free";

    game::YesNoPanel::Instance()->Show("Leave?", "Leave the camp for the map?", nullptr, nullptr);
    EXPECT_EQ(Panels(game), engine::Json::parse(R"(["YesNoPanel"])"));
    CommandResult walk = game.Run("walk -2.4 -5.5 1.5");
    EXPECT_FALSE(walk.ok);
    EXPECT_TRUE(Has(walk.err, "the dialog YesNoPanel \"Leave?\" covers the screen where the finger steers"))
        << walk.err;
}

} // namespace
