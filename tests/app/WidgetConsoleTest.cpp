// The console shows floating texts and lists the live widgets and sounds.
#include <gtest/gtest.h>

#include "engine/scene/Json.h"
#include "fx/audio/AudioController.h"
#include "tests/support/CampServices.h"
#include "tests/support/GameHarness.h"

namespace {

using support::CommandResult;
using support::GameHarness;

// A sound and a floating text are started together so that one `state` reply can be checked for
// both, first while they live and again after they end.
TEST(WidgetConsole, FloatingTextAtAWorldPointShowsInTheState) {
    GameHarness game;
    support::BuildCampServices();
    game.StepFrames(1);
    ASSERT_NE(game::AudioController::Instance(), nullptr);
    game::AudioController::Instance()->Play2DAudioClip("pop", true);

    // The quotes belong to the console line and do not show up in the text. No widget is named, so
    // "floating_text" is used. World x 20 and y -100 land at 560 and 860, which fits an origin at
    // 540, 960 with one pixel per unit.
    CommandResult shown = game.Run("floating_text 20 -100 0 \"+1.5K\"");
    ASSERT_TRUE(shown.ok) << shown.err;
    EXPECT_EQ(shown.out, "floating_text floating_text at screen 560 860\n");

    CommandResult state = game.Run("state");
    ASSERT_TRUE(state.ok) << state.err;
    const engine::Json json = engine::Json::parse(state.out);
    ASSERT_EQ(json["widgets"]["floating"].size(), 1u);
    EXPECT_EQ(json["widgets"]["floating"][0]["id"], "floating_text");
    EXPECT_EQ(json["widgets"]["floating"][0]["text"], "+1.5K");
    ASSERT_EQ(json["sounds"]["playing"].size(), 1u);
    EXPECT_EQ(json["sounds"]["playing"][0]["id"], "pop");
    EXPECT_EQ(json["sounds"]["volume"], 1.0);

    game.StepSeconds(2);  // the text's lifetime and the sound are over
    const engine::Json later = engine::Json::parse(game.Run("state").out);
    EXPECT_TRUE(later["widgets"]["floating"].empty());
    EXPECT_TRUE(later["sounds"]["playing"].empty());
    // A finished sound leaves the playing list but is still counted, as one idle entry.
    EXPECT_EQ(later["sounds"]["idle"], 1);
}

// The order matters: the first command must run before the camp services are built, since it
// expects no widget manager.
TEST(WidgetConsole, FloatingTextNeedsAManagerAndAKnownWidget) {
    GameHarness game;
    CommandResult none = game.Run("floating_text 0 0 0 hello");
    EXPECT_FALSE(none.ok);
    EXPECT_NE(none.err.find("no widget manager"), std::string::npos) << none.err;

    support::BuildCampServices();
    CommandResult unknown = game.Run("floating_text 0 0 0 hello no_such_widget");
    EXPECT_FALSE(unknown.ok);
    EXPECT_NE(unknown.err.find("no_such_widget"), std::string::npos) << unknown.err;
    // The manager exists by now and no widget is named, so the word "zero" in place of the y
    // coordinate is what makes this fail.
    EXPECT_FALSE(game.Run("floating_text 0 zero 0 hello").ok);
}

} // namespace
