// The developer console's cheats as a developer uses them in the camp: every
// entry of the options page listed, the resources given and taken back, a level
// gained exactly, the buildings the level unlocks upgraded, the perks forgotten
// with the camp loaded again, the soft currency that only the cheat earns and
// that the save keeps.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "camp/buildings/BuildingController.h"
#include "core/save/Database.h"
#include "core/session/PlayerData.h"
#include "engine/scene/SceneManager.h"
#include "fx/devtools/Cheats.h"
#include "engine/io/Application.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/Json.h"
#include "platform/ads/AdMediationStandIn.h"
#include "tests/scenarios/ScenarioSteps.h"
#include "tests/support/GameHarness.h"
#include "world/inventory/InventoryController.h"
#include "world/player/PlayerController.h"
#include "world/player/PlayerLevelXPController.h"

namespace {

using scenario::BootToCamp;
using support::GameHarness;

int Held(const char* id) { return game::InventoryController::Instance().GetAmount(id); }

// The ASSERT only leaves this helper: a failed cheat marks the test as failed, but the calling
// test runs on unless it checks HasFatalFailure(). An entry that is expected to be refused has to
// go through game.Run instead.
void Cheat(GameHarness& game, const std::string& entry) {
    support::CommandResult r = game.Run("cheat " + entry);
    ASSERT_TRUE(r.ok) << entry << ": " << r.err;
}

// Cuts the wallet text out of the raw `show screen` output instead of parsing it. The key is 10
// characters long, so with `"wallet":"2.14B"` found at 0 the value starts at 10, the closing quote
// is at 15, and 15 - 0 - 10 leaves 5 characters. An empty result means the key was not there,
// which keeps it apart from a wallet that shows "0".
std::string Wallet(GameHarness& game) {
    support::CommandResult screen = game.Run("show screen");
    const std::string key = "\"wallet\":\"";
    const size_t at = screen.out.find(key);
    if (at == std::string::npos) return "";
    return screen.out.substr(at + key.size(), screen.out.find('"', at + key.size()) - at - key.size());
}

TEST(DevToolsScenario, TheOptionsPageListsEveryEntryUnderItsCategoryInTheCampAndOnTheMap) {
    GameHarness game;
    BootToCamp(game);
    const std::string page = game.Run("cheat").out;
    // rfind with position 0 can only match at the very start, so this checks what the page begins
    // with, not merely that the text occurs.
    EXPECT_EQ(page.rfind("MountId = dino_c_0\n", 0), 0u) << page;
    const std::pair<const char*, std::vector<const char*>> categories[] = {
        {"Gameplay", {"Mount", "GetResources", "LoseResources", "UpgradeAllBuildings", "LevelUp", "UpgradeDinos",
                      "DowngradeDinos", "ReseExpedition", "GainSC"}},
        {"App", {"ResetProgress", "CrashTest"}},
        {"Show Mediation Debugger", {"ShowMediationDebugger"}},
    };
    // Each category is searched for as one unbroken block, heading first and names indented by two
    // spaces, so a missing name, a changed order or a new entry between two names fails here. A
    // new cheat in the middle of a category needs its name added to the table above.
    for (const auto& [category, names] : categories) {
        std::string block = std::string(category) + ":\n";
        for (const char* name : names) block += std::string("  ") + name + "\n";
        EXPECT_NE(page.find(block), std::string::npos) << block << "\nin:\n" << page;
    }
    // Where the expedition map is, its entry acts; the camp's buildings are not there.
    ASSERT_TRUE(game.Run("scene Map_Scene").ok);
    game.StepFrames(2);
    EXPECT_TRUE(game.Run("cheat ReseExpedition").ok);
    // Run directly, because Cheat() would fail the test on the refusal that is wanted here.
    support::CommandResult buildings = game.Run("cheat UpgradeAllBuildings");
    EXPECT_FALSE(buildings.ok);
    EXPECT_NE(buildings.err.find("this scene has no buildings"), std::string::npos) << buildings.err;
}

TEST(DevToolsScenario, UpgradeAllBuildingsCompletesWhatTheLevelUnlocksAndStopsAtTheLastLevel) {
    GameHarness game;
    BootToCamp(game);
    game::BuildingController* keep = scenario::FindBuilding("keep");
    game::BuildingController* lumber = scenario::FindBuilding("lumber_hut");
    ASSERT_TRUE(keep && lumber);
    auto& levels = game::PlayerLevelXPController::Instance();
    // level() counts from zero while the HUD shows one more, so 0 here is the player's level 1,
    // and the lumber hut's level 2 is level() == 1.
    ASSERT_EQ(levels.level(), 0);
    Cheat(game, "UpgradeAllBuildings");
    EXPECT_EQ(keep->level, 1);
    EXPECT_EQ(lumber->level, 0) << "its order opens at level 2 (as shown)";
    scenario::AnswerScreens(game);
    // The next check depends on this: had the keep's reward raised the level, a second keep
    // upgrade could be legitimate and staying at 1 would prove nothing.
    ASSERT_EQ(levels.level(), 0) << "the keep's reward did not level up";
    Cheat(game, "UpgradeAllBuildings");
    EXPECT_EQ(keep->level, 1) << "its next upgrade waits for the next level";

    // Past the fire pit's five rows' levels: five upgrades there, then nothing more.
    ASSERT_TRUE(game.Run("cheat xp 2000").ok);
    game.StepSeconds(1);
    scenario::AnswerScreens(game);
    scenario::CloseOffers(game);
    game::BuildingController* fire = scenario::FindBuilding("fire_pit");
    ASSERT_NE(fire, nullptr);
    ASSERT_GE(levels.level(), 6);
    // One call does not carry a building through all its rows, so the cheat is repeated, once for
    // each of the fire pit's five, and the screens are answered before the next call.
    for (int i = 0; i < 5; ++i) {
        Cheat(game, "UpgradeAllBuildings");
        scenario::AnswerScreens(game);
    }
    EXPECT_EQ(fire->level, 5);
    EXPECT_TRUE(fire->isMaxLevel);
    Cheat(game, "UpgradeAllBuildings");
    EXPECT_EQ(fire->level, 5) << "past its last row nothing";
}

TEST(DevToolsScenario, RemoveAllPerksForgetsThemAndTheCampLoadsAgain) {
    GameHarness game;
    BootToCamp(game);
    // Gives the reset something to undo: without a perk stored as true, the final loop could pass
    // on a save where no perk was ever bought.
    game::Database::Instance().SetData("perk_purchased_BombPerkData", true, true);
    // Kept only to compare addresses. The cheat loads the camp again, so this pointer must not be
    // dereferenced after it.
    game::BuildingController* keepBefore = scenario::FindBuilding("keep");
    Cheat(game, "RemoveAllPerks");
    game.StepSeconds(1);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), "Game_Scene");
    EXPECT_NE(scenario::FindBuilding("keep"), keepBefore) << "a new camp";
    EXPECT_NE(game::PlayerController::Instance(), nullptr);
    // A forgotten perk is expected to be stored as "false", not erased; an absent key reads as an
    // empty string and would fail.
    for (const char* key : game::Cheats::kPerkKeys) EXPECT_EQ(scenario::SavedValue(game, key), "false") << key;
}

TEST(DevToolsScenario, ResourcesComeAndGoOnlyForTheKindsTheHudShows) {
    GameHarness game;
    BootToCamp(game);
    const int tickets = Held("boss_ticket");
    Cheat(game, "GetResources");
    // Lower bounds are enough here, since the camp may already hold some of each before the cheat.
    EXPECT_GE(Held("wood"), 200);
    EXPECT_GE(Held("meat"), 200);
    EXPECT_EQ(Held("boss_ticket"), tickets) << "not shown on the HUD";
    // More taken than held: down to nothing, never below.
    game::InventoryController::Instance().RemoveItems("stone", Held("stone") - 150);
    // The removal takes everything above 150, which works only if the cheat above left at least
    // that much stone; this stops the test if it did not. A known, non-zero amount makes the drop
    // to 0 below meaningful.
    ASSERT_EQ(Held("stone"), 150);
    Cheat(game, "LoseResources");
    EXPECT_EQ(Held("stone"), 0);
    EXPECT_EQ(Held("boss_ticket"), tickets);
}

TEST(DevToolsScenario, LevelUpGivesExactlyTheMissingExperience) {
    GameHarness game;
    BootToCamp(game);
    auto& levels = game::PlayerLevelXPController::Instance();
    ASSERT_TRUE(game.Run("cheat xp 30").ok);
    // Read after the 30 points, so a level they might bring by themselves does not upset the
    // count. The points also make the test sharper: a cheat that added a whole level's worth, not
    // just the rest, would leave a remainder in currentXP.
    const int level = levels.level();
    Cheat(game, "LevelUp");
    EXPECT_EQ(levels.level(), level + 1);
    EXPECT_EQ(levels.currentXP(), 0);
}

TEST(DevToolsScenario, SoftCurrencyShowsZeroUntilTheCheatAndSurvivesARestart) {
    GameHarness game;
    BootToCamp(game);
    EXPECT_EQ(Wallet(game), "0");
    Cheat(game, "GainSC");
    game.StepFrames(2);
    // The gain is 2147483647, the largest signed 32-bit value. The display cuts the digits off:
    // 2.147 billion reads "2.14B", where rounding would give "2.15B".
    EXPECT_EQ(Wallet(game), "2.14B");
    ASSERT_TRUE(game.Run("save").ok);
    game.Restart();
    BootToCamp(game);
    EXPECT_EQ(game::PlayerData::scWallet(), 2147483647);
    EXPECT_EQ(Wallet(game), "2.14B");
    Cheat(game, "GainSC");
    game.StepFrames(2);
    // Twice the gain is 4294967294, past the signed 32-bit limit, so this text shows that the
    // total neither wrapped round nor stopped at the limit.
    EXPECT_EQ(Wallet(game), "4.29B");
}

TEST(DevToolsScenario, ResetProgressEmptiesTheSaveWithoutTheAdvertFreeTimeAndQuits) {
    GameHarness game;
    BootToCamp(game);
    ASSERT_TRUE(game.Run("cheat xp 30").ok);
    ASSERT_TRUE(game.Run("save").ok);
    // The key must be in the save beforehand, or finding it empty after the reset would prove
    // nothing.
    ASSERT_NE(scenario::SavedValue(game, "ad_free_time"), "");
    Cheat(game, "ResetProgress");
    // Quitting is only a request under the harness, so the test can go on, restart the game and
    // look at what the save still holds.
    EXPECT_TRUE(engine::Application::IsQuitRequested());
    EXPECT_TRUE(game.standIns().ads->HasUserConsent()) << "unlike the settings panel's delete, no consent call";
    game.Restart();
    EXPECT_EQ(scenario::SavedValue(game, "ad_free_time"), "");
    EXPECT_EQ(scenario::SavedValue(game, "player_currentXP"), "");
}

/// `key KEY [S]` or `wheel DY`, as a developer types it.
void Type(GameHarness& game, const std::string& line) {
    support::CommandResult r = game.Run(line);
    ASSERT_TRUE(r.ok) << line << ": " << r.err;
}

/// `show devtools` as JSON.
engine::Json DevTools(GameHarness& game) {
    // EXPECT is used because gtest's fatal assertions need a function that returns void. The
    // result is a snapshot, so the tests call this again after each input instead of reading an
    // older value.
    support::CommandResult r = game.Run("show devtools");
    EXPECT_TRUE(r.ok) << r.err;
    const std::string prefix = "devtools: ";
    EXPECT_EQ(r.out.rfind(prefix, 0), 0u) << r.out;
    return engine::Json::parse(r.out.substr(prefix.size()));
}

void OpenScene(GameHarness& game, const char* name) {
    support::CommandResult r = game.Run(std::string("scene ") + name);
    ASSERT_TRUE(r.ok) << r.err;
    game.StepFrames(2);
}

TEST(DevToolsScenario, TheDinosaurSceneStepsTheModelByKeysAndTheWheelZoomsItsCamera) {
    GameHarness game;
    OpenScene(game, "Dev_Dino");
    engine::Json dino = DevTools(game)["dinos"].at(0);
    EXPECT_EQ(dino["object"], "dino_c_0");
    EXPECT_EQ(dino["eyeShapes"], 5) << "the eyes' authored shapes";
    EXPECT_EQ(dino["age"], 10.0);

    Type(game, "key d");
    dino = DevTools(game)["dinos"].at(0);
    EXPECT_EQ(dino["dinoState"], 1);
    EXPECT_EQ(dino["animatorState"], 1);

    Type(game, "key q");
    Type(game, "key q");
    Type(game, "key e");
    dino = DevTools(game)["dinos"].at(0);
    // The three presses end one step below the starting age of 10. The scale follows as 0.5 + 0.5
    // * 9 / 10 = 0.95, and the young body's weight is the missing tenth out of 100, which is 10.
    EXPECT_EQ(dino["age"], 9.0);
    EXPECT_NEAR(dino["scale"].get<double>(), 0.95, 1e-3) << "nine tenths from the baby's half size";
    EXPECT_NEAR(dino["youngBody"].get<double>(), 10.0, 1e-3);

    Type(game, "key c");
    // The eye shape is chosen at once but its weight eases in, so reading it straight after the
    // key could catch a value on the way to 100.
    game.StepSeconds(1);
    dino = DevTools(game)["dinos"].at(0);
    EXPECT_EQ(dino["eyeShape"], 1);
    EXPECT_NEAR(dino["eyeLeft"]["Happy"].get<double>(), 100.0, 0.5) << "eased in within a second";
    EXPECT_EQ(dino["eyeRight"], dino["eyeLeft"]);

    engine::Json camera = DevTools(game)["cameras"].at(0);
    EXPECT_EQ(camera["kind"], "CamHolder");
    EXPECT_EQ(camera["target"], "dino_c_0");
    const double fov = camera["fieldOfView"].get<double>();
    // One notch down, then one up, with a few frames after each: 3 degrees a second for a
    // physics step each, also when the notch's own frame ran no step.
    Type(game, "wheel -1 0.05");
    // One physics step of 0.02 seconds at 3 degrees a second is 0.06 degrees. The tolerance of
    // 0.001 is tight enough to tell one step from none or from two (0.12).
    EXPECT_NEAR(DevTools(game)["cameras"].at(0)["fieldOfView"].get<double>(), fov + 3 * 0.02, 1e-3) << "down widens";
    Type(game, "wheel 1 0.05");
    // Compared with the first reading, not the widened one, so both notches must move the view by
    // the same amount.
    EXPECT_NEAR(DevTools(game)["cameras"].at(0)["fieldOfView"].get<double>(), fov, 1e-3) << "up narrows";
    const engine::Json scroll = DevTools(game)["spriteScrolls"].at(0);
    EXPECT_EQ(scroll["scrolling"], true);
    EXPECT_GT(scroll["scroll"][0].get<double>(), 0.0);
}

TEST(DevToolsScenario, TheCameraSceneFliesForwardOnWAndTurnsOnQOverItsGrounds) {
    GameHarness game;
    OpenScene(game, "Dev_Camera");
    engine::Json tools = DevTools(game);
    // The whole object is compared, so an additional ground fails as surely as a missing or
    // renamed one.
    EXPECT_EQ(tools["grounds"].at(0),
              engine::Json({{"GlobalLand", "GlobalLand"}, {"GlobalWater", "GlobalWater"}, {"TempIslands", "TempIslands"}}));
    const engine::Json before = tools["cameras"].at(0);
    ASSERT_EQ(before["kind"], "CamController");

    Type(game, "key w 1");
    const engine::Json moved = DevTools(game)["cameras"].at(0);
    // The scene's speed of 8 a second, along the camera's own x (pitched, not turned: the world's x).
    EXPECT_NEAR(moved["position"][0].get<double>() - before["position"][0].get<double>(), 8.0, 0.2);
    // Compared exactly, without a tolerance: flying forward must not drift along z at all.
    EXPECT_EQ(moved["position"][2], before["position"][2]);

    Type(game, "key q 1");
    // 45 degrees a second about its own (pitched) vertical axis.
    const engine::Vector3 turned =
        (engine::Quaternion::Euler(30, 0, 0) * engine::Quaternion::Euler(0, 45, 0)).eulerAngles();
    const engine::Json rotation = DevTools(game)["cameras"].at(0)["rotation"];
    // Pitch is checked along with heading because a turn about a tilted axis can change both;
    // expecting a plain 45 degrees of heading at an unchanged pitch would describe a turn about
    // the world's vertical.
    EXPECT_NEAR(rotation[0].get<double>(), turned.x, 0.5);
    EXPECT_NEAR(rotation[1].get<double>(), turned.y, 0.5);
}

} // namespace
