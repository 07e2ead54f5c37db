// The destructible ground as a developer plays it in the console's sandbox:
// brush strokes cut walled holes and paint the masks; the player's cuts fill
// back a second after the last one in reach, and permanent holes are cut again.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/scene/Json.h"
#include "engine/scene/SceneManager.h"
#include "tests/support/GameHarness.h"

namespace {

using support::GameHarness;

/// `show terrain` as JSON.
engine::Json Terrain(GameHarness& game) {
    // Checks here are EXPECT because the function returns a value: a gtest ASSERT returns without
    // one and compiles only in a void function.
    auto r = game.Run("show terrain");
    EXPECT_TRUE(r.ok) << r.err;
    const std::string prefix = "terrain: ";
    // rfind with position 0 can match only at the very start, so this is a starts-with test.
    EXPECT_EQ(r.out.rfind(prefix, 0), 0u) << r.out;
    return engine::Json::parse(r.out.substr(prefix.size()));
}

/// The trunk whose origin is (x, z).
engine::Json TrunkAt(const engine::Json& terrain, double x, double z) {
    // The origins are compared exactly. That works because the tests ask for whole numbers such as
    // -20 or 10, which a double holds without rounding.
    for (const auto& t : terrain["trunks"])
        if (t["origin"][0].get<double>() == x && t["origin"][1].get<double>() == z) return t;
    ADD_FAILURE() << "no trunk at " << x << ", " << z;
    return engine::Json::object();
}

void Open(GameHarness& game) {
    auto r = game.Run("scene Terrain_Sandbox");
    ASSERT_TRUE(r.ok) << r.err;
    // Callers query or dig the ground as soon as this returns, so the frames after the scene
    // change are stepped here.
    game.StepFrames(2);
}

TEST(TerrainScenario, AStrokeAcrossTheBatchCutsWalledHolesAlongItsPathAndPaintsTheMasks) {
    GameHarness game;
    Open(game);
    const engine::Json before = Terrain(game);
    EXPECT_EQ(before["registered"], 16);
    EXPECT_EQ(before["alive"], 16);
    // The ground is 40 by 40: sixteen trunks of 100 each, with origins from -20 to 10 on both
    // axes.
    EXPECT_EQ(before["groundArea"].get<double>(), 1600.0);

    // Across the lower row of trunks, from the left one to the right one, rising 4 in z.
    auto stroke = game.Run("terrain stroke -15 -17 15 -13 2");
    ASSERT_TRUE(stroke.ok) << stroke.err;
    const engine::Json after = Terrain(game);
    // The two end half circles make one circle of radius 0.6, so the expected loss is 30.27 * 1.2
    // + 1.13, about 37.45. The tolerance accepts roughly 36.45 to 38.45.
    const double cut = before["groundArea"].get<double>() - after["groundArea"].get<double>();
    // The band is 1.2 wide and about 30.3 long, plus the end half circles.
    EXPECT_NEAR(cut, std::hypot(30.0, 4.0) * 1.2 + 3.14159 * 0.36, 1.0);
    // An origin is the low corner of its trunk. The stroke runs from x -15 to 15 and so enters all
    // four columns, while its band stays between z -17.6 and -12.4, inside the row from -20 to
    // -10. The other three rows must stay untouched.
    for (double x : {-20.0, -10.0, 0.0, 10.0}) {
        const engine::Json crossed = TrunkAt(after, x, -20);
        EXPECT_GT(crossed["blocksCut"].get<int>(), 0) << x;
        EXPECT_NE(crossed["wallVertices"], 800) << "walls follow the new outlines";
        EXPECT_GT(crossed["maskStrokes"].get<int>(), 0);
        EXPECT_LT(crossed["maskGround"].get<double>(), 1.0) << "the cut shows in the face mask";
        for (double z : {-10.0, 0.0, 10.0}) {
            const engine::Json away = TrunkAt(after, x, z);
            // Compared without tolerance, because a trunk the brush never reached must not change
            // at all.
            EXPECT_EQ(away["groundArea"].get<double>(), 100.0) << x << ", " << z;
            EXPECT_EQ(away["maskGround"].get<double>(), 1.0);
        }
    }
    auto map = game.Run("terrain map 0 -15 3");
    ASSERT_TRUE(map.ok) << map.err;
    EXPECT_NE(map.out.find("|++++"), std::string::npos) << map.out;
    EXPECT_NE(map.out.find("|####"), std::string::npos) << map.out;
}

TEST(TerrainScenario, ThePlayersCutsFillBackASecondAfterTheLastOneAndPermanentHolesStay) {
    GameHarness game;
    Open(game);
    ASSERT_TRUE(game.Run("terrain hole 4 4 1.5").ok);
    // The baseline is taken after the permanent hole and before the player's cuts. The fills must
    // bring the area back to this value, not to 1600.
    const double withHole = Terrain(game)["groundArea"].get<double>();
    EXPECT_LT(withHole, 1600.0);

    auto walk = game.Run("walk 5 0 1");
    ASSERT_TRUE(walk.ok) << walk.err;
    game.StepSeconds(0.3);
    auto first = game.Run("terrain cut");
    ASSERT_TRUE(first.ok) << first.err;
    EXPECT_NE(first.out.find("by the player"), std::string::npos);
    ASSERT_TRUE(game.Run("walk 8 0 1").ok);
    game.StepSeconds(0.3);
    ASSERT_TRUE(game.Run("terrain cut").ok);
    const engine::Json cutTwice = Terrain(game);
    ASSERT_EQ(cutTwice["restorePoints"].size(), 2u);
    // The first point had at least the 0.3 seconds before the second cut to run, so a timer of 0.0
    // shows that it was set back.
    EXPECT_EQ(cutTwice["restorePoints"][0]["timer"], 0.0) << "the second cut postponed the first";
    const double twoCuts = cutTwice["groundArea"].get<double>();
    EXPECT_LT(twoCuts, withHole - 2.0);

    // Stops just short of the full second, so that the loop below can watch the fills frame by
    // frame.
    game.StepSeconds(0.95);
    EXPECT_EQ(Terrain(game)["restorePoints"].size(), 2u) << "not yet a second after the last cut";
    int frames = 0;
    size_t left = 2;
    // The limit of 20 frames ends the loop even if nothing fills; the check on left after it then
    // fails instead of the test hanging.
    while (left > 0 && frames < 20) {
        game.StepFrames(1);
        ++frames;
        const size_t now = Terrain(game)["restorePoints"].size();
        // Going from 2 points to 1 passes (1 + 1 >= 2), while 2 to 0 in one frame fails. Adding to
        // now avoids left - 1, which would wrap around for an unsigned zero.
        EXPECT_GE(now + 1, left) << "one fill a frame";
        left = now;
    }
    EXPECT_EQ(left, 0u);
    const engine::Json filled = Terrain(game);
    EXPECT_NEAR(filled["groundArea"].get<double>(), withHole, 1e-6) << "all back but the permanent hole";
    ASSERT_EQ(filled["permanentHoles"].size(), 1u);
    auto map = game.Run("terrain map 4 4 1");
    EXPECT_NE(map.out.find('+'), std::string::npos) << "the hole beside the fills is cut again\n" << map.out;
}

TEST(TerrainScenario, AnotherSceneDropsTheOldTrunksAndARestartStartsWhole) {
    GameHarness game;
    Open(game);
    ASSERT_TRUE(game.Run("terrain stroke -5 -5 5 5 1").ok);
    ASSERT_TRUE(game.Run("scene Game_Scene").ok);
    game.StepFrames(2);
    EXPECT_EQ(Terrain(game)["alive"], 0);
    Open(game);
    engine::Json again = Terrain(game);
    // Only the living trunks are counted at this point, since dead ones may stay registered until
    // a stroke.
    EXPECT_EQ(again["alive"], 16);
    EXPECT_EQ(again["groundArea"].get<double>(), 1600.0) << "new trunks are whole";
    // This stroke cuts ground, so the check for a whole 1600 has to come before it.
    ASSERT_TRUE(game.Run("terrain stroke 12 12 14 14 0.5").ok);
    again = Terrain(game);
    EXPECT_EQ(again["registered"], 16) << "the dead trunks are dropped at the next stroke";

    game.Restart();
    Open(game);
    const engine::Json restarted = Terrain(game);
    // Right after a restart the count is 16 without any stroke, as no trunks of an earlier scene
    // are there to drop.
    EXPECT_EQ(restarted["registered"], 16);
    EXPECT_EQ(restarted["groundArea"].get<double>(), 1600.0) << "nothing of the ground is saved";
    EXPECT_TRUE(restarted["restorePoints"].empty());
}

TEST(TerrainScenario, TerrainCommandsSayWhatIsMissing) {
    GameHarness game;
    // No sandbox has been opened yet, so the command must fail, and its error must name the scene
    // to open.
    auto cut = game.Run("terrain cut 0 0");
    EXPECT_FALSE(cut.ok);
    EXPECT_NE(cut.err.find("Terrain_Sandbox"), std::string::npos) << cut.err;
    EXPECT_FALSE(game.Run("terrain stroke 0 0 1").ok);
    EXPECT_FALSE(game.Run("terrain dig").ok);
    Open(game);
    // The sandbox is open by now, so the refusal is due to the number and not to missing ground.
    // Every ordered comparison with nan is false, which lets it slip through a plain check for too
    // small or too large.
    EXPECT_FALSE(game.Run("terrain hole 0 0 nan").ok);
}

} // namespace
