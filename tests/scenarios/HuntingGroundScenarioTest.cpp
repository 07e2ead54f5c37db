// The generated levels as a player meets them. From the camp the bar's Hunt
// button opens the hunting grounds; a card's Hunt loads a hunting ground of
// its first dinosaur, whose enemies the player hunts until the strip offers
// the reward; the claim pays through the reward panel and the strip's Leave
// brings the player back to the camp. An expedition started from a pin
// builds its level around the player; the player walks to the objective
// group, fights it down (the pin is won, the end banner shows) and leaves.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "camp/dinos/DinoInventoryController.h"
#include "core/config/GameConfig.h"
#include "core/scene/SceneCache.h"
#include "engine/object/Find.h"
#include "engine/scene/SceneManager.h"
#include "modes/levels/LevelGenerators.h"
#include "modes/levels/ObjectiveControllers.h"
#include "screens/modes/ExpeditionOverlays.h"
#include "screens/modes/HuntingGroundScreens.h"
#include "screens/modes/ObjectiveHUDs.h"
#include "screens/results/ReviveOverlayController.h"
#include "tests/scenarios/ScenarioSteps.h"
#include "tests/support/GameHarness.h"
#include "world/characters/HPController.h"
#include "world/enemies/EnemyGroupController.h"
#include "world/enemies/EnemyGroupEggDropper.h"
#include "world/enemies/NPCEnemyController.h"
#include "world/player/PlayerController.h"

namespace {

using support::GameHarness;

constexpr const char* kCards = "Canvas/Panels/hunting_grounds_panel/Container/List";

std::string SceneName() { return engine::SceneManager::GetActiveScene().name(); }

/// Steps until the named scene is the active one (the loading cover takes a few seconds).
void WaitForScene(GameHarness& game, const std::string& name) {
    for (int i = 0; i < 40 && SceneName() != name; ++i) game.StepSeconds(0.25);
    ASSERT_EQ(SceneName(), name);
    game.StepFrames(2);
}

/// The nearest group of that dinosaur (any for "") with an enemy alive, or null. Groups far
/// from the camera sleep with their enemies put away; the player walks to them to wake them.
game::EnemyGroupController* NearestGroup(const std::string& dinoId) {
    const engine::Vector3 from = game::PlayerController::Instance()->transform()->position();
    game::EnemyGroupController* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (game::EnemyGroupController* group : engine::FindObjectsOfType<game::EnemyGroupController>()) {
        const game::EnemyGroupEggDropper* dropper = group->GetEggDropper();
        if (!dinoId.empty() && (dropper == nullptr || dropper->DropId != dinoId)) continue;
        if (group->NPCEnemyControllers.empty() || group->AreAllDead()) continue;
        const float d = (group->transform()->position() - from).sqrMagnitude();
        if (d < bestDistance) {
            bestDistance = d;
            best = group;
        }
    }
    return best;
}

/// Waits for the level's opening (banner, focus on the strip) to end.
template <class Generator>
void WaitForOpening(GameHarness& game, const Generator& generator) {
    for (int i = 0; i < 60 && (!generator.summary.Finished || scenario::Busy()); ++i) game.StepSeconds(0.5);
    ASSERT_TRUE(generator.summary.Finished);
    ASSERT_FALSE(scenario::Busy()) << game.Run("show screen").out;
}

/// One second of a hunt: a dead rider revives on the overlay; else it steers at a living
/// member of the group, or towards the sleeping group.
void HuntOnce(GameHarness& game, const game::EnemyGroupController& group) {
    if (game::ReviveOverlayController* revive = game::ReviveOverlayController::Instance();
        revive != nullptr && revive->IsOpen()) {
        if (!game.Run("press Watch").ok) game.Run("press Free");
        game.StepSeconds(1.0);
        return;
    }
    if (game::SceneCache::Instance().IsAnyPanelOpen() || scenario::Busy()) {
        game.StepSeconds(1.0);
        return;
    }
    game::NPCEnemyController* prey = scenario::LivingMember(group);
    const engine::Vector3 at = prey ? prey->transform()->position() : group.transform()->position();
    char line[96];
    std::snprintf(line, sizeof line, "walk %.3f %.3f %.1f", static_cast<double>(at.x), static_cast<double>(at.z),
                  prey ? 1.5 : 6.0);
    game.Run(line);
    game.StepSeconds(1.0);
}

TEST(HuntingGroundScenario, FromTheCampsHuntButtonACardsHuntIsWonClaimedAndLeft) {
    GameHarness game;
    ASSERT_NO_FATAL_FAILURE(scenario::BootToCamp(game));
    ASSERT_TRUE(game.Run("cheat xp 800").ok); // a rider of level 6: the first card has five dinosaurs
    game.StepSeconds(1);
    ASSERT_NO_FATAL_FAILURE(scenario::AnswerScreens(game));
    scenario::CloseOffers(game);

    // The bar's Hunt button opens the five cards.
    ASSERT_TRUE(game.TapUI("Canvas/HUD/hud_navbar/Hunt").ok) << game.Run("show navbar").out;
    game.StepSeconds(1);
    auto* panel = game::HuntingGroundsPanelController::Instance();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->IsOpen()) << game.Run("show panels").out;
    ASSERT_EQ(panel->HuntingGroundCardControllers.size(), 5u);
    game::HuntingGroundCardController& card = *panel->HuntingGroundCardControllers[0];
    ASSERT_TRUE(card.IsUnlocked());
    ASSERT_EQ(card.tiles().size(), 5u);

    const auto hunt = game.TapUI(std::string(kCards) + "/Card0/Active/Hunt");
    ASSERT_TRUE(hunt.ok) << hunt.err;
    ASSERT_NO_FATAL_FAILURE(WaitForScene(game, "Hunting_Ground_Scene"));
    const auto pin = game::SceneCache::Instance().ActiveExpedition;
    ASSERT_NE(pin, nullptr);
    const std::string target = pin->TargetDinoId;
    ASSERT_FALSE(target.empty());
    ASSERT_NE(game::HuntingGroundGenerator::Instance(), nullptr);
    EXPECT_GT(game::HuntingGroundGenerator::Instance()->summary.Groups, 0) << game.Run("show level").out;
    game::HuntingGroundObjectiveHUD* strip = game::HuntingGroundObjectiveHUD::Instance();
    ASSERT_NE(strip, nullptr);
    ASSERT_TRUE(strip->shown());
    ASSERT_NO_FATAL_FAILURE(WaitForOpening(game, *game::HuntingGroundGenerator::Instance()));
    EXPECT_EQ(strip->ProgressAmount->text(), "0/20");

    // Hunt the target's enemies wherever they stand until twenty have fallen.
    game::HuntingGroundObjectiveController* objective = game::HuntingGroundObjectiveController::Instance();
    ASSERT_NE(objective, nullptr);
    for (int i = 0; i < 900 && objective->KilledCount() < objective->TargetCount(); ++i) {
        game::EnemyGroupController* group = NearestGroup(target);
        if (group == nullptr) {
            game.StepSeconds(1.0); // every group of the target is down: they come back after 30 s
            continue;
        }
        HuntOnce(game, *group);
    }
    ASSERT_EQ(objective->KilledCount(), 20) << game.Run("show level player").out;
    EXPECT_TRUE(pin->Completed);
    game.StepFrames(3);
    EXPECT_EQ(strip->ProgressAmount->text(), "20/20");
    ASSERT_TRUE(strip->RewardContainer->activeInHierarchy());

    // Claim: five of the target through the reward panel.
    const int32_t before = [&] {
        game::DinoDataInstance* owned = game::DinoInventoryController::Instance().Get(target);
        return owned ? owned->stacks : 0;
    }();
    game.StepSeconds(3); // the end banner closes itself
    const auto claim = game.TapUI("Canvas/mode_hud/hud_hunting_ground_objective/Container/Reward/Claim");
    ASSERT_TRUE(claim.ok) << claim.err;
    game.StepSeconds(1);
    EXPECT_TRUE(strip->CompleteContainer->activeInHierarchy());
    ASSERT_NO_FATAL_FAILURE(scenario::AnswerScreens(game));
    game::DinoDataInstance* owned = game::DinoInventoryController::Instance().Get(target);
    ASSERT_NE(owned, nullptr);
    EXPECT_EQ(owned->stacks, before + game::GameConfig::Current().HuntingGroundObjectiveRewardCount);

    // Leave: back in the camp.
    ASSERT_TRUE(game.TapUI("Canvas/mode_hud/hud_hunting_ground_objective/Container/Leave").ok);
    ASSERT_NO_FATAL_FAILURE(WaitForScene(game, "Game_Scene"));
    EXPECT_NE(game::PlayerController::Instance(), nullptr);
}

TEST(ExpeditionLevelScenario, APinsLevelIsBuiltTheObjectiveGroupFoughtDownAndTheLevelLeft) {
    GameHarness game;
    ASSERT_NO_FATAL_FAILURE(scenario::BootToCamp(game));
    ASSERT_TRUE(game.Run("cheat xp 4000").ok);
    game.StepSeconds(1);
    ASSERT_NO_FATAL_FAILURE(scenario::AnswerScreens(game));
    scenario::CloseOffers(game);

    auto pin = std::make_shared<game::ExpeditionPinData>();
    pin->TerrainType = game::TerrainType::Snow;
    pin->TargetDinoId = "dino_c_2";
    pin->PossibleDinoIds = {"dino_c_1", "dino_c_3"};
    pin->UniqueId = 7;
    game::SceneCache::Instance().ActiveExpedition = pin;
    ASSERT_TRUE(game.LoadScene("Expedition_Scene"));
    game.StepFrames(2);
    game::ExpeditionGenerator* generator = game::ExpeditionGenerator::Instance();
    ASSERT_NE(generator, nullptr);
    EXPECT_GT(generator->summary.Clearings, 10) << game.Run("show level").out;
    EXPECT_EQ(generator->summary.ExchangeStands, 2);
    EXPECT_EQ(generator->summary.TrunkBatches, 6);
    game::ExpeditionObjectiveController* objective = game::ExpeditionObjectiveController::Instance();
    ASSERT_NE(objective, nullptr);
    game::EnemyGroupController* group = objective->Objective();
    ASSERT_NE(group, nullptr) << game.Run("show level").out;
    EXPECT_EQ(objective->ObjectiveId(), "dino_c_2");
    EXPECT_EQ(group->GetEggDropper()->DropId, "dino_c_2");
    ASSERT_NO_FATAL_FAILURE(WaitForOpening(game, *generator));
    game::ExpeditionObjectiveHUD* strip = game::ExpeditionObjectiveHUD::Instance();
    ASSERT_NE(strip, nullptr);
    EXPECT_TRUE(strip->hasObjective());
    EXPECT_EQ(strip->ProgressAmount->text(), "0/" + std::to_string(objective->TargetCount()));
    EXPECT_TRUE(group->GetEggDropper()->IsExpeditionTarget);

    // Walk to the group and fight it down.
    const engine::Vector3 at = group->transform()->position();
    const auto walk = game.Run("walk " + std::to_string(at.x) + " " + std::to_string(at.z) + " 8");
    ASSERT_TRUE(walk.ok) << walk.err << game.Run("show player level").out;
    for (int i = 0; i < 300 && !group->AreAllDead(); ++i) HuntOnce(game, *group);
    ASSERT_TRUE(group->AreAllDead()) << game.Run("show level player").out;
    EXPECT_EQ(objective->KilledCount(), objective->TargetCount());
    EXPECT_TRUE(pin->Completed);
    game.StepFrames(3);
    EXPECT_TRUE(game::ExpeditionEndOverlay::Instance()->IsOpen());
    EXPECT_TRUE(strip->CompleteContainer->activeInHierarchy());

    game.StepSeconds(3);
    ASSERT_TRUE(game.TapUI("Canvas/mode_hud/hud_expedition_objective/Container/Leave").ok);
    ASSERT_NO_FATAL_FAILURE(WaitForScene(game, "Game_Scene"));
    EXPECT_TRUE(pin->Completed) << "the won pin waits for the map";
}

} // namespace
