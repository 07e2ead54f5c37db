// The camp's main road as a player plays it: walk to the trees, harvest until
// the pile holds enough, stand in the keep's order box until the order fills,
// let the construction run, press complete; then restart mid-order.
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "camp/buildings/BuildingController.h"
#include "camp/harvest/HarvestableController.h"
#include "camp/harvest/HarvesterController.h"
#include "camp/orders/OrderBox.h"
#include "camp/tasks/TaskController.h"
#include "engine/input/InputInjector.h"
#include "engine/object/Find.h"
#include "engine/scene/SceneManager.h"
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

constexpr uint32_t kKeepId = 1001;

game::PlayerController* Player() { return game::PlayerController::Instance(); }
engine::Vector3 PlayerAt() { return Player()->transform()->position(); }
int32_t Held(const char* item) { return game::InventoryController::Instance().GetAmount(item); }

game::BuildingController* Keep() {
    for (auto* b : engine::FindObjectsOfType<game::BuildingController>()) {
        if (b->Id == "keep") return b;
    }
    return nullptr;
}

/// Holds a finger on the screen and steers it like a joystick until the player is within
/// `reach` of `target` (on the ground plane); false when it never got there.
bool WalkTo(GameHarness& game, engine::Vector3 target, float reach) {
    const engine::Vector2 finger(540, 700);
    engine::InputInjector::Press(finger);
    game.StepFrames(1);
    bool arrived = false;
    for (int frame = 0; frame < 60 * 20; ++frame) {
        engine::Vector3 d = target - PlayerAt();
        d.y = 0;
        if (d.magnitude() <= reach) {
            arrived = true;
            break;
        }
        d = d.normalized();
        engine::InputInjector::MoveTo(finger + engine::Vector2(d.x, d.z) * 150.0f);
        game.StepFrames(1);
    }
    engine::InputInjector::Release();
    game.StepFrames(3);
    return arrived;
}

game::HarvestableController* NearestReady(const char* item) {
    return game::HarvestableController::GetClosestHarvestable(PlayerAt(), item, false);
}

/// Harvests `item` from the nearest ready harvestables until `amount` is held and nothing
/// is left in flight.
void HarvestUntil(GameHarness& game, const char* item, int32_t amount) {
    for (int visits = 0; visits < 30 && Held(item) < amount; ++visits) {
        game::HarvestableController* source = NearestReady(item);
        if (source == nullptr) {
            game.StepSeconds(5);  // everything is felled: wait for the groves to grow back
            continue;
        }
        ASSERT_TRUE(WalkTo(game, source->transform()->position(), 1.5f));
        for (int wait = 0; wait < 60 && source->CanHarvest() && Held(item) < amount; ++wait) game.StepSeconds(0.25);
        game.StepSeconds(3);  // the last produce lands
    }
    EXPECT_GE(Held(item), amount);
}

std::string PathOf(const engine::GameObject* object) {
    std::string path = object->name();
    for (const engine::Transform* t = object->transform()->parent(); t != nullptr; t = t->parent()) {
        path = t->gameObject()->name() + "/" + path;
    }
    return path;
}

/// Saves, ends the game as a closed app would, and boots it again to the camp.
void Restart(GameHarness& game) {
    ASSERT_TRUE(game.Run("save").ok);
    game.Restart();
    BootToCamp(game);
}

TEST(CampMainRoadScenario, HarvestDeliverBuildCollectAndRestartMidOrderAndMidConstruction) {
    GameHarness game;
    BootToCamp(game);
    game::BuildingController* keep = Keep();
    ASSERT_NE(keep, nullptr);
    ASSERT_EQ(keep->level, 0);
    ASSERT_EQ((*keep->CachedCurrentOrder)[0].targetAmount, 40);

    // Harvest: the produce flies into the player's pile and the inventory.
    HarvestUntil(game, "wood", 40);
    auto* harvester = Player()->GetComponent<game::HarvesterController>();
    ASSERT_NE(harvester, nullptr);
    // Every collected item rides on the pile; the harvest task counts them all.
    auto carried = [] { return Held("wood") + Held("stone"); };
    EXPECT_EQ(harvester->GetStackedObjectCount(), carried());
    {
        const auto& tasks = *game::TaskController::Instance().OngoingTasks;
        ASSERT_FALSE(tasks.empty());
        ASSERT_EQ(tasks[0].Type, game::TaskType::Harvest);
        EXPECT_EQ(tasks[0].Progress, carried());
    }

    // Deliver part of the order, step out of the box, and end the game there.
    const engine::Vector3 box = keep->OrderBox->transform()->position();
    ASSERT_TRUE(WalkTo(game, box, 0.5f));
    for (int i = 0; i < 40 && (*keep->CachedCurrentOrder)[0].currentAmount < 15; ++i) game.StepSeconds(0.25);
    ASSERT_TRUE(WalkTo(game, box + engine::Vector3(-6, 0, -4), 0.5f));
    const int32_t delivered = (*keep->CachedCurrentOrder)[0].currentAmount;
    ASSERT_GE(delivered, 15);
    ASSERT_LT(delivered, 40);
    EXPECT_EQ(harvester->GetStackedObjectCount(), carried());
    const int32_t wood = Held("wood");
    const int32_t harvested = game::TaskController::Instance().OngoingTasks->at(0).Progress;
    EXPECT_EQ(harvested, delivered + carried()) << "no carried item was lost on the way in";
    EXPECT_NE(SavedValue(game, "b_order_1001").find(std::to_string(delivered)), std::string::npos);
    Restart(game);

    keep = Keep();
    ASSERT_NE(keep, nullptr);
    EXPECT_EQ(keep->level, 0);
    EXPECT_EQ((*keep->CachedCurrentOrder)[0].currentAmount, delivered);
    EXPECT_EQ(Held("wood"), wood);
    EXPECT_EQ(game::TaskController::Instance().OngoingTasks->at(0).Progress, harvested);

    // The rest of the order: back in the box until it fills and the construction starts.
    ASSERT_TRUE(WalkTo(game, box, 0.5f));
    for (int i = 0; i < 120 && !keep->isUpgradeOngoing(); ++i) game.StepSeconds(0.5);
    ASSERT_TRUE(keep->isUpgradeOngoing());
    EXPECT_EQ((*keep->CachedCurrentOrder)[0].currentAmount, 40);
    EXPECT_EQ(Held("wood"), wood - (40 - delivered));
    EXPECT_EQ(SavedValue(game, "b_upgrade_ongoing1001"), "true");
    const engine::DateTime end = keep->upgradeEndTime();

    // The construction runs on the wall clock, also while the game is closed.
    Restart(game);
    keep = Keep();
    ASSERT_TRUE(keep->isUpgradeOngoing());
    EXPECT_EQ(keep->upgradeEndTime(), end);
    ASSERT_GT(keep->GetRemainingUpgradeTime(), 0.0f);
    engine::Clock::Advance(keep->GetRemainingUpgradeTime() + 1.0);
    game.StepSeconds(1.0);
    EXPECT_TRUE(keep->IsHighlight) << "finished, waiting for the player";

    // The building widget offers the complete button when the player comes near.
    ASSERT_TRUE(WalkTo(game, box, 0.5f));
    game.StepSeconds(2.0);  // the camera settles, and the widget with it
    auto* attacher = keep->OrderBox->GetComponent<game::ContextUIAttacher>();
    ASSERT_NE(attacher, nullptr);
    auto* widget = dynamic_cast<game::BuildingInfoContextUI*>(attacher->contextUI());
    ASSERT_NE(widget, nullptr);
    ASSERT_TRUE(widget->ConstructionCompleteButton->gameObject()->activeInHierarchy());
    const int32_t gemsBefore = Held("hc_item");
    auto tap = game.TapUI(PathOf(widget->ConstructionCompleteButton->gameObject()));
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

} // namespace
