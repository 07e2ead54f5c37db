// The developer console's options page from the command line: every entry listed
// by category in any scene, entries that say why they cannot act where their
// object is not loaded, a crash test that reaches the crash reporter and lets the
// session go on, and a quit by the game that ends the session.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "app/Program.h"
#include "core/save/Database.h"
#include "platform/ads/AdMediationStandIn.h"
#include "platform/analytics/CrashAnalyticsSdkStandIn.h"
#include "tests/support/GameHarness.h"
#include "world/inventory/InventoryController.h"

namespace {

using support::CommandResult;
using support::GameHarness;

// Sandbox has no buildings, tribes or expedition map, yet the camp's entries still have to be on
// the page: listing an entry does not depend on whether it can act now.
TEST(CheatCommand, ListsTheOptionsPageByCategoryInAnyScene) {
    GameHarness game;
    ASSERT_TRUE(game.LoadScene("Sandbox"));
    CommandResult r = game.Run("cheat");
    ASSERT_TRUE(r.ok) << r.err;
    const std::string page = r.out;
    // rfind with position 0 can only match at the very start, so this is a starts-with check: the
    // MountId line and its default come before the first category heading.
    EXPECT_EQ(page.rfind("MountId = dino_c_0\nGameplay:\n", 0), 0u) << page;
    // Each block is searched as one piece, which pins the order, the two-space indent and the
    // headings inside it. The blocks may stand anywhere in relation to each other.
    for (const char* block : {
             "Gameplay:\n  Mount\n  GetResources\n  LoseResources\n  UpgradeAllBuildings\n  LevelUp\n  UpgradeDinos\n"
             "  DowngradeDinos\n  ReseExpedition\n  GainSC\nApp:\n  ResetProgress\n  CrashTest\n"
             "Show Mediation Debugger:\n  ShowMediationDebugger\n",
             "Cheats:\n  RemoveAllPerks\n  GetMeat\n  ResetTribeProgress\n  AdvanceTribeProgress\n"
             "  CompleteVisibleTasks\n  GiveBattlePassPoint\n  GiveDinoStacks\n  UndoAllDinoUpgrades\nDeveloper:\n"
             "  xp = level 1, 0 xp\n",
             "\n  complete\n", "\n  hatch\n", "\n  kill = \n", "\n  item = \n", "\n  offer = \n"}) {
        EXPECT_NE(page.find(block), std::string::npos) << block << "\nin:\n" << page;
    }
    // The page's own names only: the old shorthands for them are gone.
    for (const char* alias : {"complete_tasks", "resources", "meat", "tribe_done"}) {
        // The leading spaces and the newline make this match a whole listed line, so a longer
        // entry that merely contains the word does not count.
        EXPECT_EQ(page.find(std::string("  ") + alias + "\n"), std::string::npos) << alias;
        // Leaving the list is not enough: the shorthand must also be refused when typed.
        EXPECT_FALSE(game.Run(std::string("cheat ") + alias).ok) << alias;
    }
}

// The entries are known to the console but lack their object or get the wrong words, and each must
// fail with its own reason. One game serves all the cases, so a refused entry also has to leave
// the session able to take the next line.
TEST(CheatCommand, EntriesSayWhyWhenWhatTheyActOnIsNotLoaded) {
    struct Case {
        const char* line;
        // Searched within the errors, so a case may give the full message or just its telling
        // part.
        const char* error;
    };
    const Case cases[] = {
        {"cheat UpgradeAllBuildings", "error: cheat: UpgradeAllBuildings: this scene has no buildings"},
        {"cheat ReseExpedition", "error: cheat: ReseExpedition: this scene has no expedition map"},
        {"cheat AdvanceTribeProgress", "error: cheat: AdvanceTribeProgress: this scene has no tribes"},
        {"cheat GiveBattlePassPoint", "error: cheat: GiveBattlePassPoint: the battle pass does not run"},
        {"cheat complete", "error: cheat: complete: this scene has no buildings"},
        {"cheat hatch", "error: cheat: hatch: no egg to hatch in this scene"},
        {"cheat invasion", "error: cheat: invasion: this scene has no invasion spawner"},
        {"cheat kill 1", "kill: there is no player"},
        {"cheat item meat", "item takes ID N"},
        {"cheat item pebble 5", "item: no \"pebble\" in the sheets"},
        {"cheat GetMeat 5", "is a button and takes no value"},
    };
    GameHarness game;
    ASSERT_TRUE(game.LoadScene("Sandbox"));
    for (const Case& c : cases) {
        CommandResult r = game.Run(c.line);
        EXPECT_FALSE(r.ok) << c.line;
        EXPECT_NE(r.err.find(c.error), std::string::npos) << c.line << "\nerr: " << r.err;
    }
    // An unknown mount is refused at Mount, and nothing is stored for it.
    ASSERT_TRUE(game.Run("cheat MountId dino_nope").ok);
    // Setting MountId accepted the unknown name a line earlier; the sheets are consulted when
    // Mount is pressed.
    CommandResult mount = game.Run("cheat Mount");
    EXPECT_FALSE(mount.ok);
    EXPECT_NE(mount.err.find("Mount: no dinosaur \"dino_nope\" in the sheets"), std::string::npos) << mount.err;
    // The test asks for the key itself and not its value, so even a default written by the failed
    // Mount would be caught.
    EXPECT_FALSE(game::Database::Instance().HasKey("current_mount"));
}

// These entries work on the inventory and the save, which the test reads back through their
// process-wide instances, so no camp object has to be loaded.
TEST(CheatCommand, TheProcessWideCheatsWorkWithoutTheCamp) {
    GameHarness game;
    ASSERT_TRUE(game.LoadScene("Sandbox"));
    ASSERT_TRUE(game.Run("cheat GetMeat").ok);
    EXPECT_EQ(game::InventoryController::Instance().GetAmount("meat"), 100);
    // The ID comes first and the count second: "item bone_1 7" leaves 7 of bone_1.
    ASSERT_TRUE(game.Run("cheat item bone_1 7").ok);
    EXPECT_EQ(game::InventoryController::Instance().GetAmount("bone_1"), 7);
    // Tribes not loaded are put back in the save.
    ASSERT_TRUE(game.Run("cheat ResetTribeProgress").ok);
    auto& db = game::Database::Instance();
    // The fallback 5 differs from both expected values, so a key that was never written reads as 5
    // and fails here. The reset has to store -1 and 0.
    EXPECT_EQ(db.GetData("task_index_tribe_fisher", int32_t{5}), -1);
    EXPECT_EQ(db.GetData("task_progress_tribe_fisher", int32_t{5}), 0);
    ASSERT_TRUE(game.Run("cheat MountId dino_c_1").ok);
    // Mount takes the name that MountId holds, so the two lines must run in this order.
    CommandResult mount = game.Run("cheat Mount");
    EXPECT_TRUE(mount.ok) << mount.err;
    EXPECT_EQ(db.GetData("current_mount", std::string()), "dino_c_1");
}

TEST(CheatCommand, ACrashTestReachesTheCrashReporterAndTheSessionGoesOn) {
    GameHarness game;
    ASSERT_TRUE(game.LoadScene("Sandbox"));
    CommandResult crash = game.Run("cheat CrashTest");
    EXPECT_FALSE(crash.ok);
    EXPECT_EQ(crash.err, "error: cheat: test exception please ignore\n");
    // Other calls may be recorded around the exception, so the whole list is scanned and its place
    // in it does not matter.
    bool recorded = false;
    for (const auto& call : game.standIns().crashAnalytics->Calls())
        recorded = recorded || call.Text() == "RecordException(test exception please ignore)";
    EXPECT_TRUE(recorded);
    // Stepping a frame shows that the game loop still runs after the exception.
    EXPECT_TRUE(game.Run("frames 1").ok);
    ASSERT_TRUE(game.Run("cheat ShowMediationDebugger").ok);
    EXPECT_EQ(game.standIns().ads->DebuggerShown(), 1);
}

// This goes through RunConsole and not the harness's Run, because stopping at a quit is the job of
// the loop that reads the lines.
TEST(CheatCommand, AQuitByTheGameEndsTheConsoleSessionSayingSo) {
    GameHarness game;
    ASSERT_TRUE(game.LoadScene("Sandbox"));
    std::istringstream in("cheat GetMeat\ncheat ResetProgress\nframes 5\n");
    std::ostringstream out, err;
    // A quit that the game asks for is a normal end, not an error.
    EXPECT_EQ(app::RunConsole(in, out, err), app::kExitOk) << err.str();
    // The comparison is exact, so the "frame ..." line that "frames 5" would print cannot slip
    // through.
    EXPECT_EQ(out.str(), "GetMeat\nResetProgress\nthe game quit\n") << "the line after the quit is not run";
    EXPECT_EQ(err.str(), "");
}

} // namespace
