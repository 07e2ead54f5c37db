// The reward panel played as a player plays it: a rarity reward opened,
// skipped, doubled by a video and continued; and a paid reward that the game
// is killed on, shown again at the next start and granted once.
#include <gtest/gtest.h>

#include <sstream>

#include "app/CampAutoPlay.h"
#include "camp/dinos/DinoInventoryController.h"
#include "economy/chests/ChestBootSpawnController.h"
#include "screens/rewards/RewardPanelController.h"
#include "tests/scenarios/ScenarioSteps.h"
#include "tests/support/GameHarness.h"
#include "world/inventory/InventoryController.h"

namespace {

using support::GameHarness;
using Phase = game::RewardPanelController::Phase;

// EXPECT, because ASSERT cannot be used in a function that returns a value. The panel is looked up
// at each call, since a restart replaces the panel objects and a kept reference would point to the
// old one.
game::RewardPanelController& Panel() {
    game::RewardPanelController* panel = game::RewardPanelController::Instance();
    EXPECT_NE(panel, nullptr);
    return *panel;
}

void Press(GameHarness& game, const char* label) {
    auto pressed = game.Run(std::string("press ") + label);
    ASSERT_TRUE(pressed.ok) << label << ": " << pressed.err;
    // Lets the panel act on the press, yet is short enough that the chest is still in Opening
    // after the first tap, which the rarity test checks.
    game.StepSeconds(0.2);
}

/// The owned dinosaurs other than the starter, with their stacks.
std::map<std::string, int32_t> NewDinosaurs() {
    std::map<std::string, int32_t> out;
    for (const auto& [id, dino] : game::DinoInventoryController::Instance().GetAllDinos()) {
        // Without the starter, an empty map means that no dinosaur has been granted yet.
        if (id != "dino_c_0") out[id] = dino->stacks;
    }
    return out;
}

TEST(RewardScenario, ARarityRewardOpenedSkippedAndDoubledGivesADinosaurWithTwoStacks) {
    GameHarness game;
    scenario::BootToCamp(game);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(game.Run("cheat reward Epic 100").ok);
    game.StepSeconds(0.5);
    ASSERT_EQ(Panel().phase(), Phase::ChestShown);
    Press(game, "Chest"); // open
    EXPECT_EQ(Panel().phase(), Phase::Opening);
    // The same button does something else by phase: the first tap moves ChestShown to Opening, the
    // second cuts the opening short and leads to Ready.
    Press(game, "Chest"); // skip the drop
    ASSERT_EQ(Panel().phase(), Phase::Ready);
    EXPECT_TRUE(NewDinosaurs().empty()) << "nothing granted before Continue";
    Press(game, "x2");
    game.StepSeconds(1);
    auto shown = game.Run("show rewards");
    // The whole button list is matched, so an "x2" still on offer would fail here: a reward is
    // doubled once.
    EXPECT_NE(shown.out.find("\"buttons\":[\"Continue\"]"), std::string::npos) << shown.out;
    Press(game, "Continue");
    EXPECT_EQ(Panel().phase(), Phase::Closed);
    const auto dinos = NewDinosaurs();
    // Doubling adds to the same dinosaur: one entry with 2 stacks, not two entries with 1 each.
    ASSERT_EQ(dinos.size(), 1u);
    EXPECT_EQ(dinos.begin()->second, 2) << dinos.begin()->first;
}

TEST(RewardScenario, APaidRewardTheGameIsKilledOnComesBackAndIsGrantedOnce) {
    GameHarness game;
    scenario::BootToCamp(game);
    if (HasFatalFailure()) return;
    // A purchase result: the bought gems are saved as pending before the panel shows them.
    game::RewardPanelController::RewardPaid({{"hc_item", 80}}, false, nullptr, 0.0f, true, "epic");
    game.StepSeconds(0.5);
    ASSERT_EQ(Panel().phase(), Phase::ChestShown);
    Press(game, "Chest");
    // The chest is tapped but Continue is not, so the gems are still pending and not yet in the
    // inventory.
    game.Restart(); // killed on the panel
    scenario::BootToCamp(game);
    if (HasFatalFailure()) return;
    game.StepSeconds(0.5);
    ASSERT_EQ(Panel().phase(), Phase::ChestShown) << "shown again at the start";
    EXPECT_EQ(Panel().chest3DId, "epic");
    // Still 0 after the restart: the saved reward is shown again, not paid out by the boot itself.
    EXPECT_EQ(game::InventoryController::Instance().GetAmount("hc_item"), 0);
    // The reward starts over from the closed chest, so it takes both taps again, one to open and
    // one to skip, before Continue is there.
    Press(game, "Chest");
    Press(game, "Chest");
    Press(game, "Continue");
    EXPECT_EQ(game::InventoryController::Instance().GetAmount("hc_item"), 80);
    // SavedValue gives "" for an absent key, so "[]" means the key is still saved and its list has
    // been emptied.
    EXPECT_EQ(scenario::SavedValue(game, game::RewardPanelController::kPendingPaidKey), "[]");

    game.Restart();
    scenario::BootToCamp(game);
    if (HasFatalFailure()) return;
    game.StepSeconds(0.5);
    EXPECT_EQ(Panel().phase(), Phase::Closed) << "granted once";
    // A reward still pending would have reopened the panel at this third start; a second grant
    // would make it 160.
    EXPECT_EQ(game::InventoryController::Instance().GetAmount("hc_item"), 80);
}

TEST(RewardScenario, TheDefaultRunOpensAndContinuesTheRewardsItMeets) {
    GameHarness game;
    scenario::BootToCamp(game);
    if (HasFatalFailure()) return;
    ASSERT_TRUE(game.Run("cheat reward meat 50").ok);
    std::ostringstream said;
    app::CampAutoPlay player(said);
    // The player is asked before each single frame, as it acts frame by frame. The cheat must have
    // the panel open already, or the loop ends before its first turn. After 600 frames it gives
    // up, and the phase check fails with the player's log.
    for (int i = 0; i < 600 && Panel().phase() != Phase::Closed; ++i) {
        player.BeforeFrame();
        game.StepFrames(1);
    }
    EXPECT_EQ(Panel().phase(), Phase::Closed) << said.str();
    EXPECT_EQ(game::InventoryController::Instance().GetAmount("meat"), 50);
    // A closed panel and 50 meat do not tell how they came about; the log shows that the player
    // itself tapped the chest and Continue.
    EXPECT_NE(said.str().find("taps the reward chest open"), std::string::npos) << said.str();
    EXPECT_NE(said.str().find("taps Continue on the reward panel"), std::string::npos) << said.str();
}

TEST(RewardScenario, ABoostWonInTheCampRunsOutInTheCamp) {
    GameHarness game;
    scenario::BootToCamp(game);
    game::ChestBootSpawnController::ActivateAttack(2.0f);
    game::ChestBootSpawnController::ActivateHarvest(2.0f);
    // Checked while the boost runs, so the false after the wait means it ran out and not that it
    // never began. The 3 seconds stepped leave one to spare over the 2 given.
    EXPECT_TRUE(game::ChestBootSpawnController::IsAttackBoostActive());
    game.StepSeconds(3.0);
    EXPECT_FALSE(game::ChestBootSpawnController::IsAttackBoostActive());
    EXPECT_FALSE(game::ChestBootSpawnController::IsHarvestBoostActive());
}

} // namespace
