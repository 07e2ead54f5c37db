// The first boss as a player meets it: at the cliffs' level its cave opens; at the
// cave the widget's Enter opens the boss screen, whose Enter (tapped twice) spends
// one ticket and loads the fight. A wave falls to the player's bites, the boss is
// wounded, and leaving (yes) brings the player back before the cave with the boss
// screen and a perk offer. The wound and the two tickets survive a restart; two
// hours later the third ticket is back. A second attempt kills the boss: the win
// panel's Continue goes to the camp, whose reward panel, left by a killed run, pays
// once at the next start.
#include <gtest/gtest.h>

#include <string>

#include "core/scene/SceneCache.h"
#include "core/util/ConversionUtils.h"
#include "engine/object/Find.h"
#include "engine/scene/SceneManager.h"
#include "engine/util/Clock.h"
#include "engine/util/Format.h"
#include "modes/boss/BossController.h"
#include "modes/boss/BossEntranceController.h"
#include "modes/boss/BossSpawnerController.h"
#include "screens/boss/BossEntrancePanelController.h"
#include "screens/boss/BossWinPanelController.h"
#include "screens/perks/PerkOfferPanel.h"
#include "screens/rewards/RewardPanelController.h"
#include "tests/scenarios/ScenarioSteps.h"
#include "tests/support/GameHarness.h"
#include "ui/dialogs/YesNoPanel.h"
#include "ui/widgets/BossEntranceContextUI.h"
#include "ui/widgets/ContextUIAttacher.h"
#include "world/characters/HPController.h"
#include "world/inventory/InventoryController.h"
#include "world/player/PlayerController.h"
#include "world/player/PlayerLevelXPController.h"

namespace {

using scenario::AnswerScreens;
using scenario::BootToCamp;
using support::GameHarness;

constexpr const char* kBoss = "boss_0";
constexpr const char* kWidget = "Canvas/_context_ui_parent_first/boss_entrance_context_ui(Clone)";
constexpr const char* kPanelEnter = "Canvas/Panels/boss_entrance_panel/Container/Window/Tickets/Enter";

game::BossEntranceController* Cave() {
    for (auto* cave : engine::FindObjectsOfType<game::BossEntranceController>())
        if (cave->Id == kBoss) return cave;
    return nullptr;
}

game::BossEntranceContextUI* CaveWidget() {
    auto* attacher = Cave()->GetComponent<game::ContextUIAttacher>();
    return attacher ? dynamic_cast<game::BossEntranceContextUI*>(attacher->contextUI()) : nullptr;
}

int32_t Tickets() { return game::InventoryController::Instance().GetAmount("boss_ticket"); }
int32_t Progress() { return game::BossController::Instance().GetOngoingBossData(kBoss)->Progress; }

void Walk(GameHarness& game, float x, float z) {
    const auto walk = game.Run(engine::Format("walk {0} {1} 1", x, z));
    ASSERT_TRUE(walk.ok) << walk.err << game.Run("show circle").out;
    game.StepFrames(3);
}

/// Levels up to the cliffs' opening (shown 11) and buys the bite a player saves meat for.
void ReachTheCliffs(GameHarness& game) {
    for (int i = 0; i < 12 && game::PlayerLevelXPController::Instance().level() < 10; ++i) {
        ASSERT_TRUE(game.Run("cheat LevelUp").ok);
        game.StepSeconds(0.5);
        ASSERT_NO_FATAL_FAILURE(AnswerScreens(game));
        scenario::CloseOffers(game);
    }
    ASSERT_NO_FATAL_FAILURE(AnswerScreens(game));
    ASSERT_EQ(game::PlayerLevelXPController::Instance().level() + 1, 11);
    ASSERT_TRUE(game.Run("cheat item meat 10000").ok);
    ASSERT_TRUE(game.Run("press Upgrades").ok);
    game.StepSeconds(1);
    for (int i = 0; i < 12; ++i) {
        ASSERT_TRUE(game.Run("press BuyDamage").ok);
        ASSERT_TRUE(game.Run("press BuyHp").ok);
        game.StepSeconds(0.3);
    }
    ASSERT_TRUE(game.Run("press Camp").ok);
    ASSERT_NO_FATAL_FAILURE(AnswerScreens(game));
}

/// From the camp to the cave, then Enter on the widget and twice on the boss screen.
void EnterTheCave(GameHarness& game, int32_t ticketsBefore) {
    ASSERT_NO_FATAL_FAILURE(Walk(game, 4, -24));
    ASSERT_NO_FATAL_FAILURE(Walk(game, 10, -33));
    game.StepFrames(3);
    game::BossEntranceContextUI* widget = CaveWidget();
    ASSERT_NE(widget, nullptr);
    ASSERT_TRUE(widget->MaximisedContainer->activeSelf()) << game.Run("show bosses").out;
    EXPECT_TRUE(widget->EnterNotification->activeSelf()) << "a ticket is held";
    ASSERT_TRUE(game.TapUI(std::string(kWidget) + "/Container/Maximised/Open/Enter").ok);
    game.StepSeconds(0.6);
    auto* panel = game::BossEntrancePanelController::Instance();
    ASSERT_TRUE(panel->IsOpen());
    EXPECT_EQ(panel->CurrentTicketText->text(), engine::Format("{0}/1", ticketsBefore));
    ASSERT_TRUE(game.TapUI(kPanelEnter).ok);
    game.StepFrames(2);
    ASSERT_TRUE(game.TapUI(kPanelEnter).ok) << "the panel stays open through the fade";
    for (int i = 0; i < 40 && engine::SceneManager::GetActiveScene().name() != "Boss_Scene"; ++i) game.StepSeconds(0.2);
    ASSERT_EQ(engine::SceneManager::GetActiveScene().name(), "Boss_Scene");
    EXPECT_EQ(Tickets(), ticketsBefore - 1) << "one ticket for one opening";
    game.StepFrames(2);
}

/// The nearest living enemy of the fight; the boss only when asked for.
game::NPCEnemyController* Prey(bool boss) {
    const auto* fight = game::BossSpawnerController::Instance();
    const engine::Vector3 at = game::PlayerController::Instance()->transform()->position();
    game::NPCEnemyController* best = nullptr;
    for (game::NPCEnemyController* enemy : fight->LivingDinos()) {
        if ((enemy == fight->BossDino()) != boss || enemy->GetHPController()->IsDead()) continue;
        if (best == nullptr || (enemy->transform()->position() - at).sqrMagnitude() <
                                   (best->transform()->position() - at).sqrMagnitude())
            best = enemy;
    }
    return best;
}

/// Half a second of the fight as a player holding the joystick at the prey; a death is revived.
void FightOnce(GameHarness& game, bool boss) {
    if (game::SceneCache::Instance().IsAnyPanelOpen()) {
        game.Run("press Watch");
        game.StepSeconds(0.5);
        return;
    }
    if (game::NPCEnemyController* prey = Prey(boss)) {
        const engine::Vector3 at = prey->transform()->position();
        game.Run(engine::Format("walk {0} {1} 1.5", at.x, at.z));
    }
    game.StepSeconds(0.5);
}

void Leave(GameHarness& game) {
    ASSERT_TRUE(game.TapUI("Canvas/mode_hud/hud_camp_leave_button/Button").ok);
    ASSERT_TRUE(game::YesNoPanel::Instance()->IsShown());
    ASSERT_TRUE(game.Run("press Yes").ok);
    for (int i = 0; i < 40 && engine::SceneManager::GetActiveScene().name() != "Game_Scene"; ++i) game.StepSeconds(0.2);
    ASSERT_EQ(engine::SceneManager::GetActiveScene().name(), "Game_Scene");
    game.StepFrames(3);
}

TEST(BossScenario, EnterWoundLeaveRestartRegainATicketWinAndBePaidOnce) {
    GameHarness game;
    BootToCamp(game);
    if (HasFatalFailure()) return;
    ASSERT_NE(Cave(), nullptr);
    EXPECT_EQ(Tickets(), 3) << "a fresh game holds three tickets";
    EXPECT_EQ(CaveWidget(), nullptr) << "the cliffs are walled off: no widget";

    ASSERT_NO_FATAL_FAILURE(ReachTheCliffs(game));
    ASSERT_NE(CaveWidget(), nullptr) << "the cliffs open with the level";
    ASSERT_NO_FATAL_FAILURE(EnterTheCave(game, 3));

    // A wave by touch, then the boss wave (the other wave falls to the cheat).
    auto* fight = game::BossSpawnerController::Instance();
    ASSERT_NE(fight, nullptr);
    EXPECT_EQ(fight->CurrentBoss, kBoss);
    for (int i = 0; i < 240 && fight->CurrentWave == 0; ++i) FightOnce(game, false);
    ASSERT_EQ(fight->CurrentWave, 1) << game.Run("show fight player").out;
    for (int i = 0; i < 120 && fight->CurrentWave == 1; ++i) {
        game.Run("cheat kill 1");
        game.StepSeconds(0.5);
    }
    ASSERT_EQ(fight->CurrentWave, 2);
    for (int i = 0; i < 60 && fight->BossDino() == nullptr; ++i) game.StepSeconds(0.5);
    ASSERT_NE(fight->BossDino(), nullptr);
    for (int i = 0; i < 240 && Progress() == 0; ++i) FightOnce(game, true);
    ASSERT_GT(Progress(), 0) << "the boss takes the player's bites";

    // Leaving asks, then the camp: before the cave, its screen and a perk offer.
    ASSERT_NO_FATAL_FAILURE(Leave(game));
    const int32_t wound = Progress();
    EXPECT_NE(scenario::SavedValue(game, "ongoing_boss_0").find("\"Progress\":" + std::to_string(wound)), std::string::npos)
        << "stored hit by hit: " << scenario::SavedValue(game, "ongoing_boss_0");
    const engine::Vector3 at = game::PlayerController::Instance()->transform()->position();
    EXPECT_NEAR(at.x, 10.0f, 0.5f);
    EXPECT_NEAR(at.z, -33.0f, 0.5f);
    auto* panel = game::BossEntrancePanelController::Instance();
    EXPECT_TRUE(panel->IsOpen());
    EXPECT_EQ(panel->id(), kBoss);
    EXPECT_TRUE(game::PerkOfferPanel::Instance()->IsOpen());
    EXPECT_EQ(game::SceneCache::Instance().ActiveBoss, nullptr);
    const int32_t left = game::BossController::Instance().GetBossTotalProgress(kBoss) - Progress();
    EXPECT_EQ(panel->HPText->text().substr(0, panel->HPText->text().find(' ')), game::ConversionUtils::ToAA(left, 2));

    // A restart keeps the wound and the two tickets; the wall clock goes on as it had.
    const double played = (engine::Clock::UtcNow() - engine::Clock::DefaultStart()).TotalSeconds();
    game.Restart();
    ASSERT_TRUE(game.Run(engine::Format("clock +{0}", static_cast<int>(played))).ok);
    BootToCamp(game);
    if (HasFatalFailure()) return;
    game.StepFrames(2);
    EXPECT_EQ(Progress(), wound);
    EXPECT_EQ(Tickets(), 2);
    ASSERT_TRUE(game.Run("clock +7200").ok);
    game.StepFrames(2);
    ASSERT_NO_FATAL_FAILURE(AnswerScreens(game));
    ASSERT_NO_FATAL_FAILURE(EnterTheCave(game, 3));

    // The second attempt: everything falls, the boss last, wounded as it was left.
    fight = game::BossSpawnerController::Instance();
    for (int i = 0; i < 240 && fight->BossDino() == nullptr; ++i) {
        game.Run("cheat kill 1");
        game.StepSeconds(0.5);
    }
    ASSERT_NE(fight->BossDino(), nullptr);
    const game::HPController* bossHp = fight->BossDino()->GetHPController();
    EXPECT_EQ(bossHp->GetCurrentHP(), bossHp->GetCurrentMaxHP() - wound) << "it enters wounded by the first attempt";
    for (int i = 0; i < 60 && fight->CurrentWave < fight->WaveCount(); ++i) {
        game.Run("cheat kill 3");
        game.StepSeconds(0.5);
    }
    EXPECT_TRUE(game::BossController::Instance().IsCompleted(kBoss));
    auto* win = game::BossWinPanelController::Instance();
    for (int i = 0; i < 40 && !win->IsOpen(); ++i) game.StepSeconds(0.5);
    ASSERT_TRUE(win->IsOpen());
    EXPECT_EQ(win->ProgressLabel->text(), "0 / 4K");
    const int32_t gems = game::InventoryController::Instance().GetAmount("hc_item");
    ASSERT_TRUE(game.Run("press Continue").ok);
    for (int i = 0; i < 40 && engine::SceneManager::GetActiveScene().name() != "Game_Scene"; ++i) game.StepSeconds(0.2);
    ASSERT_EQ(engine::SceneManager::GetActiveScene().name(), "Game_Scene");
    game.StepSeconds(1);
    auto* reward = game::RewardPanelController::Instance();
    ASSERT_TRUE(reward->IsOpen()) << "the camp pays the won boss";
    EXPECT_FALSE(Cave()->CorruptedLayer->activeSelf()) << "the cave is clean";

    // The run ends on the reward panel: the next start shows it again and pays it once.
    game.Restart();
    BootToCamp(game);
    if (HasFatalFailure()) return;
    game.StepSeconds(1);
    ASSERT_TRUE(game::RewardPanelController::Instance()->IsOpen());
    ASSERT_NO_FATAL_FAILURE(AnswerScreens(game));
    EXPECT_EQ(game::InventoryController::Instance().GetAmount("hc_item"), gems + 40) << "the boss's gems, once";
    game.Restart();
    BootToCamp(game);
    if (HasFatalFailure()) return;
    game.StepSeconds(2);
    EXPECT_FALSE(game::RewardPanelController::Instance()->IsOpen());
    EXPECT_EQ(game::InventoryController::Instance().GetAmount("hc_item"), gems + 40);
}

} // namespace
