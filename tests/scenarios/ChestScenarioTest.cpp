// Chests in the camp, played as a player would: from the third level a free
// chest drops by the rider, who walks in and takes it through the reward
// panel; a harvest hit drops the next one, taken by a video; the one-time
// chest by the first herd bursts into the pile; from the twelfth level an
// attack pickup bought by a video doubles the rider's hits; a restart keeps
// the counts and the one-time chest stays gone.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "camp/harvest/HarvestableController.h"
#include "camp/tasks/TaskController.h"
#include "economy/chests/ChestBootSpawnController.h"
#include "economy/chests/ChestController.h"
#include "economy/chests/ChestRVController.h"
#include "economy/chests/ChestRVSpawnController.h"
#include "engine/object/Find.h"
#include "screens/rewards/RewardPanelController.h"
#include "tests/scenarios/ScenarioSteps.h"
#include "world/combat/PlayerAttackControllers.h"
#include "world/inventory/InventoryController.h"
#include "world/player/PlayerLevelXPController.h"

namespace {

using support::GameHarness;

game::ChestRVSpawnController* Spawner() { return game::ChestRVSpawnController::Instance(); }

/// The dropped video chest standing and ready, or null.
game::ChestRVController* StandingChest() {
    game::ChestRVSpawnController* spawner = Spawner();
    if (spawner == nullptr || !spawner->spawnedChestInstance) return nullptr;
    auto* chest = spawner->spawnedChestInstance->GetComponent<game::ChestRVController>();
    return chest != nullptr && chest->Interactable ? chest : nullptr;
}

/// Chests the ongoing chest tasks have counted.
int32_t ChestsCounted() {
    int32_t counted = 0;
    for (const auto& task : *game::TaskController::Instance().OngoingTasks)
        if (task.Type == game::TaskType::OpenChest) counted += task.Progress;
    return counted;
}

int32_t Held(const std::string& item) { return game::InventoryController::Instance().GetAmount(item); }

/// Raises the player to the level the HUD shows as `hudLevel` and answers the screens.
void CheatToHudLevel(GameHarness& game, int32_t hudLevel) {
    game::PlayerLevelXPController& levels = game::PlayerLevelXPController::Instance();
    for (int i = 0; i < 40 && levels.level() + 1 < hudLevel; ++i) {
        ASSERT_TRUE(game.Run("cheat LevelUp").ok);
        scenario::CloseOffers(game);
        scenario::AnswerScreens(game);
    }
    ASSERT_EQ(levels.level() + 1, hudLevel);
}

/// Opens the reward panel's chest and continues, as a player taps them.
void ContinueReward(GameHarness& game) {
    game::RewardPanelController* panel = game::RewardPanelController::Instance();
    for (int i = 0; i < 20 && panel->IsRegistered(); ++i) {
        if (!game.Run("press Continue").ok) game.Run("press Chest");
        game.StepSeconds(0.5);
    }
    ASSERT_FALSE(panel->IsRegistered()) << game.Run("show screen").out;
}

/// Steers the rider to the point; a chest's zone reaches past what blocks the last steps.
void WalkTo(GameHarness& game, const engine::Vector3& at, float reach) {
    char line[96];
    std::snprintf(line, sizeof line, "walk %.3f %.3f %.3f", static_cast<double>(at.x), static_cast<double>(at.z),
                  static_cast<double>(reach));
    game.Run(line);
    game.StepFrames(2);
    const engine::Vector3 d = game::PlayerController::Instance()->transform()->position() - at;
    ASSERT_LT(d.x * d.x + d.z * d.z, 1.4f * 1.4f) << "the rider stands by " << at.x << ", " << at.z;
}

TEST(ChestScenario, DroppedChestsTheOneTimeChestAPickupAndARestart) {
    GameHarness game;
    scenario::BootToCamp(game);
    ASSERT_TRUE(game.Run("cheat xp 250").ok);
    scenario::CloseOffers(game);
    scenario::AnswerScreens(game);
    ASSERT_EQ(game::PlayerLevelXPController::Instance().level() + 1, 3);
    ASSERT_NE(Spawner(), nullptr);
    ASSERT_EQ(Spawner()->spawnCount, 0);

    // Half a period after the camp opened: a free chest (no gems held) drops by the rider.
    for (int i = 0; i < 60 && StandingChest() == nullptr; ++i) game.StepSeconds(1.0);
    game::ChestRVController* chest = StandingChest();
    ASSERT_NE(chest, nullptr) << game.Run("show chests").out;
    EXPECT_TRUE(chest->IsFree);
    EXPECT_EQ(Spawner()->spawnCount, 1);
    const auto contents = chest->GetRewardItems();
    ASSERT_FALSE(contents.empty());
    const int32_t counted = ChestsCounted();
    std::map<std::string, int32_t> before;
    for (const auto& [id, amount] : contents) before[id] = Held(id);
    WalkTo(game, chest->transform()->position(), 0.5f);
    game.StepSeconds(0.5);
    ASSERT_TRUE(game.Run("press Take").ok) << game.Run("buttons").out;
    game.StepSeconds(0.5);
    ASSERT_NO_FATAL_FAILURE(ContinueReward(game));
    for (const auto& [id, amount] : contents) EXPECT_GE(Held(id), before[id] + amount) << id;
    EXPECT_EQ(ChestsCounted(), counted + 1) << "OpenChest counted";
    EXPECT_EQ(StandingChest(), nullptr);

    // A harvest hit a harvest period after the last harvest drop: the next chest, for a video.
    game::HarvestableController* tree = game::HarvestableController::GetClosestHarvestable(
        game::PlayerController::Instance()->transform()->position(), "wood", true);
    ASSERT_NE(tree, nullptr);
    game.Run("walk " + std::to_string(tree->transform()->position().x) + " " + std::to_string(tree->transform()->position().z) + " 1.5");
    for (int i = 0; i < 90 && StandingChest() == nullptr; ++i) game.StepSeconds(1.0);
    chest = StandingChest();
    ASSERT_NE(chest, nullptr) << game.Run("show chests").out;
    EXPECT_EQ(Spawner()->spawnCount, 2);
    EXPECT_FALSE(chest->IsFree);
    EXPECT_FALSE(chest->IsHC);
    WalkTo(game, chest->transform()->position(), 0.5f);
    game.StepSeconds(0.5);
    ASSERT_TRUE(game.Run("press Watch").ok) << game.Run("buttons").out;
    game.StepSeconds(1.0);
    ASSERT_NO_FATAL_FAILURE(ContinueReward(game));
    EXPECT_EQ(ChestsCounted(), counted + 2);

    // The one-time chest by the first herd bursts its wood and stone into the pile.
    game::ChestController* oneTime = nullptr;
    for (auto* c : engine::FindObjectsOfType<game::ChestController>())
        if (c->RewardOneTime && c->gameObject()->name() == "FirstHerdChest") oneTime = c;
    ASSERT_NE(oneTime, nullptr);
    const int32_t wood = Held("wood");
    const int32_t stone = Held("stone");
    WalkTo(game, oneTime->transform()->position(), 0.5f);
    game.StepSeconds(1.0);
    scenario::AnswerScreens(game);  // the camera visits the chest
    game.StepSeconds(6.0);
    EXPECT_GE(Held("wood"), wood + 15);
    EXPECT_GE(Held("stone"), stone + 15);
    EXPECT_EQ(ChestsCounted(), counted + 3);

    // From the twelfth level a boost pickup lies by the rider; a video buys the attack boost.
    ASSERT_NO_FATAL_FAILURE(CheatToHudLevel(game, 12));
    auto* boosts = engine::FindObjectOfType<game::ChestBootSpawnController>();
    ASSERT_NE(boosts, nullptr);
    for (int i = 0; i < 10 && !boosts->activeInstance; ++i) game.StepSeconds(0.5);
    ASSERT_TRUE(boosts->activeInstance) << game.Run("show boosts").out;
    auto* melee = game::PlayerController::Instance()->GetComponent<game::PlayerMeleeAttackController>();
    ASSERT_NE(melee, nullptr);
    const int32_t hit = melee->CurrentDamage();
    WalkTo(game, boosts->activeInstance->transform()->position(), 1.0f);
    game.StepSeconds(0.5);
    ASSERT_TRUE(game.Run("press Watch").ok) << game.Run("buttons").out;
    game.StepSeconds(1.0);
    EXPECT_TRUE(game::ChestBootSpawnController::IsAttackBoostActive());
    EXPECT_FALSE(boosts->activeInstance) << "taken";
    EXPECT_EQ(melee->CurrentDamage(), 2 * hit) << "double hits";

    // A restart keeps the spawn count and the chest count; the one-time chest stays gone.
    const int32_t spawned = Spawner()->spawnCount;
    const int32_t countedNow = ChestsCounted();
    ASSERT_TRUE(game.Run("save").ok);
    game.Restart();
    scenario::BootToCamp(game);
    if (HasFatalFailure()) return;
    ASSERT_NE(Spawner(), nullptr);
    EXPECT_EQ(Spawner()->spawnCount, spawned);
    EXPECT_EQ(ChestsCounted(), countedNow);
    for (auto* c : engine::FindObjectsOfType<game::ChestController>())
        EXPECT_NE(c->gameObject()->name(), "FirstHerdChest");
}

} // namespace
