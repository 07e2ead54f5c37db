// The first enemy tribe as a player raids it: at level 13 the Ashclaw camp opens;
// standing at it, the widget's Enter opens the tribe's panel and its Enter loads
// the raid. Killed and giving up, the player is back at the camp in front of the
// tribe with its panel open again. The second raid is won: the win panel leads
// home, where the reward panel offers the reward; the game is killed on it, and
// the next start offers it again and pays it once, with the tribe defeated for good.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "core/scene/SceneCache.h"
#include "engine/object/Find.h"
#include "engine/scene/SceneManager.h"
#include "modes/tribes/EnemyTribeEntranceController.h"
#include "modes/tribes/EnemyTribeSpawnerController.h"
#include "screens/perks/PerkOfferPanel.h"
#include "screens/raids/EnemyTribeScreens.h"
#include "screens/results/ReviveOverlayController.h"
#include "screens/rewards/RewardPanelController.h"
#include "tests/scenarios/ScenarioSteps.h"
#include "tests/support/GameHarness.h"
#include "ui/widgets/ContextUIAttacher.h"
#include "ui/widgets/EnemyTribeEntranceContextUI.h"
#include "world/characters/HPController.h"
#include "world/enemies/NPCEnemyController.h"
#include "world/inventory/InventoryController.h"
#include "world/player/PlayerController.h"
#include "world/player/PlayerLevelXPController.h"

namespace {

using scenario::AnswerScreens;
using scenario::BootToCamp;
using support::GameHarness;

bool WaitFor(GameHarness& game, double seconds, const std::function<bool()>& done) {
    for (double t = 0; t < seconds; t += 0.25) {
        if (done()) return true;
        game.StepSeconds(0.25);
    }
    return done();
}

/// The object's path from its scene root, as `tapui` takes it.
std::string PathOf(const engine::GameObject* object) {
    std::string path = object->name();
    for (const engine::Transform* t = object->transform()->parent(); t; t = t->parent())
        path = t->gameObject()->name() + "/" + path;
    return path;
}

std::string SceneName() { return engine::SceneManager::GetActiveScene().name(); }

game::EnemyTribeEntranceController* Ashclaw() { return game::EnemyTribeEntranceController::Find("tribe_0"); }

game::EnemyTribeEntranceContextUI* AshclawWidget() {
    auto* attacher = Ashclaw()->GetComponent<game::ContextUIAttacher>();
    return attacher ? dynamic_cast<game::EnemyTribeEntranceContextUI*>(attacher->contextUI()) : nullptr;
}

game::EnemyTribeEntrancePanel* Panel() { return game::EnemyTribeEntrancePanel::Instance(); }

/// Up to level 13, the screens answered, then to the tribe's front.
void ReachTheTribe(GameHarness& game) {
    auto& levels = game::PlayerLevelXPController::Instance();
    ASSERT_TRUE(game.Run("cheat xp 4000").ok);
    for (int i = 0; i < 20 && levels.level() < 13; ++i) ASSERT_TRUE(game.Run("cheat xp 100").ok);
    game.StepSeconds(1);
    ASSERT_NO_FATAL_FAILURE(AnswerScreens(game));
    ASSERT_EQ(levels.level(), 13);
    const engine::Transform* at = Ashclaw()->transform();
    ASSERT_NO_FATAL_FAILURE(scenario::WalkTo(game, at->position() + at->forward() * 4.0f, 1.5f));
    ASSERT_NO_FATAL_FAILURE(AnswerScreens(game));
}

/// The panel's Enter, then the raid scene behind the loading cover.
void EnterTheRaid(GameHarness& game) {
    ASSERT_TRUE(Panel()->IsOpen());
    ASSERT_TRUE(game.TapUI("Canvas/Panels/enemy_tribe_entrance_panel/Container/Window/Enter").ok);
    ASSERT_TRUE(WaitFor(game, 6, [] { return SceneName() == "Tribe_Scene"; })) << SceneName();
    ASSERT_NE(game::EnemyTribeSpawnerController::Instance(), nullptr);
    EXPECT_EQ(game::EnemyTribeSpawnerController::Instance()->tribeData.Id, "tribe_0");
}

void ExpectBackInFrontOfTheTribe() {
    const engine::Transform* at = Ashclaw()->transform();
    const engine::Vector3 front = at->position() + at->forward() * 2.0f;
    const engine::Vector3 player = game::PlayerController::Instance()->transform()->position();
    EXPECT_NEAR(player.x, front.x, 0.5f);
    EXPECT_NEAR(player.z, front.z, 0.5f);
}

/// The console's kill (the living units fall to the player's hits) until the raid has
/// counted the whole army.
void DefeatTheArmy(GameHarness& game) {
    auto* raid = game::EnemyTribeSpawnerController::Instance();
    for (int i = 0; i < 400 && raid->TotalKills < raid->tribeData.TotalUnits; ++i) {
        if (raid->LivingCount() > 0) {
            const auto kill = game.Run("cheat kill 40");
            ASSERT_TRUE(kill.ok) << kill.err;
        }
        game.StepSeconds(0.5);
    }
    ASSERT_EQ(raid->TotalKills, raid->tribeData.TotalUnits);
}

TEST(EnemyTribeScenario, DieGiveUpThenWinAndGetPaidOnceAcrossAKill) {
    GameHarness game;
    BootToCamp(game);
    if (HasFatalFailure()) return;
    ASSERT_NE(Ashclaw(), nullptr);
    ASSERT_NE(AshclawWidget(), nullptr) << "the tribe's region is open from the start";
    EXPECT_EQ(AshclawWidget()->LockedText->text(), "14") << "the level as the player reads it";
    EXPECT_TRUE(AshclawWidget()->MinimisedLockedContainer->activeSelf());
    ASSERT_NO_FATAL_FAILURE(ReachTheTribe(game));

    // Standing at the tribe, the large look offers Enter; it opens the tribe's panel.
    game::EnemyTribeEntranceContextUI* widget = AshclawWidget();
    ASSERT_TRUE(widget->MaximisedContainer->activeSelf()) << game.Run("show enemy_tribes").out;
    ASSERT_TRUE(widget->MaximisedUnlockedContainer->activeSelf());
    ASSERT_TRUE(game.TapUI(PathOf(widget->EnterButton->gameObject())).ok);
    game.StepSeconds(0.5);
    ASSERT_TRUE(Panel()->IsOpen());
    EXPECT_EQ(Panel()->id(), "tribe_0");
    EXPECT_EQ(Panel()->VillagerCount->text(), "38");
    EXPECT_EQ(Panel()->TribeName->text(), "Ashclaw Raiders");

    // The first raid: the army comes at the player, who dies and gives up.
    ASSERT_NO_FATAL_FAILURE(EnterTheRaid(game));
    game::EnemyTribeHUD* counter = engine::FindObjectOfType<game::EnemyTribeHUD>();
    ASSERT_NE(counter, nullptr);
    game.StepFrames(2);
    EXPECT_EQ(counter->EnemyCount->text(), "38");
    auto* raid = game::EnemyTribeSpawnerController::Instance();
    ASSERT_TRUE(WaitFor(game, 8, [raid] { return raid->LivingCount() > 0; }));
    EXPECT_EQ(raid->currentWave, 0) << "the first wave after the banner";
    // The first unit to reach the player deals the last blow (the army would, in time).
    game::HPController* player = game::PlayerController::Instance()->HPController();
    ASSERT_TRUE(WaitFor(game, 30, [raid] {
        const auto& first = raid->livingEnemies.front();
        return first && first->CurrentState == game::NPCEnemyController::State::Attack &&
               (first->transform()->position() - game::PlayerController::Instance()->transform()->position())
                       .magnitude() < 4.0f;
    })) << game.Run("show enemy_tribes player").out;
    player->Hit(player->GetCurrentHP(), raid->livingEnemies.front()->gameObject());
    ASSERT_FALSE(game::PlayerController::Instance()->IsAlive());
    ASSERT_TRUE(WaitFor(game, 6, [] { return game::ReviveOverlayController::Instance()->IsOpen(); }));
    ASSERT_TRUE(game.Run("press \"Give up\"").ok);
    ASSERT_TRUE(WaitFor(game, 8, [] { return SceneName() == "Game_Scene" && game::PlayerController::Instance(); }));
    game.StepSeconds(1.0);
    EXPECT_EQ(game::SceneCache::Instance().ActiveEnemyTribe, nullptr) << "the camp took the hand-over";
    ASSERT_TRUE(Panel()->IsOpen()) << game.Run("show panels").out;
    EXPECT_EQ(Panel()->id(), "tribe_0");
    ExpectBackInFrontOfTheTribe();
    EXPECT_FALSE(Ashclaw()->Completed);
    if (game::PerkOfferPanel::Instance()->IsOpen()) {
        ASSERT_TRUE(game.Run("press Close").ok);
    }
    game.StepSeconds(0.5);

    // The second raid is won.
    ASSERT_NO_FATAL_FAILURE(EnterTheRaid(game));
    game.StepSeconds(4.0);
    ASSERT_NO_FATAL_FAILURE(DefeatTheArmy(game));
    EXPECT_EQ(counter = engine::FindObjectOfType<game::EnemyTribeHUD>(), counter);
    game.StepFrames(2);
    EXPECT_EQ(counter->EnemyCount->text(), "0");
    game::EnemyTribeWinPanel* win = game::EnemyTribeWinPanel::Instance();
    ASSERT_TRUE(WaitFor(game, 8, [win] { return win->IsOpen(); }));
    EXPECT_EQ(scenario::SavedValue(game, "enemy_tribe_completed_tribe_0"), "true");
    EXPECT_NE(win->render(), nullptr);
    EXPECT_EQ(win->generatedRewards().SpawnRewardComponents.size(), 3u);

    auto& inventory = game::InventoryController::Instance();
    const int32_t gems = inventory.GetAmount("hc_item");
    ASSERT_TRUE(game.Run("press Continue").ok);
    ASSERT_TRUE(WaitFor(game, 8, [] { return SceneName() == "Game_Scene" && game::PlayerController::Instance(); }));
    game.StepSeconds(1.0);
    ExpectBackInFrontOfTheTribe();
    ASSERT_TRUE(game::RewardPanelController::Instance()->IsRegistered());
    EXPECT_EQ(inventory.GetAmount("hc_item"), gems) << "nothing before Continue";

    // Killed on the reward panel: the next start offers the reward again, and pays it once.
    game.Restart();
    BootToCamp(game);
    if (HasFatalFailure()) return;
    EXPECT_TRUE(Ashclaw()->Completed);
    EXPECT_FALSE(Ashclaw()->CorruptedLayer->activeSelf());
    ASSERT_NO_FATAL_FAILURE(AnswerScreens(game));
    EXPECT_EQ(game::InventoryController::Instance().GetAmount("hc_item"), gems + 50);
    EXPECT_EQ(scenario::SavedValue(game, "enemy_tribe_unpaid_tribe_0"), "false");

    game.Restart();
    BootToCamp(game);
    if (HasFatalFailure()) return;
    game.StepSeconds(2.0);
    EXPECT_FALSE(game::RewardPanelController::Instance()->IsRegistered()) << "paid once";
    EXPECT_EQ(game::InventoryController::Instance().GetAmount("hc_item"), gems + 50);
}

} // namespace
