// Generic resource orders, the altar's levels and daily reset, the exchange,
// building blocks, the upgrade tree's sums and the regions' locks.
#include <functional>

#include "camp/buildings/BuildingBlockController.h"
#include "camp/buildings/CyclingOrderBuildingController.h"
#include "camp/buildings/ExchangeOrderController.h"
#include "camp/buildings/TribeBuildingController.h"
#include "camp/regions/RegionController.h"
#include "camp/tribe/TribeController.h"
#include "camp/upgrades/PlayerUpgradeTreeController.h"
#include "camp/orders/OrderComponent.h"
#include "core/save/Database.h"
#include "engine/scene/Prefabs.h"
#include "ui/widgets/BuildingBlockContextUI.h"
#include "ui/widgets/GenericOrderContextUI.h"
#include "world/stack/ItemComponent.h"
#include "engine/util/Clock.h"
#include "tests/camp/CampFixture.h"
#include "world/anchor/CollisionListener.h"

namespace game::testing {
namespace {

// Builds camp buildings and regions from test rows and checks how their orders fill, pay, reset
// and unlock. A test first writes rows into the shared data tables, then creates the object
// through a builder that keeps it inactive until its fields are set, since what it reads on waking
// comes from those rows and fields. Deliveries then go in through the building, and results are
// read back from its cached order, the inventory, the save store or a widget. Tests that model a
// reload destroy the object, run a frame and build it again under the same id, so that saved
// values are found and unsaved ones start over.
class CampBuildingsTest : public CampTest {
protected:
    // The persistent id the buildings here are created with. A second building made with it picks
    // up what the first one saved, such as the altar's level, so a case that needs a fresh start
    // takes another id.
    static constexpr uint32_t kId = 611;

    // Wood and stone become the two interchangeable resources, so a generic order has two lines
    // here. Fiber, clay and amber stay outside the list and act as specific lines. This runs in
    // the constructor because the config has to be changed before a building is made.
    CampBuildingsTest() { config().ExchangeableResources = {"wood", "stone"}; }

    template <class T>
    static T* Make(const std::string& id, uint32_t uniqueId, const std::function<void(T&)>& setup = {}) {
        // The 0 asks for no level looks, so LevelRenders is empty unless the setup callback adds
        // some.
        return MakeBuilding<T>(id, uniqueId, 0, setup);
    }

    /// Altar rows: level i asks for `generic[i]` in any resource plus one fiber, paying i + 1 gems.
    static void AddAltarRows(const std::vector<int32_t>& generic) {
        std::vector<std::pair<std::vector<Order>, int32_t>> levels;
        // The upgrade time of 0 lets a filled altar order move to the next level with no wait.
        for (int32_t amount : generic) levels.push_back({{{"wood", amount, 0}, {"fiber", 1, 0}}, 0});
        AddBuildingRows("altar_t", levels);
        auto& rows = data().BuildingUpgradeData.GetOrAdd("altar_t");
        // Replaces the default reward that AddBuildingRows put in each row. Because the amount
        // differs per level, the inventory total tells which row paid: level 0 gives 1, level 1
        // gives 2.
        for (size_t i = 0; i < rows.size(); ++i) rows[i].rewards = {RewardMap("hc_item", static_cast<int32_t>(i + 1))};
    }

    // Finds a line by item in the building's present order. The result refers into the cached
    // order, which is replaced when the level changes, so read it at once and don't hold it across
    // a delivery.
    static const Order& Line(const OrderController& b, const std::string& item) {
        for (const Order& line : *b.CachedCurrentOrder) {
            if (line.itemId == item) return line;
        }
        // Throwing fails the running test with the item's name, where a default line would let a
        // missing entry pass as an amount of 0.
        throw std::runtime_error("no line " + item);
    }

    // The hour is fixed at noon, so two calls differ by date alone.
    static void SetDay(int year, int month, int day) { engine::Clock::Set(engine::DateTime(year, month, day, 12)); }
};

// One split of a delivery between the two exchangeable resources, and whether the two parts
// together reach the shared target of 100.
struct GenericCase {
    const char* name;
    int32_t wood, stone;
    bool filled;
};

TEST_F(CampBuildingsTest, TheExchangeableLinesShareOneTarget) {
    // The sum decides: 60 + 40 = 100 fills, 30 + 90 = 120 fills with the excess cut to 100, and 50
    // + 49 = 99 stays one short. In 0 + 100 a single resource pays for both lines.
    for (const GenericCase& c : {GenericCase{"60+40", 60, 40, true}, GenericCase{"30+90", 30, 90, true},
                                 GenericCase{"50+49", 50, 49, false}, GenericCase{"0+100", 0, 100, true}}) {
        SCOPED_TRACE(c.name);
        // The row has no lines of its own, so the two lines counted below come from
        // SetGenericResourceAmount.
        AddBuildingRows("gen_t", {{{}, 60}});
        auto* b = Make<GenericResourceBuildingController>("gen_t", kId);
        b->SetGenericResourceAmount(100, nullptr);
        ASSERT_EQ(b->CachedCurrentOrder->size(), 2u);
        if (c.wood > 0) b->AddToOrder("wood", c.wood);
        if (c.stone > 0) b->AddToOrder("stone", c.stone);
        EXPECT_EQ(b->IsOrderFull(), c.filled);
        if (c.filled) {
            EXPECT_EQ(Line(*b, "wood").currentAmount, 100) << "both lines read as filled";
            EXPECT_EQ(Line(*b, "stone").currentAmount, 100);
        }
        // The next case builds under the same id, so this building has to be gone, with a frame
        // run, before that starts.
        engine::Destroy(b->gameObject());
        Step();
    }
}

TEST_F(CampBuildingsTest, AnUnfilledSpecificLineKeepsTheOrderOpenButTheSharedPartIsMarkedFilled) {
    AddBuildingRows("gen_t", {{{}, 60}});
    auto* b = Make<GenericResourceBuildingController>("gen_t", kId);
    // Of these three extra lines only fiber survives. Wood is dropped because the shared amount
    // already covers it, and its 999 does not raise the target of 100. The unknown item is dropped
    // too, which leaves wood, stone and fiber.
    const std::vector<Order> added{{"wood", 999, 0}, {"fiber", 5, 0}, {"no_such_item", 3, 0}};
    b->SetGenericResourceAmount(100, &added);
    ASSERT_EQ(b->CachedCurrentOrder->size(), 3u) << "wood is exchangeable and the unknown item has no data";
    EXPECT_EQ(Line(*b, "fiber").targetAmount, 5);
    // 100 wood meets the shared target, so the stone line reads 100 as well, though no stone was
    // delivered. Fiber is still at 0 of 5 and keeps the order open.
    b->AddToOrder("wood", 100);
    EXPECT_FALSE(b->IsOrderFull());
    EXPECT_EQ(Line(*b, "stone").currentAmount, 100);
    b->AddToOrder("fiber", 5);
    EXPECT_TRUE(b->IsOrderFull());
}

TEST_F(CampBuildingsTest, TheAltarPaysItsRowAndMovesOnAtOnce) {
    AddAltarRows({100, 200});
    auto* altar = Make<CyclingOrderBuildingController>("altar_t", kId);
    EXPECT_EQ(Line(*altar, "wood").targetAmount, 100);
    EXPECT_EQ(Line(*altar, "fiber").targetAmount, 1);
    // Stone pays for the row's wood, since both draw on the same shared amount. The single fiber
    // that follows is the last thing missing, so that call completes the order, pays the reward
    // and builds the level 1 order before it returns.
    altar->AddToOrder("stone", 100);
    altar->AddToOrder("fiber", 1);
    EXPECT_EQ(altar->level, 1);
    EXPECT_FALSE(altar->isUpgradeOngoing());
    EXPECT_EQ(inventory().GetAmount("hc_item"), 1) << "level 0's reward";
    EXPECT_EQ(Line(*altar, "wood").targetAmount, 200);
    EXPECT_EQ(Line(*altar, "wood").currentAmount, 0);
    // Completing an order stores the day of the month, which the daily reset compares later. The
    // default of -1 can never equal a day, so a missing key would fail here.
    EXPECT_EQ(Database::Instance().GetData(altar->DailyResetKey(), int32_t{-1}), engine::Clock::Now().Day());
}

TEST_F(CampBuildingsTest, PastTheLastRowTheAltarRepeatsOrStartsOver) {
    for (bool reset : {false, true}) {
        SCOPED_TRACE(reset);
        AddAltarRows({10, 20});
        // The second pass takes kId + 1 so that it starts at level 0 and does not load the level
        // saved by the first altar.
        auto* altar = Make<CyclingOrderBuildingController>("altar_t", kId + (reset ? 1u : 0u),
                                                           [&](auto& a) { a.ResetIfMaxLevel = reset; });
        // With two rows the levels run 0, 1, 1, 1 when the last row repeats and 0, 1, 0, 1 when
        // the altar starts over. Both stand at 1 after three completions, and the fourth one tells
        // them apart: 1 against 0.
        for (int i = 0; i < 3; ++i) altar->ForceCompleteOrder();
        EXPECT_EQ(altar->level, reset ? 1 : 1) << "0 -> 1 -> (0 or 1) -> 1";
        altar->ForceCompleteOrder();
        EXPECT_EQ(altar->level, reset ? 0 : 1);
        // Running past the last row never marks the altar as maxed, so it goes on taking orders in
        // both modes.
        EXPECT_FALSE(altar->isMaxLevel);
        engine::Destroy(altar->gameObject());
        Step();
    }
}

TEST_F(CampBuildingsTest, TheAltarFallsBackToLevel0OnAnotherDayOfTheMonthOnly) {
    AddAltarRows({10, 20, 30});
    // The check compares the day of the month and nothing else. Level 1 is reached on the 5th of
    // March, so the 5th of April looks like the same day and the 6th is the first date that
    // resets.
    SetDay(2026, 3, 5);
    auto* altar = Make<CyclingOrderBuildingController>("altar_t", kId, [](auto& a) { a.ResetDaily = true; });
    altar->ForceCompleteOrder();
    ASSERT_EQ(altar->level, 1);

    SetDay(2026, 4, 5);
    altar->OnPauseCallback(false);
    EXPECT_EQ(altar->level, 1) << "the same day of the next month";

    SetDay(2026, 4, 6);
    // The argument is true when the game pauses and false when it resumes. The date is already the
    // 6th here, so the level staying at 1 shows that the pause itself does nothing.
    altar->OnPauseCallback(true);
    EXPECT_EQ(altar->level, 1) << "a pause does not check";
    altar->OnPauseCallback(false);
    EXPECT_EQ(altar->level, 0);
    EXPECT_EQ(Line(*altar, "wood").targetAmount, 10);

    // The stored day stays the 5th until the next completion: a later resume keeps the
    // delivered wood of the order now at level 0.
    altar->AddToOrder("wood", 4);
    altar->OnPauseCallback(false);
    EXPECT_EQ(altar->level, 0);
    EXPECT_EQ(Line(*altar, "wood").currentAmount, 4);
}

TEST_F(CampBuildingsTest, TheAltarReadsItsDailyResetAtLoad) {
    AddAltarRows({10, 20, 30});
    SetDay(2026, 3, 5);
    // ResetDaily is set in the setup callback because the altar makes its daily check while
    // waking. Setting it on the returned pointer would come after that check.
    auto* altar = Make<CyclingOrderBuildingController>("altar_t", kId, [](auto& a) { a.ResetDaily = true; });
    altar->ForceCompleteOrder();
    altar->ForceCompleteOrder();
    ASSERT_EQ(altar->level, 2);
    engine::Destroy(altar->gameObject());
    Step();
    // Same id and same day: the saved level 2 is loaded and kept.
    altar = Make<CyclingOrderBuildingController>("altar_t", kId, [](auto& a) { a.ResetDaily = true; });
    EXPECT_EQ(altar->level, 2) << "same day";
    EXPECT_EQ(Line(*altar, "wood").currentAmount, 0) << "rebuilt at every load";
    engine::Destroy(altar->gameObject());
    Step();
    // The stored day is still the 5th, so building the altar on the 6th drops it from level 2 to
    // level 0 with no pause or resume involved.
    SetDay(2026, 3, 6);
    altar = Make<CyclingOrderBuildingController>("altar_t", kId, [](auto& a) { a.ResetDaily = true; });
    EXPECT_EQ(altar->level, 0);
    EXPECT_EQ(Line(*altar, "wood").targetAmount, 10);
}

TEST_F(CampBuildingsTest, TheExchangePaysOnceALoad) {
    // The row's 50 wood is not what gets asked. The exchange takes its amount from the player's
    // level data and uses the row for the reward, which is why the target below is compared with
    // exchangeResourceAmount.
    AddBuildingRows("exchange_t", {{{{"wood", 50, 0}}, 0}});
    data().BuildingUpgradeData.GetOrAdd("exchange_t")[0].rewards = {RewardMap("hc_item", 3)};
    auto* ex = Make<ExchangeOrderController>("exchange_t", kId);
    const int32_t amount = PlayerLevelXPController::Instance().LevelXPData().exchangeResourceAmount;
    // The amount comes from the level data and not from this test. At 0 there would be nothing to
    // deliver and the checks below would mean nothing.
    ASSERT_GT(amount, 0);
    EXPECT_EQ(Line(*ex, "wood").targetAmount, amount);
    EXPECT_EQ(ex->CachedCurrentOrder->size(), 2u) << "no specific lines";
    // Wood alone fills the shared amount. The exchange then pays 3, becomes depleted and hides its
    // box.
    ex->AddToOrder("wood", amount);
    EXPECT_TRUE(ex->depleted);
    EXPECT_EQ(inventory().GetAmount("hc_item"), 3);
    EXPECT_FALSE(ex->OrderBox->gameObject()->activeSelf());
    ex->UpdateLevelUnlock();
    EXPECT_FALSE(ex->OrderBox->gameObject()->activeSelf()) << "a level-up leaves it paid";
    // Even a forced completion pays nothing once the exchange is depleted, so the total stays at
    // 3.
    ex->ForceCompleteOrder();
    EXPECT_EQ(inventory().GetAmount("hc_item"), 3);
    engine::Destroy(ex->gameObject());
    Step();
    // Depletion is held by the object and not saved, so a new one under the same id offers the
    // exchange again with an empty order.
    ex = Make<ExchangeOrderController>("exchange_t", kId);
    EXPECT_FALSE(ex->depleted) << "offered again at the next load";
    EXPECT_EQ(Line(*ex, "wood").currentAmount, 0);
}

TEST_F(CampBuildingsTest, ATribeBuildingStaysLockedUntilItsTribeIsDone) {
    AddAltarRows({10});
    // Two tasks for the tribe, so a finished tribe has the task index 2, one past the last task.
    data().TribeTaskData.GetOrAdd("altar_t") = {TribeTaskData{}, TribeTaskData{}};
    auto* b = Make<TribeBuildingController>("ignored", kId, [](TribeBuildingController& t) {
        // The tribe component has to exist before the building wakes, because the building takes
        // over its id and drops the one it was built with. The order rows are therefore stored
        // under altar_t as well.
        t.gameObject()->AddComponent<TribeController>()->Id = "altar_t";
    });
    EXPECT_EQ(b->Id, "altar_t") << "the tribe's id";
    EXPECT_EQ(b->GetLevelCheck(), -1);
    EXPECT_FALSE(b->OrderBox->gameObject()->activeSelf());
    // Finishing the tribe shows the box within the same call; no frame is run before the check.
    b->GetComponent<TribeController>()->FinishAll();
    EXPECT_TRUE(b->OrderBox->gameObject()->activeSelf());
    EXPECT_EQ(Database::Instance().GetData("task_index_altar_t", int32_t{-1}), 2);
}

TEST_F(CampBuildingsTest, ABlockOpensWhenItsObstaclesAreCleared) {
    AddBuildingRows("block_t", {{{{"wood", 5, 0}}, 0}, {{{"wood", 5, 0}}, 0}});
    // The two obstacles have one stack, need one hit and are destroyed when depleted, so a single
    // harvest removes one for good.
    auto* tree1 = MakeHarvestable("wood", {3, 0, 0}, 1, 1, 0, true);
    auto* tree2 = MakeHarvestable("wood", {5, 0, 0}, 1, 1, 0, true);
    auto* block = Make<BuildingBlockController>("block_t", kId, [&](BuildingBlockController& b) {
        b.Harvestables = {engine::Ref<HarvestableController>(tree1), engine::Ref<HarvestableController>(tree2)};
        // The builder made no looks, so one is added here to show that a blocked building hides
        // its look along with its order box.
        b.LevelRenders.emplace_back(Child(b.gameObject(), "look0"));
    });
    Step();
    EXPECT_TRUE(block->IsHidden());
    EXPECT_EQ(block->GetHarvestablesCount(), 2);
    EXPECT_FALSE(block->OrderBox->gameObject()->activeSelf());
    EXPECT_FALSE(block->LevelRenders[0]->activeSelf());
    // The first obstacle is destroyed outright and the second is harvested below. Both ways have
    // to count as cleared.
    engine::Destroy(tree1->gameObject());
    Step();
    EXPECT_TRUE(block->IsHidden());
    EXPECT_EQ(block->GetHarvestablesCount(), 1) << "asking drops the gone one";
    tree2->TryHarvest(nullptr, false, 1, {});
    Step();
    EXPECT_TRUE(block->AreHarvestablesDepleted()) << "destroyed counts as depleted";
    // The list is empty by now, and an empty list reads as depleted, so the box and the look come
    // back.
    EXPECT_EQ(block->GetHarvestablesCount(), 0);
    EXPECT_TRUE(block->OrderBox->gameObject()->activeSelf());
    EXPECT_TRUE(block->LevelRenders[0]->activeSelf());
}

TEST_F(CampBuildingsTest, AnEmptyFillStillAsksTheBlockWhichDropsItsGoneObstacles) {
    AddBuildingRows("block_t", {{{{"wood", 5, 0}}, 0}, {{{"wood", 5, 0}}, 0}});
    auto* tree1 = MakeHarvestable("wood", {3, 0, 0}, 1, 1, 0, true);
    auto* tree2 = MakeHarvestable("wood", {5, 0, 0}, 1, 1, 0, true);
    auto* block = Make<BuildingBlockController>("block_t", kId, [&](BuildingBlockController& b) {
        b.Harvestables = {engine::Ref<HarvestableController>(tree1), engine::Ref<HarvestableController>(tree2)};
    });
    Step();
    // The fill object is attached after the building has woken, and the box takes it up at the
    // next UpdateFillContainer call.
    block->OrderBox->FillContainer = engine::Ref<engine::GameObject>(Child(block->OrderBox->gameObject(), "fill"));
    ASSERT_LE(block->OrderBox->GetActivationPerc(), 0.0f);
    ASSERT_EQ(block->GetHarvestablesCount(), 2);
    // No frame is run after this destroy. The fill update that follows meets an obstacle that is
    // already gone but still in the block's list.
    engine::Destroy(tree1->gameObject());
    block->OrderBox->UpdateFillContainer();
    EXPECT_EQ(block->GetHarvestablesCount(), 1) << "the fill's ask drops the gone one, as every ask does";
    EXPECT_FALSE(block->OrderBox->FillContainer->activeSelf());
}

TEST_F(CampBuildingsTest, TreeNodesSumPerStatOverARestart) {
    UpgradeTreeData a{"node_a", "meat", 10, UpgradeTreeStat::PlayerDamage, 2.0f, 5};
    UpgradeTreeData b{"node_b", "meat", 10, UpgradeTreeStat::PlayerDamage, 3.0f, 5};
    // The nodes are kept as local copies because ForgetManagers also discards the data tables, and
    // they must be put back before the tree is used again.
    auto add = [&] {
        data().UpgradeTreeData.GetOrAdd("node_a") = a;
        data().UpgradeTreeData.GetOrAdd("node_b") = b;
    };
    add();
    auto& tree = PlayerUpgradeTreeController::Instance();
    tree.Upgrade("node_a");
    tree.Upgrade("node_a");
    tree.Upgrade("node_b");
    // An id with no row adds nothing. The total is 2 for each of two node_a levels plus 3 for one
    // node_b level, 7 in all.
    tree.Upgrade("node_unknown");
    EXPECT_FLOAT_EQ(tree.GetStat(UpgradeTreeStat::PlayerDamage), 7.0f);
    EXPECT_FLOAT_EQ(tree.GetStat(UpgradeTreeStat::PlayerHP), 0.0f);
    // The levels must reach the save store before ForgetManagers drops the process state. After
    // that the old tree reference must not be used, so the last check asks for the instance again.
    Database::Instance().ForceWriteSave();
    ForgetManagers();
    add();
    EXPECT_FLOAT_EQ(PlayerUpgradeTreeController::Instance().GetStat(UpgradeTreeStat::PlayerDamage), 7.0f);
}

TEST_F(CampBuildingsTest, TheAltarWidgetShowsTheCombinedLineThenTheSpecificOnesReversedThenTheRewards) {
    // Wood is exchangeable and appears as the one combined "resources" line. The other three are
    // specific and are listed last to first, so fiber, clay, amber is shown as amber, clay, fiber.
    AddBuildingRows("altar_t", {{{{"wood", 100, 0}, {"fiber", 1, 0}, {"clay", 1, 0}, {"amber", 1, 0}}, 0}});
    data().BuildingUpgradeData.GetOrAdd("altar_t")[0].rewards = {RewardMap("hc_item", 4), RewardMap("meat", 30)};
    auto* altar = Make<CyclingOrderBuildingController>("altar_t", kId);
    engine::GameObject* go = engine::Prefabs::Instantiate("cycling_order_context_ui");
    ASSERT_NE(go, nullptr);
    auto* widget = go->GetComponent<CyclingOrderContextUI>();
    widget->Setup(altar->OrderBox->gameObject(), nullptr, ContextUIMap{"cycling_order_context_ui", "cycling_order_context_ui"});
    // Lists the visible rows in sibling order. It skips children that are inactive or already
    // destroyed, since a destroyed child can still hang under the parent, and it writes "reward"
    // for an item that is not an order line.
    auto shown = [&] {
        std::vector<std::string> out;
        engine::Transform* parent = widget->OrderComponentParent->transform();
        for (int i = 0; i < parent->childCount(); ++i) {
            engine::GameObject* child = parent->GetChild(i)->gameObject();
            if (!child->activeSelf() || !child->IsAlive()) continue;
            if (auto* line = child->GetComponent<OrderComponent>()) out.push_back(line->ItemId);
            else if (child->GetComponent<ItemComponent>()) out.push_back("reward");
        }
        return out;
    };
    EXPECT_EQ(shown(), (std::vector<std::string>{"resources", "amber", "clay", "fiber", "reward", "reward"}));
    // 60 + 40 reaches the shared 100. The specific lines are still unpaid, so the order stays open
    // and only the combined line disappears, after a frame has run.
    altar->AddToOrder("wood", 60);
    altar->AddToOrder("stone", 40);
    Step();
    EXPECT_EQ(shown(), (std::vector<std::string>{"amber", "clay", "fiber", "reward", "reward"}))
        << "the combined line leaves once the shared amount is reached";
}

TEST_F(CampBuildingsTest, TheBlockWidgetCountsObstaclesInTheCircleThenSignalsTheOrder) {
    // A diameter of 30 around the origin gives a radius of 15, so the obstacle at x = 3 lies
    // inside and the one at x = 40 outside.
    MakeCircle(30.0f);
    SetPlayerLevel(3);
    AddBuildingRows("block_t", {{{{"wood", 5, 0}}, 0}});
    auto* inside = MakeHarvestable("wood", {3, 0, 0}, 1, 1, 0, true);
    auto* outside = MakeHarvestable("wood", {40, 0, 0}, 1, 1, 0, true);
    auto* block = Make<BuildingBlockController>("block_t", kId, [&](BuildingBlockController& b) {
        b.Harvestables = {engine::Ref<HarvestableController>(inside), engine::Ref<HarvestableController>(outside)};
    });
    Step();
    engine::GameObject* go = engine::Prefabs::Instantiate("building_block_context_ui");
    ASSERT_NE(go, nullptr);
    auto* widget = go->GetComponent<BuildingBlockContextUI>();
    widget->Setup(block->gameObject(), nullptr, ContextUIMap{"building_block_context_ui", "building_block_context_ui"});
    widget->UpdateContextUI();
    widget->UpdateContextUI();
    // The counter includes obstacles outside the circle. Just one of them out of reach is enough
    // to keep the clear-area hint off.
    EXPECT_EQ(widget->Counter->text(), "2");
    EXPECT_FALSE(widget->ClearAreaActive) << "one obstacle lies outside the circle";
    EXPECT_FALSE(widget->Container->activeSelf()) << "no clear area and no open order";

    engine::Destroy(outside->gameObject());
    // The 15 is the circle's radius, half of its diameter of 30.
    inside->OnCircleChange(15.0f);  // the circle's notice: it lies inside
    Step();
    block->IsHidden();  // asking drops the gone obstacle
    widget->UpdateContextUI();
    widget->UpdateContextUI();
    EXPECT_EQ(widget->Counter->text(), "1");
    EXPECT_TRUE(widget->ClearAreaActive);
    EXPECT_TRUE(widget->ClearAreaNotif->activeSelf());
    EXPECT_FALSE(widget->OrderAreaNotif->activeSelf());

    // Clearing the last obstacle opens the block's order, and the widget swaps the clear-area part
    // for the order notice.
    inside->TryHarvest(nullptr, false, 1, {});
    Step();
    widget->UpdateContextUI();
    widget->UpdateContextUI();
    EXPECT_EQ(widget->Counter->text(), "0");
    EXPECT_FALSE(widget->ClearAreaContainer->activeSelf());
    EXPECT_TRUE(widget->OrderActive);
    EXPECT_TRUE(widget->OrderAreaNotif->activeSelf()) << "the block's order is open";
}

// Adds a region made of a wall that blocks the way and a hut that appears once it opens. The two
// pointers refer to scene objects of the region built last, so they are null until MakeRegion has
// run.
class RegionTest : public CampBuildingsTest {
protected:
    // Sets the unlock level, the wall and the hut while the object is inactive, because the region
    // decides on waking whether it is open. Set the player's level before calling this. The id of
    // 0 means that no UniqueID component is added.
    RegionController* MakeRegion(int32_t unlockLevel) {
        engine::GameObject* go = Dormant("region", 0);
        engine::GameObject* wallObject = Child(go, "wall");
        auto* wallCollider = wallObject->AddComponent<engine::BoxCollider>();
        auto* wall = wallObject->AddComponent<CollisionListener>();
        wall->Collider = wallCollider;
        shown_ = Child(go, "hut");
        auto* region = go->AddComponent<RegionController>();
        region->UnlockLevel = unlockLevel;
        region->Colliders = {engine::Ref<CollisionListener>(wall)};
        region->ShowAfterUnlock = {engine::Ref<engine::GameObject>(shown_)};
        go->SetActive(true);
        wall_ = wall;
        return region;
    }
    CollisionListener* wall_ = nullptr;
    engine::GameObject* shown_ = nullptr;
};

TEST_F(RegionTest, ALockedRegionNamesTheLevelAsThePlayerSeesIt) {
    SetPlayerLevel(1);
    RegionController* region = MakeRegion(4);
    EXPECT_FALSE(region->IsUnlocked());
    EXPECT_TRUE(wall_->Collider->enabled());
    EXPECT_FALSE(shown_->activeSelf());
    // A locked region hooks the wall's collision callback, and the wall stays solid.
    ASSERT_TRUE(static_cast<bool>(wall_->OnCollision));
    // Levels count from 0 inside the game and from 1 on screen, so an UnlockLevel of 4 has to read
    // as 5. The text must not contain a 4 anywhere.
    EXPECT_NE(region->UnlockText().find('5'), std::string::npos) << region->UnlockText();
    EXPECT_EQ(region->UnlockText().find('4'), std::string::npos) << region->UnlockText();
}

TEST_F(RegionTest, ALevelUpPassingOverTheLevelOpensTheRegion) {
    SetPlayerLevel(3);
    RegionController* region = MakeRegion(4);
    // The level jumps from 3 to 5 and never equals the unlock level of 4, so the region has to
    // test for reaching or passing it.
    SetPlayerLevel(5);
    PlayerLevelXPController::Instance().onLevelUp.Invoke();
    // The second event finds the region already open and must leave it so.
    PlayerLevelXPController::Instance().onLevelUp.Invoke();
    Step(3);
    EXPECT_TRUE(region->IsUnlocked());
    EXPECT_FALSE(wall_->Collider->enabled());
    EXPECT_TRUE(shown_->activeSelf());
}

TEST_F(RegionTest, ARegionLoadedOpenStartsOpen) {
    SetPlayerLevel(6);
    // No level-up event and no frame follow: at level 6 the region opens its wall and shows the
    // hut while it wakes.
    MakeRegion(4);
    EXPECT_FALSE(wall_->Collider->enabled());
    EXPECT_TRUE(shown_->activeSelf());
}

} // namespace
} // namespace game::testing
