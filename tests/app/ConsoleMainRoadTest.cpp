// The camp's main road played by hand at the console: a script of the very lines
// a player types into `stoneclaw console`, read the way the console reads
// standard input. Harvest a grove, fill the keep's order, let the construction
// run out on the wall clock, press Complete, collect the tasks, level up through
// the level-up panel and the feature pages, save; then a new run on the same data
// folder continues from there.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "app/Program.h"
#include "engine/scene/Json.h"
#include "tests/support/GameHarness.h"

namespace {

using support::GameHarness;

constexpr const char* kMainRoad = R"(boot
# The welcome dialogue: a tap shows a page whole, the next turns it.
tap 540 960
seconds 1
tap 540 960
seconds 1
tap 540 960
seconds 1
tap 540 960
seconds 1
tap 540 960
seconds 1
show camera
# Fell the grove west of the camp: the harvester works while the player stands near.
walk -5.6 -2.1 1.5
seconds 12
walk -2.4 -5.5 1.5
seconds 12
walk -1.4 -7.9 1.5
seconds 12
walk -4.0 -8.6 1.5
seconds 12
walk -7.4 -4.2 1.5
seconds 12
walk -6.0 0.6 1.5
seconds 12
show pile
# Into the keep's order box: the carried wood sinks into the order.
walk 12 4 0.5
seconds 4
show buildings
# The construction runs on the wall clock: move it on past the end.
clock +20
seconds 1
show buildings
press Complete
seconds 2
show player buildings tasks
# Both tasks are done: their experience makes the first level-up.
collect 0
collect 0
seconds 6
show panels
press Continue
seconds 1
press Continue
seconds 1
press Continue
seconds 6
show player circle panels
save
quit
)";

struct Session {
    int code = -1;
    std::string out;
    std::string err;
};

Session RunScript(const std::string& script) {
    std::istringstream in(script);
    std::ostringstream out, err;
    Session s;
    s.code = app::RunConsole(in, out, err);
    s.out = out.str();
    s.err = err.str();
    return s;
}

/// The JSON of the n-th "NAME: {...}" line `show` printed (counting from 0; -1: the last).
engine::Json Shown(const std::string& out, const std::string& name, int n = -1) {
    std::vector<engine::Json> found;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
        // (Other lines start with the same word: "player: taps Accept ...".)
        const std::string rest = line.rfind(name + ": ", 0) == 0 ? line.substr(name.size() + 2) : "";
        if (rest.starts_with('{') || rest.starts_with('[')) found.push_back(engine::Json::parse(rest));
    }
    if (found.empty()) return nullptr;
    return n < 0 ? found.back() : found.at(static_cast<size_t>(n));
}

bool Has(const std::string& out, const std::string& part) { return out.find(part) != std::string::npos; }

TEST(ConsoleMainRoad, PlayedByHandFromHarvestToLevelUpAndContinuedInTheNextRun) {
    GameHarness game;
    Session road = RunScript(kMainRoad);
    ASSERT_EQ(road.code, 0) << road.err << "\n" << road.out;
    EXPECT_EQ(road.err, "");

    EXPECT_EQ(Shown(road.out, "camera")["dialogue"], nullptr) << "the welcome dialogue was tapped away";
    EXPECT_GE(Shown(road.out, "pile")["carried"].value("wood", 0), 40) << "enough wood for the keep's order";

    // The order filled and the construction began; the clock ran it out.
    engine::Json building = Shown(road.out, "buildings", 0)[0];
    EXPECT_EQ(building["id"], "keep");
    EXPECT_EQ(building["order"][0], engine::Json::parse(R"({"item":"wood","current":40,"target":40})"));
    EXPECT_TRUE(building["constructing"]);
    EXPECT_GT(building["constructionSecondsLeft"].get<double>(), 0.0) << "still building before the clock moved";
    EXPECT_TRUE(Shown(road.out, "buildings", 1)[0]["waitingForCollection"]);
    EXPECT_TRUE(Has(road.out, "press Canvas/_context_ui_parent_first/building_info_context_ui(Clone)/"
                              "Container/Construction/Buttons/Complete\n"));

    // Completed: the keep's level rose, it paid its experience and gems, the next order stands.
    engine::Json keep = Shown(road.out, "buildings", 2)[0];
    EXPECT_EQ(keep["level"], 1);
    EXPECT_FALSE(keep["constructing"]);
    EXPECT_EQ(keep["order"].size(), 2u);
    engine::Json player = Shown(road.out, "player", 0);
    EXPECT_EQ(player["experience"], 40);
    EXPECT_EQ(player["inventory"]["hc_item"], 2);
    for (const engine::Json& task : Shown(road.out, "tasks")) EXPECT_TRUE(task["collectable"]) << task.dump();

    // The tasks' experience levelled the player up through the real screens.
    EXPECT_TRUE(Has(road.out, "collected 35 xp: level 2, xp 10/120\n")) << road.out;
    EXPECT_EQ(Shown(road.out, "panels", 0), engine::Json::parse(R"(["levelup_panel"])"));
    EXPECT_TRUE(Has(road.out, "press Canvas/Panels/levelup_panel/Container/Continue\n"));
    EXPECT_TRUE(Has(road.out, "press Canvas/Panels/feature_unlock_overlay/Container/Continue\n"));
    EXPECT_EQ(Shown(road.out, "panels"), engine::Json::array()) << "every screen was pressed through";
    player = Shown(road.out, "player");
    EXPECT_EQ(player["level"], 2) << "as the HUD shows it";
    EXPECT_EQ(player["experience"], 10);
    EXPECT_EQ(Shown(road.out, "circle")["targetDiameter"], 38.0) << "the level grew the land circle once";

    // A new run on the same data folder: everything reached the save, and the wall
    // clock goes on from where the last run stopped it.
    game.Restart();
    Session next = RunScript("boot\nshow player buildings circle\nkeys\nclock\n");
    ASSERT_EQ(next.code, 0) << next.err << "\n" << next.out;
    EXPECT_EQ(Shown(next.out, "buildings")[0]["level"], 1);
    EXPECT_EQ(Shown(next.out, "buildings")[0]["constructionSecondsLeft"], 0.0);
    EXPECT_EQ(Shown(next.out, "player")["level"], 2);
    EXPECT_EQ(Shown(next.out, "circle")["diameter"], 38.0);
    for (const char* key : {"b_level_1001 = 1\n", "b_upgrade_ongoing1001 = false\n", "player_level = 1\n",
                            "player_currentXP = 10\n", "saved_diameter_Game_Scene = 38.0\n",
                            "b_order_1001 = [{\"currentAmount\":0,\"itemId\":\"wood\",\"targetAmount\":30},"
                            "{\"currentAmount\":0,\"itemId\":\"stone\",\"targetAmount\":20}]\n"}) {
        EXPECT_TRUE(Has(next.out, key)) << key << next.out;
    }
    EXPECT_FALSE(Has(next.out, "clock 2026-01-01T09:00:")) << "the clock did not start over:\n" << next.out;
}

} // namespace
