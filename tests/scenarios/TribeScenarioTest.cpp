// The river tribe as a player meets it: its region opens with a level, the
// marker over the tribe expands close by, the first tap plays its dialogue and
// starts its chain; held fiber makes the first task claimable, the claim pays
// through the reward panel, takes the fiber and shows a village object; the
// panel comes back and its Find leads to the herd of the next task, three kills
// of which count; a restart in the middle of the hunt keeps the progress.
#include <gtest/gtest.h>

#include <string>

#include "camp/tribe/TribeController.h"
#include "core/scene/SceneCache.h"
#include "engine/object/Find.h"
#include "engine/util/Format.h"
#include "screens/rewards/RewardPanelController.h"
#include "screens/tribe/TribePanel.h"
#include "tests/scenarios/ScenarioSteps.h"
#include "tests/support/GameHarness.h"
#include "ui/panels/DialogPanelController.h"
#include "ui/tutorial/Finger.h"
#include "ui/widgets/ContextUIAttacher.h"
#include "ui/widgets/TribeContextUI.h"
#include "world/camera/CameraHighlightController.h"
#include "world/enemies/EnemyGroupController.h"
#include "world/enemies/NPCEnemyController.h"
#include "world/inventory/InventoryController.h"
#include "world/player/PlayerController.h"
#include "world/player/PlayerLevelXPController.h"

namespace {

using scenario::AnswerScreens;
using scenario::BootToCamp;
using support::GameHarness;

constexpr const char* kWidget = "Canvas/_context_ui_parent_first/tribe_context_ui(Clone)";
constexpr const char* kRows = "Canvas/Panels/tribe_panel/Container/Scroll/Viewport/Content";

/// Taps through the dialogue on top.
void ReadDialogue(GameHarness& game) {
    for (int i = 0; i < 20 && game::DialogPanelController::Instance()->IsActive(); ++i) {
        game.Tap(540, 960);
        game.StepSeconds(0.4);
    }
    ASSERT_FALSE(game::DialogPanelController::Instance()->IsActive());
}

game::TribeController* Fisher() { return game::TribeController::GetTribeController("tribe_fisher"); }

game::TribeContextUI* FisherWidget() {
    auto* attacher = Fisher()->GetComponent<game::ContextUIAttacher>();
    return attacher ? dynamic_cast<game::TribeContextUI*>(attacher->contextUI()) : nullptr;
}

using scenario::Herd;

/// Steers into the herd until the tribe has counted `kills` in all, as a player does.
void HuntUntil(GameHarness& game, const std::string& spawnPoint, int32_t kills) {
    for (int i = 0; i < 120 && Fisher()->OngoingTaskProgress() < kills; ++i) {
        if (game::SceneCache::Instance().IsAnyPanelOpen() || game::DialogPanelController::Instance()->IsActive()) {
            ASSERT_NO_FATAL_FAILURE(AnswerScreens(game));
            continue;
        }
        game::EnemyGroupController* herd = Herd(spawnPoint);
        ASSERT_NE(herd, nullptr);
        scenario::ChaseOnce(game, *herd);
    }
    ASSERT_GE(Fisher()->OngoingTaskProgress(), kills) << game.Run("show tribes herds").out;
}

void Walk(GameHarness& game, float x, float z) {
    const auto walk = game.Run(engine::Format("walk {0} {1} 1", x, z));
    ASSERT_TRUE(walk.ok) << walk.err;
    game.StepFrames(3);
}

/// Up to the river herd's level (the region opens a level earlier), then by the tribe.
void ReachTheTribe(GameHarness& game) {
    ASSERT_TRUE(game.Run("cheat xp 1000").ok);
    game.StepSeconds(1);
    ASSERT_NO_FATAL_FAILURE(AnswerScreens(game));
    ASSERT_GE(game::PlayerLevelXPController::Instance().level(), 5);
    // The river herd bites: meat buys damage and health first, as a player would.
    ASSERT_TRUE(game.Run("cheat item meat 10000").ok);
    ASSERT_TRUE(game.Run("press Upgrades").ok);
    game.StepSeconds(1);
    for (int i = 0; i < 8; ++i) {
        ASSERT_TRUE(game.Run("press BuyDamage").ok);
        ASSERT_TRUE(game.Run("press BuyHp").ok);
        game.StepSeconds(0.3);
    }
    ASSERT_TRUE(game.Run("press Camp").ok);
    ASSERT_NO_FATAL_FAILURE(AnswerScreens(game));
    ASSERT_NO_FATAL_FAILURE(Walk(game, -20, -8));
    ASSERT_NO_FATAL_FAILURE(Walk(game, -28, -9));
}

TEST(TribeScenario, MeetClaimHuntAndRestartMidHunt) {
    GameHarness game;
    BootToCamp(game);
    if (HasFatalFailure()) return;
    game::TribeController* tribe = Fisher();
    ASSERT_NE(tribe, nullptr);
    EXPECT_TRUE(tribe->IsNotStarted());
    EXPECT_FALSE(FisherWidget()->IsVisible()) << "the region is still walled off";

    ASSERT_NO_FATAL_FAILURE(ReachTheTribe(game));
    game::TribeContextUI* widget = FisherWidget();
    ASSERT_NE(widget, nullptr);
    ASSERT_TRUE(widget->IsVisible());
    ASSERT_TRUE(widget->LockedContainer->activeSelf()) << "close by, the first meeting";
    game.StepFrames(2);
    EXPECT_TRUE(game::Finger::IsFingerActive("first_tribe_meeting")) << "a finger points at the meeting";

    // The first meeting: the dialogue plays over the opened panel, the chain starts.
    ASSERT_TRUE(game.TapUI(std::string(kWidget) + "/Container/Expanded/Locked/Meet").ok);
    game.StepSeconds(0.5);
    EXPECT_TRUE(game::DialogPanelController::Instance()->IsActive());
    EXPECT_EQ(tribe->TaskIndex(), 0);
    EXPECT_EQ(scenario::SavedValue(game, "task_index_tribe_fisher"), "0");
    EXPECT_EQ(scenario::SavedValue(game, "completed_first_tribe_meeting"), "true") << "the meeting's finger is done";
    game::TribePanel* panel = game::TribePanel::Instance();
    ASSERT_TRUE(panel->IsOpen());
    ASSERT_NO_FATAL_FAILURE(ReadDialogue(game));
    EXPECT_EQ(panel->TaskCounterLabel->text(), "0/6");

    // Fiber in hand makes the first task claimable at once.
    auto& inventory = game::InventoryController::Instance();
    ASSERT_TRUE(game.Run("cheat GetResources").ok);
    game.StepFrames(2);
    const int32_t fiber = inventory.GetAmount("fiber");
    ASSERT_GE(fiber, 80);
    EXPECT_TRUE(tribe->IsCurrentTaskClaimable());
    EXPECT_EQ(panel->TaskCounterLabel->text(), "1/6");
    const int32_t gems = inventory.GetAmount("hc_item");
    const int32_t bones = inventory.GetAmount("bone_0");
    ASSERT_TRUE(game.TapUI(std::string(kRows) + "/tribe_task_component(Clone)/Collectable/Claim").ok);
    game.StepSeconds(0.5);
    EXPECT_EQ(inventory.GetAmount("fiber"), fiber - 80) << "the tribe takes what the task asked for";
    EXPECT_EQ(tribe->TaskIndex(), 1);
    ASSERT_TRUE(game::RewardPanelController::Instance()->IsOpen());
    EXPECT_FALSE(panel->IsOpen()) << "a village object comes: the camera will show it";
    game.Run("press Chest");
    bool continued = false;
    for (int i = 0; i < 20 && !continued; ++i) {
        game.StepSeconds(0.5);
        continued = game.Run("press Continue").ok;
    }
    ASSERT_TRUE(continued) << game.Run("show screen").out;
    game.StepSeconds(0.5);
    EXPECT_EQ(inventory.GetAmount("hc_item"), gems + 5);
    EXPECT_EQ(inventory.GetAmount("bone_0"), bones + 10);
    engine::GameObject* hut = tribe->VisualUnlocks.front().Object.Get();
    ASSERT_NE(hut, nullptr);
    EXPECT_FALSE(hut->activeSelf()) << "the camera has yet to reach the tribe";

    // The camera visits the village, the object pops up, the panel comes back on the hunt.
    for (int i = 0; i < 40 && !panel->IsOpen(); ++i) game.StepSeconds(0.25);
    EXPECT_TRUE(hut->activeSelf()) << "the claimed task shows its village object";
    ASSERT_TRUE(panel->IsOpen());
    EXPECT_EQ(panel->TaskCounterLabel->text(), "1/6");
    ASSERT_TRUE(game.Run("press Find").ok);
    game.StepFrames(2);
    EXPECT_FALSE(panel->IsOpen());
    EXPECT_TRUE(game::CameraHighlightController::Instance()->IsAnimating()) << "the camera flies to the herd";
    ASSERT_NO_FATAL_FAILURE(AnswerScreens(game));

    // Two kills, then a restart: the progress stays.
    ASSERT_NO_FATAL_FAILURE(HuntUntil(game, "HerdDinoU0", 2));
    const int32_t progress = tribe->OngoingTaskProgress();
    ASSERT_TRUE(game.Run("save").ok);
    game.Restart();
    BootToCamp(game);
    if (HasFatalFailure()) return;
    tribe = Fisher();
    ASSERT_NE(tribe, nullptr);
    EXPECT_EQ(tribe->TaskIndex(), 1);
    EXPECT_EQ(tribe->OngoingTaskProgress(), progress);
    hut = tribe->VisualUnlocks.front().Object.Get();
    EXPECT_TRUE(hut != nullptr && hut->activeSelf()) << "the village keeps what was built";
    ASSERT_NO_FATAL_FAILURE(AnswerScreens(game));
    ASSERT_NO_FATAL_FAILURE(Walk(game, -20, -8));
    ASSERT_NO_FATAL_FAILURE(HuntUntil(game, "HerdDinoU0", 3));
    EXPECT_TRUE(tribe->IsCurrentTaskClaimable());

    // Close by, the widget's detail offers the claim from the world.
    ASSERT_NO_FATAL_FAILURE(Walk(game, -20, -8));
    ASSERT_NO_FATAL_FAILURE(Walk(game, -28, -9));
    widget = FisherWidget();
    ASSERT_NE(widget, nullptr);
    EXPECT_TRUE(widget->ActiveContainer->activeSelf());
    EXPECT_TRUE(widget->CompleteContainer->activeSelf());
    EXPECT_EQ(widget->TotalProgressLabel->text(), "Quest 2 / 6");
}

} // namespace
