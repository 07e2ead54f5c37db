// The tribe widget and the tribe panel in the shipped camp: when the widget
// shows, its edge pointer, its detail around the panel, its labels; the
// panel's counter and rows, its first opening, an unknown tribe, the textures
// its rows and the widget make, and the end dialogue after the last claim.
#include <gtest/gtest.h>

#include <string>

#include "camp/regions/RegionController.h"
#include "camp/tribe/TribeController.h"
#include "core/scene/SceneCache.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/RenderTexture.h"
#include "modes/arena/LastManStandingBuildingController.h"
#include "screens/rewards/RewardPanelController.h"
#include "screens/tribe/TribePanel.h"
#include "tests/scenarios/ScenarioSteps.h"
#include "tests/support/GameHarness.h"
#include "ui/panels/DialogPanelController.h"
#include "ui/tutorial/TutorialObjectIndicatorController.h"
#include "ui/widgets/ContextUIAttacher.h"
#include "ui/widgets/TribeContextUI.h"
#include "world/enemies/EnemyGroupController.h"
#include "world/inventory/InventoryController.h"
#include "world/land/CircleLandController.h"
#include "world/player/PlayerController.h"
#include "world/player/PlayerLevelXPController.h"

namespace {

using game::TribeContextUI;
using game::TribeController;
using game::TribePanel;

// Checks the tribe widget and the tribe panel in a camp booted by the scenario steps and raised to
// level 17. Tests move a tribe on through its TribeController, place the rider near or far, and
// step frames before reading the screen. The widget opens its detail by the rider's nearness, the
// panel opens by Display, and the detail gives way while the panel is open. The tutorial arrow,
// the dialogue, the reward panel and the texture count are shared by the whole game, so tests
// clear them or compare with an earlier value.
bool Shown(const engine::GameObject* object) { return object != nullptr && object->activeInHierarchy(); }
template <class T> bool Shown(const engine::Ref<T>& c) { return c && Shown(c->gameObject()); }
// Needed beside the template, which would ask a GameObject for its own gameObject(); a plain
// function wins over a template that fits equally well.
bool Shown(const engine::Ref<engine::GameObject>& o) { return Shown(o.Get()); }

class TribeScreensTest : public ::testing::Test {
protected:
    void SetUp() override {
        scenario::BootToCamp(game_);
        // A fatal failure inside BootToCamp returns from that function only, so the set-up has to
        // stop here itself.
        if (HasFatalFailure()) return;
        // Up to level 17: the west shore and the south cliffs are open, the north hills not.
        ASSERT_TRUE(game_.Run("cheat xp 12000").ok);
        // Gives the screens raised by the level-ups time to appear before AnswerScreens deals with
        // them.
        game_.StepSeconds(1);
        ASSERT_NO_FATAL_FAILURE(scenario::AnswerScreens(game_));
    }

    static TribeController* Tribe(const std::string& id) { return TribeController::GetTribeController(id); }
    // Null has several meanings: no attacher, a widget of another kind, or no widget at present,
    // as after the tribe is finished.
    static TribeContextUI* Widget(TribeController* tribe) {
        auto* attacher = tribe->GetComponent<game::ContextUIAttacher>();
        return attacher ? dynamic_cast<TribeContextUI*>(attacher->contextUI()) : nullptr;
    }
    /// Puts the rider there (body and all), as if it had walked.
    void PlayerAt(float x, float z) {
        game::PlayerController* player = game::PlayerController::Instance();
        // The body holds a position of its own. Moving the transform alone would leave the two
        // apart, so both are set, and three frames let the widgets see the new distance.
        player->transform()->SetPosition({x, 0, z});
        if (auto* body = player->GetComponent<engine::Rigidbody>()) body->SetPosition({x, 0, z});
        game_.StepFrames(3);
    }
    static TribePanel& Panel() { return *TribePanel::Instance(); }

    support::GameHarness game_;
};

TEST_F(TribeScreensTest, AFinishedTribeOrOneInALockedRegionShowsNoWidget) {
    TribeController* sky = Tribe("tribe_sky");  // its hills open at level 21
    ASSERT_NE(sky, nullptr);
    ASSERT_NE(Widget(sky), nullptr);
    EXPECT_FALSE(Widget(sky)->IsVisible());
    EXPECT_FALSE(Shown(Widget(sky)->OutOfIndicatorPos));

    TribeController* fisher = Tribe("tribe_fisher");
    ASSERT_TRUE(Widget(fisher)->IsVisible());
    fisher->FinishAll();
    game_.StepFrames(2);
    EXPECT_EQ(Widget(fisher), nullptr) << "back to the pool";
    // A null at the attacher alone would not prove it: a widget could have been let go and still
    // follow the tribe. So the live widgets are searched too.
    for (auto* widget : engine::FindObjectsOfType<TribeContextUI>()) {
        if (widget->tribeController.Get() == fisher) ADD_FAILURE() << "a widget still follows the finished tribe";
    }
    // The same TribeController is used on after the reset, but its widget is looked up afresh, as
    // the old one went back to the pool.
    ASSERT_TRUE(game_.Run("cheat ResetTribeProgress").ok);
    ASSERT_NO_FATAL_FAILURE(scenario::AnswerScreens(game_));  // the building's visit, if any
    EXPECT_TRUE(fisher->IsNotStarted());
    ASSERT_NE(Widget(fisher), nullptr) << "a reset tribe has its widget again";
    EXPECT_TRUE(Widget(fisher)->IsVisible());
}

TEST_F(TribeScreensTest, AClaimableTaskPointsFromAnywhereAnOrdinaryOneOnlyWithinFiveTimesTheProximity) {
    TribeController* stone = Tribe("tribe_stone");
    stone->Unlock();  // 300 clay
    PlayerAt(0, 38);  // 71 away: beyond five times the proximity (60)
    TribeContextUI* widget = Widget(stone);
    ASSERT_NE(widget, nullptr);
    ASSERT_TRUE(widget->IsVisible());
    EXPECT_FALSE(Shown(widget->OutOfIndicatorPos));
    // The full 300 makes the task claimable. The rider has not moved, so the pointer that now
    // shows is due to the claim alone.
    game::InventoryController::Instance().AddItem("clay", 300);
    game_.StepFrames(2);
    EXPECT_TRUE(Shown(widget->OutOfIndicatorPos)) << "a claimable task calls from anywhere";
    EXPECT_TRUE(Shown(widget->CompleteOutOfViewContainer));
    EXPECT_FALSE(Shown(widget->InformationalOutOfViewContainer));
    PlayerAt(0, 10);
    // Taking the clay away turns the task back into an ordinary one, with the rider now near
    // enough for its pointer.
    game::InventoryController::Instance().RemoveItems("clay", 300);
    game_.StepFrames(2);
    EXPECT_TRUE(Shown(widget->OutOfIndicatorPos)) << "an ordinary task within five times the proximity";
    EXPECT_TRUE(Shown(widget->InformationalOutOfViewContainer));
}

TEST_F(TribeScreensTest, WithThePanelOpenTheDetailHidesAndComesBackRewritten) {
    TribeController* fisher = Tribe("tribe_fisher");
    fisher->Unlock();  // 80 fiber
    PlayerAt(-28, -8.5f);
    TribeContextUI* widget = Widget(fisher);
    ASSERT_TRUE(Shown(widget->ActiveContainer));
    // Read and not assumed, because the camp may give fiber of its own. With 0 held the label
    // would go from "0 / 80" to "10 / 80".
    const int32_t held = game::InventoryController::Instance().GetAmount("fiber");
    EXPECT_EQ(widget->ProgressLabel->text(), std::to_string(held) + " / 80");
    Panel().Display("tribe_fisher");
    game_.StepFrames(2);
    EXPECT_FALSE(Shown(widget->ActiveContainer));
    // Added while the detail is hidden, so the label has to be brought up to date by the time the
    // detail returns.
    game::InventoryController::Instance().AddItem("fiber", 10);
    Panel().Close();
    game_.StepFrames(2);
    EXPECT_TRUE(Shown(widget->ActiveContainer));
    EXPECT_EQ(widget->ProgressLabel->text(), std::to_string(held + 10) + " / 80");
}

TEST_F(TribeScreensTest, AnEliteHuntPointsTheArrowAtItsGroupAndTheWidgetClearsAPointerAtItsTribe) {
    using game::TutorialObjectIndicatorController;
    TutorialObjectIndicatorController* arrow = TutorialObjectIndicatorController::Instance();
    ASSERT_NE(arrow, nullptr) << "the camp has the tutorial arrow";
    // The level-ups of the fixture unlocked the arena, whose building the arrow shows until visited.
    if (auto* arena = game::LastManStandingBuildingController::Instance()) arrow->ClearLookAtObject(arena->gameObject());
    TribeController* fisher = Tribe("tribe_fisher");
    PlayerAt(0, 38);  // away from the tribe: its detail stays closed
    fisher->Unlock();
    EXPECT_EQ(arrow->OverrideTarget(), nullptr) << "a harvest task points nowhere";
    // Unlock leaves the chain at index 0, so three advances reach index 3, the fourth task.
    for (int i = 0; i < 3; ++i) fisher->AdvanceTask();  // the fourth task: two elites of dino_c_4
    game::EnemyGroupController* group = TribeController::FindEliteGroup("dino_c_4");
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(arrow->OverrideTarget(), group->gameObject()) << "the new hunt leads the arrow to its elites";

    // The task card's Find points at the tribe itself; reaching the tribe clears that, and only that.
    TutorialObjectIndicatorController::Point(fisher->gameObject());
    EXPECT_EQ(arrow->OverrideTarget(), fisher->gameObject());
    PlayerAt(-28, -8.5f);
    ASSERT_TRUE(Shown(Widget(fisher)->ActiveContainer));
    EXPECT_EQ(arrow->OverrideTarget(), nullptr) << "the widget's rewrite clears the pointer at its tribe";
    TutorialObjectIndicatorController::Point(group->gameObject());
    // Brings one more rewrite while the arrow points at the elites, to show that the clearing
    // depends on the arrow's target.
    fisher->SetOngoingTaskProgress(1);  // a kill: the detail is rewritten
    game_.StepFrames(2);
    EXPECT_EQ(Widget(fisher)->ProgressLabel->text(), "1 / 2");
    EXPECT_EQ(arrow->OverrideTarget(), group->gameObject()) << "a pointer elsewhere stays";
}

TEST_F(TribeScreensTest, TheChainLabelCountsAClaimableTaskAsDone) {
    TribeController* fisher = Tribe("tribe_fisher");
    fisher->Unlock();
    fisher->SetTaskIndex(3);  // the fourth task of six
    PlayerAt(-28, -8.5f);
    TribeContextUI* widget = Widget(fisher);
    ASSERT_TRUE(Shown(widget->ActiveContainer));
    // Index 3 means three tasks done, hence 3 of 6. At progress 2 of 2 the fourth is claimable and
    // counted, so the label says 4 though the index has not moved.
    EXPECT_EQ(widget->TotalProgressLabel->text(), "Quest 3 / 6");
    EXPECT_FALSE(Shown(widget->CompleteContainer));
    fisher->SetOngoingTaskProgress(2);
    game_.StepFrames(2);
    EXPECT_EQ(widget->TotalProgressLabel->text(), "Quest 4 / 6");
    EXPECT_TRUE(Shown(widget->CompleteContainer));
    EXPECT_FALSE(Shown(widget->FindButton)) << "claimable: nothing to find";
}

TEST_F(TribeScreensTest, AHarvestTaskShowsItsItemAndNeverFind) {
    TribeController* fisher = Tribe("tribe_fisher");
    // The chain has not started, so this display starts it and brings up a dialogue, which is
    // tapped away before the panel is closed.
    Panel().Display("tribe_fisher");  // the first meeting: fiber
    game_.StepFrames(3);
    const auto& row = *Panel().instantiatedComponents().front();
    EXPECT_TRUE(Shown(row.Icon));
    EXPECT_FALSE(Shown(row.Render));
    EXPECT_EQ(row.Icon->sprite, "Icons/fiber_icon");
    EXPECT_FALSE(Shown(row.FindButton));
    // At most 20 taps, 0.4 seconds apart, so a dialogue that does not close cannot keep the loop
    // going beyond 8 seconds.
    for (int i = 0; i < 20 && game::DialogPanelController::Instance()->IsActive(); ++i) {
        game_.Tap(540, 960);
        game_.StepSeconds(0.4);
    }
    Panel().Close();
    PlayerAt(-28, -8.5f);
    TribeContextUI* widget = Widget(fisher);
    ASSERT_TRUE(Shown(widget->ActiveContainer));
    EXPECT_TRUE(Shown(widget->Icon));
    EXPECT_FALSE(Shown(widget->Render));
    EXPECT_FALSE(Shown(widget->FindButton));
}

TEST_F(TribeScreensTest, PanelRowsShowCollectedClaimableAndLockedTasks) {
    TribeController* fisher = Tribe("tribe_fisher");
    fisher->Unlock();
    fisher->SetTaskIndex(3);
    fisher->SetOngoingTaskProgress(2);
    Panel().Display("tribe_fisher");
    game_.StepFrames(3);
    // Three collected tasks and the claimable one make 4.
    EXPECT_EQ(Panel().TaskCounterLabel->text(), "4/6");
    const auto& rows = Panel().instantiatedComponents();
    // Fatal, as the loop below indexes six rows without looking at the size.
    ASSERT_EQ(rows.size(), 6u);
    for (int i = 0; i < 6; ++i) {
        const game::TribeTaskComponent& row = *rows[static_cast<size_t>(i)];
        SCOPED_TRACE("row " + std::to_string(i));
        EXPECT_EQ(Shown(row.CollectedContainer), i < 3);
        EXPECT_EQ(Shown(row.CollectableContainer), i == 3);
        EXPECT_EQ(Shown(row.LockedContainer), i > 3);
        EXPECT_EQ(Shown(row.ExpandedRewardContainer), i <= 3) << "all rewards once collectable or collected";
        EXPECT_EQ(Shown(row.SingleRewardContainer), i > 3);
        EXPECT_EQ(Shown(row.ObjectiveContainer), i <= 3);
        EXPECT_EQ(Shown(row.ProgressBar), i == 3);
    }
    EXPECT_EQ(rows[3]->ProgressLabel->text(), "2 / 2");
    EXPECT_TRUE(Shown(rows[3]->SpecialBackgroundVFX)) << "an elite hunt";
    // The three collected rows above, 260 each, give an offset of 780.
    EXPECT_FLOAT_EQ(Panel().GetOffsetOfFirstUnlockableUpgrade(), 3 * 260.0f) << "row 3 at the top";
}

TEST_F(TribeScreensTest, TheFirstOpeningStartsTheChainAndPlaysItsDialogueOnce) {
    TribeController* fisher = Tribe("tribe_fisher");
    ASSERT_TRUE(fisher->IsNotStarted());
    Panel().Display("tribe_fisher");
    game_.StepFrames(2);
    EXPECT_EQ(fisher->TaskIndex(), 0);
    auto* dialog = game::DialogPanelController::Instance();
    ASSERT_TRUE(dialog->IsActive());
    ASSERT_NE(dialog->CurrentDialog, nullptr);
    EXPECT_EQ(dialog->CurrentDialog->Id, "tribe_fisher_start");
    for (int i = 0; i < 20 && dialog->IsActive(); ++i) {
        game_.Tap(540, 960);
        game_.StepSeconds(0.4);
    }
    Panel().Close();
    // The same opening again: with the chain already started, the index stays at 0 and the start
    // dialogue does not return.
    Panel().Display("tribe_fisher");
    game_.StepFrames(2);
    EXPECT_EQ(fisher->TaskIndex(), 0);
    EXPECT_FALSE(dialog->IsActive());
}

TEST_F(TribeScreensTest, AnUnknownTribeOpensNothing) {
    Panel().Display("tribe_nobody");
    game_.StepFrames(2);
    // The panel's own state and the scene's record of open panels are separate, so both are asked.
    EXPECT_FALSE(Panel().IsOpen());
    EXPECT_FALSE(game::SceneCache::Instance().IsAnyPanelOpen());
}

TEST_F(TribeScreensTest, RowsAndWidgetsGiveTheirTexturesBack) {
    TribeController* fisher = Tribe("tribe_fisher");
    fisher->Unlock();
    fisher->SetTaskIndex(1);  // a hunt: the widget renders its dinosaur
    // The count covers the live textures of the whole game, so the test works with differences.
    // The rider is still away from the tribe, so the widget's portrait is not in this first
    // number.
    const int before = engine::RenderTexture::LiveCount();
    Panel().Display("tribe_fisher");
    game_.StepFrames(2);
    EXPECT_EQ(engine::RenderTexture::LiveCount(), before + 3) << "one portrait for each dinosaur row";
    Panel().Close();
    game_.StepFrames(2);
    EXPECT_EQ(engine::RenderTexture::LiveCount(), before);
    PlayerAt(-28, -8.5f);
    EXPECT_EQ(engine::RenderTexture::LiveCount(), before + 1) << "the widget's portrait";
    fisher->SetOngoingTaskProgress(1);
    game_.StepFrames(2);
    EXPECT_EQ(engine::RenderTexture::LiveCount(), before + 1) << "a kill redraws no portrait";
    fisher->FinishAll();
    game_.StepFrames(2);
    EXPECT_EQ(engine::RenderTexture::LiveCount(), before) << "a finished tribe's widget gives its texture back";
}

TEST_F(TribeScreensTest, TheLastClaimPlaysTheEndDialogueAfterContinue) {
    TribeController* fisher = Tribe("tribe_fisher");
    fisher->Unlock();
    // Index 5 is the last of the six tasks; with its progress set, the claim below ends the chain
    // and opens the reward.
    fisher->SetTaskIndex(5);
    fisher->SetOngoingTaskProgress(3);
    fisher->FinishCurrentTask();
    game_.StepSeconds(0.5);
    EXPECT_TRUE(fisher->IsFinished());
    ASSERT_TRUE(game::RewardPanelController::Instance()->IsOpen());
    auto* dialog = game::DialogPanelController::Instance();
    // The end dialogue waits until the reward panel is closed, so it must not be up yet.
    EXPECT_FALSE(dialog->IsActive());
    // The reward holds dinosaurs: their cards come first, then Continue.
    auto* reward = game::RewardPanelController::Instance();
    for (int i = 0; i < 40 && reward->IsOpen(); ++i) {
        // A chest still waiting takes the press; once there is none, the command fails and
        // Continue is tried instead. Forty rounds of half a second bound the wait at 20 seconds.
        if (!game_.Run("press Chest").ok) game_.Run("press Continue");
        game_.StepSeconds(0.5);
    }
    ASSERT_FALSE(reward->IsOpen()) << game_.Run("show screen").out;
    // Waits up to 5 seconds, in quarter-second steps, for the dialogue to follow the closing.
    for (int i = 0; i < 20 && !dialog->IsActive(); ++i) game_.StepSeconds(0.25);
    ASSERT_TRUE(dialog->IsActive());
    EXPECT_EQ(dialog->CurrentDialog->Id, "tribe_fisher_end");
}

} // namespace
