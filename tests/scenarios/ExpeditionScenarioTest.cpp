// The expedition map as a player meets it: the map button flies in at HUD level
// 20, the map's onboarding opens the only pin's briefing, Start enters the level,
// the objective group is fought down and the player leaves; after a restart the
// map pays the won pin (meat, "bone_0", gems) and offers five pins. In the camp a
// bot offers a hunt whose win the camp pays after a restart, and an invasion cut
// short by a restart comes back with its living enemies and, cleared, drops an egg.
#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>

#include "camp/dinos/DroppedEggController.h"
#include "core/scene/SceneCache.h"
#include "engine/object/Find.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UI.h"
#include "modes/expedition/ExpeditionBotSpawnController.h"
#include "modes/expedition/ExpeditionBotStatController.h"
#include "modes/expedition/ExpeditionController.h"
#include "modes/expedition/ExpeditionPinController.h"
#include "modes/invasion/InvasionSpawner.h"
#include "modes/invasion/NPCInvasionControllers.h"
#include "modes/levels/ObjectiveControllers.h"
#include "screens/expedition/ExpeditionScreens.h"
#include "screens/rewards/RewardPanelController.h"
#include "tests/scenarios/ScenarioSteps.h"
#include "tests/support/GameHarness.h"
#include "ui/hud/MapSceneButtonHUD.h"
#include "ui/panels/DialogPanelController.h"
#include "ui/widgets/ExpeditionContextUIs.h"
#include "world/characters/HPController.h"
#include "world/enemies/EnemyGroupController.h"
#include "world/inventory/InventoryController.h"
#include "world/player/PlayerController.h"
#include "world/player/PlayerLevelXPController.h"

namespace {

using scenario::AnswerScreens;
using scenario::BootToCamp;
using support::GameHarness;

void Ok(GameHarness& game, const std::string& line) {
    support::CommandResult result = game.Run(line);
    ASSERT_TRUE(result.ok) << line << ": " << result.err;
}

std::string SceneName() {
    return engine::SceneManager::GetActiveScene().name();
}

/// Frames until the scene is loaded and its cover has faded (or 20 s passed).
void WaitForScene(GameHarness& game, const std::string& name) {
    for (int i = 0; i < 100 && SceneName() != name; ++i)
        game.StepSeconds(0.2);
    ASSERT_EQ(SceneName(), name);
    game.StepSeconds(2.0);
}

/// Taps through the dialogue on screen, as a player reading it.
void ReadDialogue(GameHarness& game) {
    for (int i = 0; i < 20 && game::DialogPanelController::Instance() != nullptr &&
                    game::DialogPanelController::Instance()->IsActive();
         ++i) {
        game.Tap(540, 960);
        game.StepSeconds(0.3);
    }
}

/// Levels up one level at a time (answering the level-up screens) until the HUD shows `shown`.
void LevelTo(GameHarness& game, int32_t shown) {
    for (int i = 0; i < 40 && game::PlayerLevelXPController::Instance().level() + 1 < shown; ++i) {
        Ok(game, "cheat LevelUp");
        AnswerScreens(game);
    }
    ASSERT_EQ(game::PlayerLevelXPController::Instance().level() + 1, shown);
}

/// Answers the screens a level-up brings for `seconds`, as AnswerScreens does, noting the
/// dialogues read.
std::set<std::string> ReadScreens(GameHarness& game, double seconds) {
    std::set<std::string> seen;
    for (double t = 0; t < seconds; t += 0.25) {
        game::DialogPanelController* dialog = game::DialogPanelController::Instance();
        if (dialog->IsActive()) {
            if (dialog->CurrentDialog != nullptr) seen.insert(dialog->CurrentDialog->Id);
            game.Tap(540, 960);
        } else if (game::SceneCache::Instance().IsAnyPanelOpen() && !game.Run("press Continue").ok) {
            game.Run("press Close");
        }
        game.StepSeconds(0.25);
    }
    return seen;
}

/// Strong enough for a level's groups: the stats bought with meat on the upgrade screen.
void Strengthen(GameHarness& game) {
    for (int i = 0; i < 3; ++i)
        Ok(game, "cheat item meat 10000");
    Ok(game, "press Upgrades");
    game.StepSeconds(1.0);
    for (int i = 0; i < 12; ++i) {
        game.Run("press BuyDamage");
        game.Run("press BuyHp");
    }
    Ok(game, "press Upgrades"); // the bar's tab again: back to the camp
    game.StepSeconds(1.0);
    AnswerScreens(game);
}

/// The living enemies of the group, chased and bitten until none is left (or 240 s).
void FightDown(GameHarness& game, const game::EnemyGroupController& group) {
    for (int i = 0; i < 240 && scenario::LivingMember(group) != nullptr; ++i) {
        if (game::SceneCache::Instance().IsAnyPanelOpen()) game.Run("press Watch");
        scenario::ChaseOnce(game, group);
    }
    ASSERT_EQ(scenario::LivingMember(group), nullptr) << game.Run("show player").out;
}

/// Plays the running expedition level to its win: walk to the objective group and fight it.
void WinExpedition(GameHarness& game) {
    WaitForScene(game, "Expedition_Scene");
    ReadDialogue(game);
    game::ExpeditionObjectiveController* objective = game::ExpeditionObjectiveController::Instance();
    ASSERT_NE(objective, nullptr);
    for (int i = 0; i < 50 && objective->Objective() == nullptr; ++i)
        game.StepSeconds(0.2);
    ASSERT_NE(objective->Objective(), nullptr) << "the level places its objective group";
    scenario::WalkTo(game, objective->Objective()->transform()->position(), 3.0f);
    FightDown(game, *objective->Objective());
    if (::testing::Test::HasFatalFailure()) return;
    game.StepSeconds(2.0);
    EXPECT_EQ(objective->KilledCount(), objective->TargetCount());
    ASSERT_TRUE(game::SceneCache::Instance().ActiveExpedition);
    EXPECT_TRUE(game::SceneCache::Instance().ActiveExpedition->Completed);
}

/// The leave button of the level, yes in the dialog (when it asks), then the camp.
void LeaveToCamp(GameHarness& game) {
    AnswerScreens(game);
    ASSERT_TRUE(game.Run("press Leave").ok || game.Run("press LeaveButton").ok) << game.Run("buttons").out;
    game.StepSeconds(0.5);
    game.Run("press Yes");
    WaitForScene(game, "Game_Scene");
}

/// Collect on the expedition reward panel, the chest and Continue on the reward panel.
void CollectExpeditionReward(GameHarness& game) {
    game::ExpeditionRewardPanelController* panel = game::ExpeditionRewardPanelController::Instance();
    ASSERT_NE(panel, nullptr);
    for (int i = 0; i < 20 && !panel->IsOpen(); ++i)
        game.StepSeconds(0.25);
    ASSERT_TRUE(panel->IsOpen()) << game.Run("show map bots panels").out;
    game.StepSeconds(1.0);
    Ok(game, "press Collect");
    game.StepSeconds(1.0);
    EXPECT_FALSE(panel->IsOpen());
    for (int i = 0; i < 6 && !game.Run("press Continue").ok; ++i) {
        game.Run("press Chest");
        game.StepSeconds(1.0);
    }
    game.StepSeconds(1.0);
}

TEST(ExpeditionScenario, TheMapPaysAWonPinAfterARestartAndOffersFivePins) {
    GameHarness game;
    BootToCamp(game);
    if (HasFatalFailure()) return;
    auto* button = engine::FindObjectOfType<game::MapSceneButtonHUD>();
    ASSERT_NE(button, nullptr) << "the camp places the map button";

    // HUD level 19: no map button; 20: it flies in with its dialogue and its dot.
    LevelTo(game, 19);
    if (HasFatalFailure()) return;
    EXPECT_FALSE(button->Button->gameObject()->activeSelf());
    Ok(game, "cheat LevelUp");
    game.StepFrames(2);
    EXPECT_TRUE(button->Button->gameObject()->activeSelf());
    EXPECT_TRUE(button->Notif->activeSelf()) << "the onboarding waits";
    // The flight to the centre and back once the screen is free, then the dialogue; the
    // first bot is introduced meanwhile.
    const std::set<std::string> read = ReadScreens(game, 20.0);
    EXPECT_TRUE(read.contains("map_unlock")) << "the unlock's dialogue";
    EXPECT_TRUE(read.contains("bot_onboarding")) << "the first bot's introduction";
    AnswerScreens(game);
    if (HasFatalFailure()) return;
    Strengthen(game);
    if (HasFatalFailure()) return;

    // The map: the onboarding's dialogue, then the only pin's briefing with the set target.
    ASSERT_TRUE(game.TapUI("Canvas/HUD/hud_map_button/Map").ok);
    WaitForScene(game, "Map_Scene");
    if (HasFatalFailure()) return;
    EXPECT_TRUE(game::DialogPanelController::Instance()->IsActive());
    ReadDialogue(game);
    game.StepSeconds(1.0);
    game::ExpeditionPanelController* briefing = game::ExpeditionPanelController::Instance();
    ASSERT_TRUE(briefing->IsOpen()) << game.Run("show map panels").out;
    ASSERT_TRUE(briefing->shown());
    EXPECT_EQ(briefing->shown()->TargetDinoId, "dino_c_2");
    EXPECT_EQ(game::ExpeditionController::GetActiveIds().size(), 1u);
    const uint32_t pinId = briefing->shown()->UniqueId;

    // Start: the level, fought to its win; leave; the app is killed and started again.
    Ok(game, "press Start");
    WinExpedition(game);
    if (HasFatalFailure()) return;
    EXPECT_TRUE(game::ExpeditionController::GetActiveIds().empty()) << "the pin is used up";
    LeaveToCamp(game);
    if (HasFatalFailure()) return;
    Ok(game, "save");
    game.Restart();
    BootToCamp(game);
    if (HasFatalFailure()) return;
    scenario::DeclineSpecialOffers(game); // the running offers open again at each start

    // The map pays the won pin once: meat, bone and gems of a common target, then five pins.
    auto& inventory = game::InventoryController::Instance();
    const auto rewards = game::ExpeditionController::GetRewards(1);
    const int64_t meat = inventory.GetAmount("meat"), bone = inventory.GetAmount("bone_0"),
                  gems = inventory.GetAmount("hc_item");
    ASSERT_TRUE(game.TapUI("Canvas/HUD/hud_map_button/Map").ok);
    WaitForScene(game, "Map_Scene");
    if (HasFatalFailure()) return;
    CollectExpeditionReward(game);
    if (HasFatalFailure()) return;
    EXPECT_EQ(inventory.GetAmount("meat"), meat + rewards[0].amount);
    EXPECT_EQ(inventory.GetAmount("bone_0"), bone + 10);
    EXPECT_EQ(inventory.GetAmount("hc_item"), gems + 10);
    EXPECT_FALSE(game::ExpeditionController::IsOnboardingActive());
    const auto active = game::ExpeditionController::GetActiveIds();
    EXPECT_EQ(active.size(), 5u);
    int widgets = 0;
    for (const auto& pin : game::ExpeditionController::Instance()->Pins)
        if (pin && pin->IsActivePin() && pin->GetComponent<game::ContextUIAttacher>()->contextUI()) ++widgets;
    EXPECT_EQ(widgets, 5) << "each active pin shows its widget";
    EXPECT_EQ(scenario::SavedValue(game, "completed_expedition"), "") << "paid once";
    (void)pinId;

    // A pin's widget opens its briefing; the way back asks, then the camp.
    for (const auto& pin : game::ExpeditionController::Instance()->Pins) {
        if (!pin || !pin->IsActivePin()) continue;
        auto* widget = dynamic_cast<game::ExpeditionPinHuntContextUI*>(
            pin->GetComponent<game::ContextUIAttacher>()->contextUI());
        ASSERT_NE(widget, nullptr);
        if (!widget->Container->activeSelf()) continue;
        const engine::Vector2 at = engine::UI::ScreenCenterOf(
            widget->FocusButton->gameObject()->GetComponent<engine::RectTransform>());
        game.Tap(at.x, at.y);
        game.StepSeconds(1.0);
        briefing = game::ExpeditionPanelController::Instance();
        ASSERT_TRUE(briefing->IsOpen()) << "tapped at " << at.x << ", " << at.y;
        EXPECT_EQ(briefing->shown(), pin->Data) << "the briefing of the tapped pin";
        Ok(game, "press Close");
        break;
    }
    game.StepSeconds(0.5);
    ASSERT_TRUE(game.TapUI("Canvas/HUD/hud_map_back/Camp").ok);
    game.StepSeconds(0.5);
    Ok(game, "press Yes");
    WaitForScene(game, "Game_Scene");
}

TEST(ExpeditionScenario, AnInvasionCutShortComesBackAndAWonBotPaysAfterARestart) {
    GameHarness game;
    BootToCamp(game);
    if (HasFatalFailure()) return;
    LevelTo(game, 20);
    if (HasFatalFailure()) return;
    ReadScreens(game, 20.0);
    AnswerScreens(game);
    if (HasFatalFailure()) return;
    Strengthen(game);

    // The invasion, called now; the game is killed while the band is in the circle.
    game::InvasionSpawner* spawner = game::InvasionSpawner::Instance();
    ASSERT_NE(spawner, nullptr);
    // Called from outside the invasion circles (each within 15 of its centre), inside the camp.
    scenario::WalkTo(game, {21.0f, 0.0f, 14.0f}, 1.0f);
    Ok(game, "cheat invasion");
    for (int i = 0; i < 40 && spawner->Enemies().size() < 11; ++i)
        game.StepSeconds(0.25);
    ASSERT_EQ(spawner->Enemies().size(), 11u)
        << "ten and the fighting leader" << game.Run("show invasion").out;
    EXPECT_GT(spawner->LockedCount(), 0u) << "the resources inside are locked";
    Ok(game, "save");
    game.Restart();
    BootToCamp(game);
    if (HasFatalFailure()) return;
    scenario::DeclineSpecialOffers(game); // the running offers open again at each start
    spawner = game::InvasionSpawner::Instance();
    // The band is saved at its size; the leader counts from the first death on.
    EXPECT_EQ(scenario::SavedValue(game, "enemy_count_circle"), "10");
    auto arrived = [] { return engine::FindObjectsOfType<game::NPCInvasionEnemyController>().size(); };
    for (int i = 0; i < 40 && arrived() < 11; ++i)
        game.StepSeconds(0.25);
    game.StepSeconds(1.0);
    EXPECT_EQ(arrived(), 11u) << "the ten that lived and a new fighting leader, dead ones included";
    ASSERT_TRUE(spawner->IsActive());

    // Cleared: the resources come back and an egg drops.
    for (int i = 0; i < 400 && spawner->IsActive(); ++i) {
        AnswerScreens(game);
        for (const auto& enemy : spawner->Enemies()) {
            if (!enemy || enemy->GetHPController()->IsDead()) continue;
            const engine::Vector3 at = enemy->transform()->position();
            char line[96];
            std::snprintf(line, sizeof line, "walk %.3f %.3f 1.5", static_cast<double>(at.x),
                          static_cast<double>(at.z));
            game.Run(line);
            break;
        }
        game.StepSeconds(1.0);
    }
    ASSERT_FALSE(spawner->IsActive()) << game.Run("show invasion player").out;
    EXPECT_EQ(spawner->LockedCount(), 0u);
    EXPECT_EQ(scenario::SavedValue(game, "enemy_count_circle"), "0");
    game.StepSeconds(1.0);
    EXPECT_FALSE(engine::FindObjectsOfType<game::DroppedEggController>().empty()) << "the invasion's egg";

    // A bot: its widget's Hunt opens its briefing; the hunt is won; a restart pays it in the camp.
    auto* bots = engine::FindObjectOfType<game::ExpeditionBotSpawnController>();
    ASSERT_NE(bots, nullptr);
    ASSERT_FALSE(bots->Bots().empty()) << "the onboarding brings a bot at once";
    game::ExpeditionBotStatController* bot = bots->Bots().front().Get();
    const engine::Vector3 at = bot->transform()->position();
    scenario::WalkTo(game, at, 2.0f);
    game.StepSeconds(1.0);
    EXPECT_TRUE(bot->IsPlayerInside());
    ASSERT_TRUE(
        game.TapUI(
                "Canvas/_context_ui_parent_first/expedition_bot_context_ui(Clone)/Container/Maximised/Hunt")
            .ok);
    game.StepSeconds(1.0);
    game::ExpeditionPanelController* briefing = game::ExpeditionPanelController::Instance();
    ASSERT_TRUE(briefing->IsOpen());
    EXPECT_EQ(briefing->shown(), bot->ExpeditionPinData()) << "the bot's own record";
    Ok(game, "press Start");
    WinExpedition(game);
    if (HasFatalFailure()) return;
    LeaveToCamp(game);
    if (HasFatalFailure()) return;
    // Killed on the camp's reward panel before Collect: the next start pays again.
    game.Restart();
    auto& inventory = game::InventoryController::Instance();
    const int64_t bone = inventory.GetAmount("bone_0");
    BootToCamp(game);
    if (HasFatalFailure()) return;
    CollectExpeditionReward(game);
    if (HasFatalFailure()) return;
    EXPECT_EQ(inventory.GetAmount("bone_0"), bone + 10);
    EXPECT_FALSE(game::ExpeditionController::IsOnboardingActive()) << "a won bot ends the onboarding";
}

} // namespace
