// The task cards and idle play as a player meets them: the first finished task is
// collected by tapping its card (the finger on it goes for good, also after a
// restart); "Auto" hands the rider to idle play, which empties a full stack box,
// fills the keep's order and finishes its construction by itself; a restart plays
// on by itself, and a drag on the joystick takes the rider back.
#include <gtest/gtest.h>

#include <string>

#include "camp/buildings/BuildingHarvestController.h"
#include "camp/tasks/TaskController.h"
#include "core/save/Database.h"
#include "core/scene/SceneCache.h"
#include "engine/object/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UI.h"
#include "screens/tasks/TaskComponent.h"
#include "screens/tasks/TaskHUD.h"
#include "tests/scenarios/ScenarioSteps.h"
#include "tests/support/GameHarness.h"
#include "ui/hud/IdlePlayHUD.h"
#include "ui/tutorial/Finger.h"
#include "world/inventory/InventoryController.h"
#include "world/player/PlayerLevelXPController.h"
#include "world/player/PlayerIdleController.h"
#include "world/stack/StackBox.h"

namespace {

using support::GameHarness;

game::TaskComponent* CardOf(int index) {
    const auto& list = *game::TaskController::Instance().OngoingTasks;
    return game::TaskHUD::Instance()->CardOf(&list[static_cast<size_t>(index)]);
}

std::string PathOf(const engine::Component* c) { return engine::UI::PathOf(c->gameObject()); }

/// Taps the element as a player would. A hit test first: until one runs after a scene
/// load, an element's screen centre reads from the canvas's old size.
void TapOn(GameHarness& game, const engine::Component* c) {
    ASSERT_TRUE(game.Run("hit 1 1").ok);
    ASSERT_TRUE(game.TapUI(PathOf(c)).ok);
    game.StepFrames(3);
}

game::BuildingHarvestController* Keep() {
    return dynamic_cast<game::BuildingHarvestController*>(scenario::FindBuilding("keep"));
}

TEST(IdlePlayScenario, CardsCollectAutoPlaysTheCampRestartResumesADragTakesOver) {
    GameHarness game;
    scenario::BootToCamp(game);
    if (HasFatalFailure()) return;
    game::TaskController& tasks = game::TaskController::Instance();
    ASSERT_EQ(tasks.OngoingTasks->size(), 2u);
    game::TaskComponent* harvest = CardOf(0);
    ASSERT_NE(harvest, nullptr) << "the first task has its card";
    EXPECT_EQ(harvest->ProgressLabel->text(), "0 / 30");

    // Harvesting moves the card on; done, it shows Collect and the finger on it.
    tasks.Track(game::TaskType::Harvest, 30, std::nullopt);
    game.StepSeconds(1.0);
    ASSERT_TRUE(harvest->CollectButton->gameObject()->activeInHierarchy());
    EXPECT_TRUE(game::Finger::IsFingerActive("first_task_collect")) << "the finger points at the first Collect";
    const int32_t xp = game::PlayerLevelXPController::Instance().currentXP();
    TapOn(game, harvest->CollectButton.Get());
    game.StepSeconds(1.0);
    EXPECT_EQ(game::PlayerLevelXPController::Instance().currentXP(), xp + 35);
    ASSERT_EQ(tasks.OngoingTasks->size(), 1u);
    EXPECT_EQ((*tasks.OngoingTasks)[0].Type, game::TaskType::UpgradeBuilding);
    EXPECT_NE(CardOf(0), nullptr) << "the building task keeps its own card";
    EXPECT_FALSE(game::Finger::IsFingerActive("first_task_collect"));
    EXPECT_EQ(scenario::SavedValue(game, "completed_first_task_collect"), "true");

    // After a restart the completed finger stays away.
    ASSERT_TRUE(game.Run("save").ok);
    game.Restart();
    scenario::BootToCamp(game);
    if (HasFatalFailure()) return;
    EXPECT_EQ(engine::GameObject::Find("Canvas/HUD/hud_tasks/Tasks/Card0/Collectable/CollectFinger"), nullptr);
    EXPECT_TRUE(game::Finger::IsCompleted("first_task_collect"));

    // "Auto": the rider plays the camp by itself.
    game::BuildingHarvestController* keep = Keep();
    ASSERT_NE(keep, nullptr);
    game::IdlePlayHUD* autoSwitch = game::IdlePlayHUD::Instance();
    ASSERT_NE(autoSwitch, nullptr);
    TapOn(game, autoSwitch->Toggle.Get());
    game::PlayerIdleController& idle = game::PlayerIdleController::Instance();
    EXPECT_TRUE(idle.IsIdle);
    EXPECT_FALSE(idle.IsPaused());
    EXPECT_EQ(scenario::SavedValue(game, "play_idle"), "true");
    bool filled = false, constructed = false, full = false, emptied = false;
    int builtAt = -1;
    for (int second = 0; second < 480 && !(filled && constructed && emptied); ++second) {
        game.StepSeconds(1.0);
        // The player still taps the finished cards and the level-up's pages; the level
        // grows the circle over the keep's stack box.
        for (const auto& card : game::TaskHUD::Instance()->TaskComponents)
            if (card && card->IsActive() && card->CollectButton->gameObject()->activeInHierarchy()) TapOn(game, card.Get()->CollectButton.Get());
        if (game::SceneCache::Instance().IsAnyPanelOpen()) (void)game.Run("press Continue");
        filled = filled || keep->isUpgradeOngoing() || keep->level >= 1;
        if (!constructed && keep->level >= 1) builtAt = second;
        constructed = constructed || keep->level >= 1;
        // The keep's worker stacks its box; idle play empties it once it is over 80 % full.
        const game::StackBox* box = keep->StackBox.Get();
        if (box == nullptr) continue;
        full = full || static_cast<float>(box->CurrentStack()) > 0.8f * static_cast<float>(box->MaxSize);
        emptied = emptied || (full && box->CurrentStack() == 0);
    }
    EXPECT_TRUE(filled) << "the keep's order";
    EXPECT_TRUE(constructed) << "the keep's construction";
    EXPECT_LT(builtAt, 300) << "harvested, delivered and built within five minutes";
    EXPECT_TRUE(emptied) << "the keep's stack box, stacked by its new worker";
    EXPECT_TRUE(idle.IsIdle);

    // A restart finds idle play on and plays on.
    ASSERT_TRUE(game.Run("save").ok);
    game.Restart();
    scenario::BootToCamp(game);
    if (HasFatalFailure()) return;
    game.StepSeconds(0.5);
    game::PlayerIdleController& again = game::PlayerIdleController::Instance();
    EXPECT_TRUE(again.IsIdle);
    EXPECT_FALSE(again.IsPaused());
    EXPECT_TRUE(game::IdlePlayHUD::Instance()->Toggle->isOn());

    // A drag on the joystick takes the rider back.
    ASSERT_TRUE(game.Drag(540, 700, 540, 900, 0.5).ok);
    game.StepFrames(2);
    EXPECT_FALSE(again.IsIdle);
    EXPECT_TRUE(again.IsPaused());
    EXPECT_FALSE(game::IdlePlayHUD::Instance()->Toggle->isOn());
    EXPECT_EQ(scenario::SavedValue(game, "play_idle"), "false");
}

} // namespace
