// `sdk` at the console: with the stand-ins holding their answers, the game's start
// waits until the player releases them.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "app/Program.h"
#include "tests/support/GameHarness.h"
#include "ui/panels/GDPRPanel.h"

namespace {

using support::CommandResult;
using support::GameHarness;

// A panel that does not exist yet, or has no container, counts as not shown, so this can be called
// at any point of the start.
bool ConsentScreenShown() {
    game::GDPRPanel* panel = game::GDPRPanel::Instance();
    return panel && panel->Container && panel->Container->activeInHierarchy();
}

TEST(SdkCommand, HeldAnswersWaitUntilReleasedAndTheCommandSaysHowManyWait) {
    GameHarness::Options options;
    std::string error;
    // The setting has to be in the options before the harness is built from them.
    ASSERT_TRUE(options.settings.Set("sdk.delivery", "held", error)) << error;
    GameHarness game(options);
    std::ostringstream err;
    // The game is started directly and time is stepped by hand, so the test can look at the start
    // while it is still waiting for the answer.
    ASSERT_TRUE(app::StartGame(err)) << err.str();
    game.StepSeconds(1);
    EXPECT_EQ(game.Run("sdk").out, "sdk: delivery held, 1 answers held\n") << "the consent service's first answer";
    EXPECT_FALSE(ConsentScreenShown());

    CommandResult released = game.Run("sdk release");
    ASSERT_TRUE(released.ok) << released.err;
    EXPECT_EQ(released.out, "sdk: released 1 held answers; they arrive in the next frame\n");
    // Release only schedules the answer for the next frame, so the screen cannot be checked
    // straight away. The second frame leaves room for the start to act on it.
    game.StepFrames(2);
    EXPECT_TRUE(ConsentScreenShown()) << "no form to show: the game's own consent screen";
    // Releasing empties the queue but does not change the mode: delivery is still "held".
    EXPECT_EQ(game.Run("sdk").out, "sdk: delivery held, 0 answers held\n");

    EXPECT_TRUE(game.Run("sdk wait").ok);
    CommandResult wrong = game.Run("sdk now");
    EXPECT_FALSE(wrong.ok);
    EXPECT_NE(wrong.err.find("expected release or wait"), std::string::npos) << wrong.err;
}

} // namespace
