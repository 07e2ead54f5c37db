// The camp's main road as a player plays it: walk to the trees, harvest until
// the pile holds enough, stand in the keep's order box until the order fills,
// let the construction run, press complete. The road is cut where the game is
// closed and started again (mid-order, mid-construction): each test plays the
// road up to its own part and proves what that part keeps or pays.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "app/Steering.h"
#include "camp/buildings/BuildingController.h"
#include "camp/harvest/HarvestableController.h"
#include "camp/harvest/HarvesterController.h"
#include "camp/orders/OrderBox.h"
#include "camp/tasks/TaskController.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UI.h"
#include "engine/util/Clock.h"
#include "tests/scenarios/ScenarioSteps.h"
#include "tests/support/GameHarness.h"
#include "ui/widgets/BuildingInfoContextUI.h"
#include "ui/widgets/ContextUIAttacher.h"
#include "world/inventory/InventoryController.h"
#include "world/player/PlayerController.h"
#include "world/player/PlayerLevelXPController.h"

namespace {

using scenario::BootToCamp;
using scenario::SavedValue;
using support::GameHarness;

game::PlayerController* Player() { return game::PlayerController::Instance(); }
int32_t Held(const char* item) { return game::InventoryController::Instance().GetAmount(item); }
/// Every collected item rides on the pile.
int32_t Carried() { return Held("wood") + Held("stone"); }

game::BuildingController* Keep() { return scenario::FindBuilding("keep"); }

using scenario::WalkTo;

/// Harvests `item` from the nearest ready harvestables until `amount` is held and nothing
/// is left in flight.
void HarvestUntil(GameHarness& game, const char* item, int32_t amount) {
    for (int visits = 0; visits < 30 && Held(item) < amount; ++visits) {
        // A handle: a one-shot source is destroyed once emptied.
        engine::Ref<game::HarvestableController> source(
            game::HarvestableController::GetClosestHarvestable(app::PlayerPosition(), item, false));
        if (!source) {
            game.StepSeconds(5);  // everything is felled: wait for the groves to grow back
            continue;
        }
        ASSERT_NO_FATAL_FAILURE(WalkTo(game, source->transform()->position(), 1.5f));
        for (int wait = 0; wait < 60 && source && source->CanHarvest() && Held(item) < amount; ++wait)
            game.StepSeconds(0.25);
        game.StepSeconds(3);  // the last produce lands
    }
    EXPECT_GE(Held(item), amount);
}

/// Saves, ends the game as a closed app would, and boots it again to the camp.
void Restart(GameHarness& game) {
    ASSERT_TRUE(game.Run("save").ok);
    game.Restart();
    BootToCamp(game);
}

/// Where the road stands when the game is first closed.
struct MidOrder {
    engine::Vector3 box;        ///< the keep's order box
    int32_t delivered = 0;      ///< wood in the keep's order
    int32_t wood = 0;           ///< wood held
    int32_t harvested = 0;      ///< the harvest task's progress
};

/// Boots, checks the keep's first order, and harvests the wood for it.
void BootAndHarvest(GameHarness& game) {
    ASSERT_NO_FATAL_FAILURE(BootToCamp(game));
    game::BuildingController* keep = Keep();
    ASSERT_NE(keep, nullptr);
    ASSERT_EQ(keep->level, 0);
    ASSERT_EQ((*keep->CachedCurrentOrder)[0].targetAmount, 40);
    ASSERT_NO_FATAL_FAILURE(HarvestUntil(game, "wood", 40));
}

/// Delivers part of the order and steps out of the box again.
void DeliverPartOfTheOrder(GameHarness& game, MidOrder& at) {
    game::BuildingController* keep = Keep();
    at.box = keep->OrderBox->transform()->position();
    ASSERT_NO_FATAL_FAILURE(WalkTo(game, at.box, 0.5f));
    for (int i = 0; i < 40 && (*keep->CachedCurrentOrder)[0].currentAmount < 15; ++i) game.StepSeconds(0.25);
    ASSERT_NO_FATAL_FAILURE(WalkTo(game, at.box + engine::Vector3(-6, 0, -4), 0.5f));
    at.delivered = (*keep->CachedCurrentOrder)[0].currentAmount;
    at.wood = Held("wood");
    at.harvested = game::TaskController::Instance().OngoingTasks->at(0).Progress;
    ASSERT_GE(at.delivered, 15);
    ASSERT_LT(at.delivered, 40);
}

/// The road up to the first restart, mid-order.
void PlayToMidOrderAndRestart(GameHarness& game, MidOrder& at) {
    ASSERT_NO_FATAL_FAILURE(BootAndHarvest(game));
    ASSERT_NO_FATAL_FAILURE(DeliverPartOfTheOrder(game, at));
    ASSERT_NO_FATAL_FAILURE(Restart(game));
}

/// Back in the box until the order fills and the construction starts.
void FillTheOrder(GameHarness& game, const MidOrder& at) {
    ASSERT_NO_FATAL_FAILURE(WalkTo(game, at.box, 0.5f));
    game::BuildingController* keep = Keep();
    for (int i = 0; i < 120 && !keep->isUpgradeOngoing(); ++i) game.StepSeconds(0.5);
    ASSERT_TRUE(keep->isUpgradeOngoing());
}

/// Lets the construction's time run out on the wall clock and a frame notice it.
void RunOutTheConstruction(GameHarness& game) {
    game::BuildingController* keep = Keep();
    ASSERT_GT(keep->GetRemainingUpgradeTime(), 0.0f);
    engine::Clock::Advance(keep->GetRemainingUpgradeTime() + 1.0);
    game.StepSeconds(1.0);
}

/// The game and where its road stood at the first restart.
class CampMainRoadScenario : public ::testing::Test {
protected:
    GameHarness game;
    MidOrder at;
};

TEST_F(CampMainRoadScenario, HarvestedWoodRidesThePileAndADeliveredPartOutlastsARestartMidOrder) {
    ASSERT_NO_FATAL_FAILURE(BootAndHarvest(game));

    // Harvest: the produce flies into the player's pile and the inventory.
    auto* harvester = Player()->GetComponent<game::HarvesterController>();
    ASSERT_NE(harvester, nullptr);
    // Every collected item rides on the pile; the harvest task counts them all.
    EXPECT_EQ(harvester->GetStackedObjectCount(), Carried());
    {
        const auto& tasks = *game::TaskController::Instance().OngoingTasks;
        ASSERT_FALSE(tasks.empty());
        ASSERT_EQ(tasks[0].Type, game::TaskType::Harvest);
        EXPECT_EQ(tasks[0].Progress, Carried());
    }

    // Deliver part of the order, step out of the box, and end the game there.
    ASSERT_NO_FATAL_FAILURE(DeliverPartOfTheOrder(game, at));
    EXPECT_EQ(harvester->GetStackedObjectCount(), Carried());
    EXPECT_EQ(at.harvested, at.delivered + Carried()) << "no carried item was lost on the way in";
    EXPECT_NE(SavedValue(game, "b_order_1001").find(std::to_string(at.delivered)), std::string::npos);
    ASSERT_NO_FATAL_FAILURE(Restart(game));

    game::BuildingController* keep = Keep();
    ASSERT_NE(keep, nullptr);
    EXPECT_EQ(keep->level, 0);
    EXPECT_EQ((*keep->CachedCurrentOrder)[0].currentAmount, at.delivered);
    EXPECT_EQ(Held("wood"), at.wood);
    EXPECT_EQ(game::TaskController::Instance().OngoingTasks->at(0).Progress, at.harvested);
}

TEST_F(CampMainRoadScenario, AFilledOrderConstructsOnTheWallClockAlsoWhileTheGameIsClosed) {
    ASSERT_NO_FATAL_FAILURE(PlayToMidOrderAndRestart(game, at));

    // The rest of the order: back in the box until it fills and the construction starts.
    ASSERT_NO_FATAL_FAILURE(FillTheOrder(game, at));
    game::BuildingController* keep = Keep();
    EXPECT_EQ((*keep->CachedCurrentOrder)[0].currentAmount, 40);
    EXPECT_EQ(Held("wood"), at.wood - (40 - at.delivered));
    EXPECT_EQ(SavedValue(game, "b_upgrade_ongoing1001"), "true");
    const engine::DateTime end = keep->upgradeEndTime();

    // The construction runs on the wall clock, also while the game is closed.
    ASSERT_NO_FATAL_FAILURE(Restart(game));
    keep = Keep();
    ASSERT_TRUE(keep->isUpgradeOngoing());
    EXPECT_EQ(keep->upgradeEndTime(), end);
    ASSERT_NO_FATAL_FAILURE(RunOutTheConstruction(game));
    EXPECT_TRUE(keep->IsHighlight) << "finished, waiting for the player";
}

TEST_F(CampMainRoadScenario, CompletingTheConstructionPaysAndItsTasksLiftThePlayerALevel) {
    ASSERT_NO_FATAL_FAILURE(PlayToMidOrderAndRestart(game, at));
    ASSERT_NO_FATAL_FAILURE(FillTheOrder(game, at));
    ASSERT_NO_FATAL_FAILURE(Restart(game));
    ASSERT_NO_FATAL_FAILURE(RunOutTheConstruction(game));
    game::BuildingController* keep = Keep();

    // The building widget offers the complete button when the player comes near.
    ASSERT_NO_FATAL_FAILURE(WalkTo(game, at.box, 0.5f));
    game.StepSeconds(2.0);  // the camera settles, and the widget with it
    auto* attacher = keep->OrderBox->GetComponent<game::ContextUIAttacher>();
    ASSERT_NE(attacher, nullptr);
    auto* widget = dynamic_cast<game::BuildingInfoContextUI*>(attacher->contextUI());
    ASSERT_NE(widget, nullptr);
    ASSERT_TRUE(widget->ConstructionCompleteButton->gameObject()->activeInHierarchy());
    const int32_t gemsBefore = Held("hc_item");
    auto tap = game.TapUI(engine::UI::PathOf(widget->ConstructionCompleteButton->gameObject()));
    ASSERT_TRUE(tap.ok) << tap.err;
    game.StepFrames(2);

    // Collected: level, experience, rewards, the next order, and the saved keys.
    EXPECT_EQ(keep->level, 1);
    EXPECT_FALSE(keep->isUpgradeOngoing());
    EXPECT_EQ(game::PlayerLevelXPController::Instance().currentXP(), 40);
    EXPECT_EQ(Held("hc_item"), gemsBefore + 2);
    ASSERT_EQ(keep->CachedCurrentOrder->size(), 2u);
    EXPECT_EQ((*keep->CachedCurrentOrder)[0].itemId, "wood");
    EXPECT_EQ((*keep->CachedCurrentOrder)[1].itemId, "stone");
    EXPECT_EQ(SavedValue(game, "b_level_1001"), "1");
    EXPECT_EQ(SavedValue(game, "b_upgrade_ongoing1001"), "false");
    EXPECT_NE(SavedValue(game, "b_order_1001").find("\"stone\""), std::string::npos);
    EXPECT_TRUE(game::TaskController::Instance().OngoingTasks->at(1).IsCollectable()) << "the building task";

    // Both of the first level's tasks are done; collecting them pays their experience, and
    // the second lifts the player to the next level, whose tasks are queued.
    game::TaskController& tasks = game::TaskController::Instance();
    game::PlayerLevelXPController& levels = game::PlayerLevelXPController::Instance();
    ASSERT_TRUE(tasks.OngoingTasks->at(0).IsCollectable()) << "the harvest task";
    const int32_t buildingXp = tasks.OngoingTasks->at(1).XpReward;
    tasks.Collect(1);
    EXPECT_EQ(levels.currentXP(), 40 + buildingXp);
    const int32_t harvestXp = tasks.OngoingTasks->at(0).XpReward;
    tasks.Collect(0);
    EXPECT_EQ(levels.level(), 1);
    EXPECT_EQ(levels.currentXP(), 40 + buildingXp + harvestXp - 100);
    EXPECT_FALSE(tasks.OngoingTasks->empty()) << "the next level's tasks";
    game.Run("save");
    EXPECT_EQ(SavedValue(game, "player_level"), "1");
}

TEST_F(CampMainRoadScenario, AWidgetWhereTheFingerGoesDownDoesNotHoldTheRider) {
    ASSERT_NO_FATAL_FAILURE(BootToCamp(game));
    // A building's widget over the middle of the lower screen: it follows its building, so it
    // stays there while the rider stands. A press on it is the widget's and never drags the
    // camp, so a finger put down there would hold the rider for good.
    engine::GameObject* widgets = engine::GameObject::Find("Canvas/_context_ui_parent_first");
    ASSERT_NE(widgets, nullptr);
    engine::GameObject* widget = engine::UI::CreateElement("CoveringWidget", widgets->transform());
    auto* rect = engine::RectTransform::Of(widget);
    rect->SetSizeDelta({700, 300});
    rect->SetAnchoredPosition(rect->anchoredPosition() + engine::Vector2(540, 700) -
                              engine::UI::ScreenCenterOf(rect));
    widget->AddComponent<engine::Image>();
    widget->AddComponent<engine::Button>();
    game.StepFrames(1);
    ASSERT_FALSE(engine::UI::RaycastAll({540, 700}).empty()) << "the widget covers the finger's usual place";

    const engine::Vector3 box = Keep()->OrderBox->transform()->position();
    ASSERT_GT(app::GroundDistanceTo(box), 3.0f);
    ASSERT_NO_FATAL_FAILURE(WalkTo(game, box, 0.5f));
    EXPECT_LE(app::GroundDistanceTo(box), 0.5f);
}

} // namespace
