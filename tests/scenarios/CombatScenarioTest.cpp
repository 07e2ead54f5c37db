// Combat in the camp as a player meets it: the first herd opens with a level,
// the rider steers into it until it is cleared (experience, meat, the hunt
// task, an egg), the egg hatches through the reward panel, an elite kills the
// rider, the revive overlay revives it for a video, a second death offers
// only gems, giving up respawns, and a restart keeps what was won while the
// herds come back fresh.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "camp/dinos/DinoInventoryController.h"
#include "camp/dinos/DroppedEggController.h"
#include "camp/tasks/TaskController.h"
#include "core/scene/SceneCache.h"
#include "engine/object/Find.h"
#include "engine/util/Format.h"
#include "screens/results/ResultOverlays.h"
#include "screens/results/ReviveOverlayController.h"
#include "screens/rewards/RewardPanelController.h"
#include "tests/scenarios/ScenarioSteps.h"
#include "tests/support/GameHarness.h"
#include "ui/panels/DialogPanelController.h"
#include "world/enemies/EnemyGroupController.h"
#include "world/enemies/NPCEnemyController.h"
#include "world/inventory/InventoryController.h"
#include "world/player/PlayerController.h"
#include "world/player/PlayerLevelXPController.h"

namespace {

using scenario::BootToCamp;
using support::GameHarness;

/// Presses through the level-up panel, the feature pages and dialogues until the camp is free.
void AnswerScreens(GameHarness& game) {
    for (int i = 0; i < 80; ++i) {
        game.StepSeconds(0.5);
        if (game::DialogPanelController::Instance()->IsActive()) {
            game.Tap(540, 960);
            continue;
        }
        if (game::SceneCache::Instance().IsAnyPanelOpen()) {
            game.Run("press Continue");
            continue;
        }
        game::PlayerController* player = game::PlayerController::Instance();
        if (player != nullptr && !player->DisableControl) return;
    }
    FAIL() << "the camp never came free";
}

game::EnemyGroupController* Herd(const std::string& spawnPoint) {
    for (auto* group : engine::FindObjectsOfType<game::EnemyGroupController>()) {
        const engine::Transform* parent = group->transform()->parent();
        if (parent != nullptr && parent->gameObject()->name() == spawnPoint) return group;
    }
    return nullptr;
}

game::NPCEnemyController* LivingMember(const game::EnemyGroupController& herd) {
    for (const auto& member : herd.NPCEnemyControllers) {
        if (member && member->gameObject()->activeInHierarchy() && !member->GetHPController()->IsDead())
            return member.Get();
    }
    return nullptr;
}

/// Steers into the herd, member after member, as a player holding the joystick does.
void HuntDown(GameHarness& game, const std::string& spawnPoint) {
    for (int i = 0; i < 60; ++i) {
        game::EnemyGroupController* herd = Herd(spawnPoint);
        ASSERT_NE(herd, nullptr);
        if (herd->allKilled) return;
        game::NPCEnemyController* prey = LivingMember(*herd);
        if (prey == nullptr) {
            game.StepSeconds(1.0);
            continue;
        }
        const engine::Vector3 at = prey->transform()->position();
        game.Run(engine::Format("walk {0} {1} 1.5", at.x, at.z));
        game.StepSeconds(1.0);
    }
    FAIL() << "the herd " << spawnPoint << " was never cleared";
}

int32_t HuntAnyProgress() {
    for (const game::OngoingTaskData& task : *game::TaskController::Instance().OngoingTasks)
        if (task.Type == game::TaskType::HuntAny) return task.Progress;
    return -1;
}

bool WaitFor(GameHarness& game, double seconds, const std::function<bool()>& done) {
    for (double t = 0; t < seconds; t += 0.25) {
        if (done()) return true;
        game.StepSeconds(0.25);
    }
    return done();
}

TEST(CombatScenario, HuntHatchDieReviveGiveUpAndRestart) {
    GameHarness game;
    BootToCamp(game);
    // Two levels: the first herd opens at the second, the hunt task comes with the third.
    ASSERT_TRUE(game.Run("cheat xp 220").ok);
    ASSERT_EQ(game::PlayerLevelXPController::Instance().level(), 2);
    AnswerScreens(game);
    ASSERT_EQ(HuntAnyProgress(), 0);
    const int32_t xpBefore = game::PlayerLevelXPController::Instance().currentXP();

    game::EnemyGroupController* herd = Herd("HerdDinoC1");
    ASSERT_NE(herd, nullptr);
    ASSERT_FALSE(herd->IsLocked());
    const int members = static_cast<int>(herd->NPCEnemyControllers.size());
    ASSERT_GE(members, 3);
    HuntDown(game, "HerdDinoC1");
    game.StepSeconds(3.0);  // the produce flies to the pile

    const game::InventoryController& inventory = game::InventoryController::Instance();
    EXPECT_EQ(inventory.GetAmount("meat"), members * herd->OnKillItemCount);
    EXPECT_EQ(inventory.GetAmount("bone_0"), herd->OnGroupClearedItemCount);
    EXPECT_EQ(game::PlayerLevelXPController::Instance().currentXP(), xpBefore + members * herd->OnKillXpReward);
    EXPECT_GE(HuntAnyProgress(), std::min(members, 3));
    const std::vector<game::DroppedEggController*> dropped = engine::FindObjectsOfType<game::DroppedEggController>();
    ASSERT_EQ(dropped.size(), 1u);
    const engine::Ref<game::DroppedEggController> egg(dropped.front());
    EXPECT_FALSE(game::DinoInventoryController::Instance().Has("dino_c_1"));

    // Hatch: the reward panel opens on the egg's chest; tap it open, Continue.
    ASSERT_TRUE(game.Run("cheat hatch").ok);
    game.StepSeconds(1.5);
    game::RewardPanelController* panel = game::RewardPanelController::Instance();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->IsOpen());
    ASSERT_TRUE(game.Run("tapui Canvas/Panels/reward_panel/Container/Chest").ok);
    game.StepSeconds(3.0);
    ASSERT_TRUE(game.Run("press Continue").ok);
    game.StepSeconds(1.0);
    EXPECT_FALSE(panel->IsOpen());
    ASSERT_TRUE(game::DinoInventoryController::Instance().Has("dino_c_1"));
    EXPECT_EQ(game::DinoInventoryController::Instance().Get("dino_c_1")->stacks, 2);
    EXPECT_FALSE(egg) << "the hatched egg is gone";
    // A doubling egg (a random draw of the drop) leaves its clone, sold for gems.
    for (const game::DroppedEggController* clone : engine::FindObjectsOfType<game::DroppedEggController>())
        EXPECT_EQ(clone->PurchaseMethod, game::PurchaseMethod::HC);

    // An elite kills the rider; the overlay comes three seconds later and offers the video.
    ASSERT_TRUE(game.Run("cheat elite dino_c_1 30 3").ok);
    ASSERT_TRUE(WaitFor(game, 60, [] { return !game::PlayerController::Instance()->IsAlive(); }));
    game::ReviveOverlayController* revive = game::ReviveOverlayController::Instance();
    ASSERT_NE(revive, nullptr);
    game.StepSeconds(2.5);
    EXPECT_FALSE(revive->IsOpen());
    game.StepSeconds(1.0);
    ASSERT_TRUE(revive->IsOpen());
    EXPECT_TRUE(revive->RVRevive->gameObject()->activeSelf());
    EXPECT_FALSE(revive->HCRevive->gameObject()->activeSelf());
    ASSERT_TRUE(game.Run("press Watch").ok);
    game.StepSeconds(1.0);
    EXPECT_FALSE(revive->IsOpen());
    ASSERT_TRUE(game::PlayerController::Instance()->IsAlive());

    // The elites are still there: a second death offers only gems. Give up instead.
    ASSERT_TRUE(WaitFor(game, 60, [] { return !game::PlayerController::Instance()->IsAlive(); }));
    game.StepSeconds(3.5);
    ASSERT_TRUE(revive->IsOpen());
    EXPECT_FALSE(revive->RVRevive->gameObject()->activeSelf());
    EXPECT_TRUE(revive->HCRevive->gameObject()->activeSelf());
    EXPECT_EQ(revive->HCCost->text(), "40");
    const engine::Ref<game::PlayerController> dead(game::PlayerController::Instance());
    ASSERT_TRUE(game.Run("press \"Give up\"").ok);
    game.StepSeconds(4.0);
    EXPECT_FALSE(revive->IsOpen());
    ASSERT_NE(game::PlayerController::Instance(), nullptr);
    EXPECT_FALSE(dead);
    EXPECT_TRUE(game::PlayerController::Instance()->IsAlive());
    game::DefeatOverlayController* defeat = game::DefeatOverlayController::Instance();
    ASSERT_NE(defeat, nullptr);
    EXPECT_TRUE(defeat->IsOpen());
    EXPECT_EQ(revive->reviveCount(), 0);

    // Save and come back: the herd stands fresh, the dinosaur, experience and tasks stay.
    const int32_t level = game::PlayerLevelXPController::Instance().level();
    const int32_t xp = game::PlayerLevelXPController::Instance().currentXP();
    const int32_t hunted = HuntAnyProgress();
    ASSERT_TRUE(game.Run("save").ok);
    game.Restart();
    BootToCamp(game);
    game.StepSeconds(1.0);
    EXPECT_EQ(game::PlayerLevelXPController::Instance().level(), level);
    EXPECT_EQ(game::PlayerLevelXPController::Instance().currentXP(), xp);
    EXPECT_EQ(HuntAnyProgress(), hunted);
    EXPECT_TRUE(game::DinoInventoryController::Instance().Has("dino_c_1"));
    game::EnemyGroupController* fresh = Herd("HerdDinoC1");
    ASSERT_NE(fresh, nullptr);
    EXPECT_FALSE(fresh->allKilled);
    ASSERT_NE(LivingMember(*fresh), nullptr);
    for (const auto& member : fresh->NPCEnemyControllers)
        EXPECT_EQ(member->GetHPController()->GetCurrentHP(), member->GetHPController()->GetCurrentMaxHP());
}

} // namespace
