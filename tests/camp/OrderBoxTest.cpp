// The order box's delivery rules and gem price.
#include "camp/orders/OrderBox.h"

#include "camp/harvest/HarvestableProduceController.h"
#include "core/save/Database.h"
#include "engine/object/Find.h"
#include "platform/haptics/HapticsStandIn.h"
#include "tests/camp/CampFixture.h"

namespace game::testing {
namespace {

// Sets up an order, its box and a harvester, then calls Sink directly, so each call is one
// delivery step with no zone or waiting involved. A step moves items from the harvester's wallet
// into a line of the order, and the tests compare both ends.
class OrderBoxTest : public CampTest {
protected:
    /// A plain order behind a box, and a harvester (not synced) holding `wallet`.
    void Make(std::vector<Order> lines, std::vector<std::pair<std::string, int32_t>> wallet) {
        // Each call uses a new persistent id, the first being 11, so progress saved by an earlier
        // case is not picked up by the next.
        engine::GameObject* go = Dormant("post", ++id_);
        order_ = go->AddComponent<OrderController>();
        engine::GameObject* boxObject = Child(go, "box");
        box_ = boxObject->AddComponent<OrderBox>();
        go->SetActive(true);
        order_->InitOrder(std::make_shared<OrderList>(std::move(lines)), 0, 0, "n");
        // The box is bound after the order has its lines, and the order's object is active by
        // then.
        box_->Init(*order_);
        harvester_ = MakeHarvester({}, 1, 1);
        for (const auto& [id, n] : wallet) harvester_->AddStacks(id, n);
    }

    // Reads the list the order is working on at the moment, so it must not be called before Make.
    int32_t Current(size_t line) const { return (*order_->CachedCurrentOrder)[line].currentAmount; }
    int32_t Held(const std::string& id) const {
        auto it = harvester_->GetWallet().find(id);
        return it == harvester_->GetWallet().end() ? 0 : it->second;
    }

    uint32_t id_ = 10;
    OrderController* order_ = nullptr;
    OrderBox* box_ = nullptr;
    HarvesterController* harvester_ = nullptr;
};

TEST_F(OrderBoxTest, BatchIsAOneTwentyFifthOfWhatTheLineStillNeeds) {
    const struct {
        int32_t remaining;
        int32_t batch;
    } cases[] = {{1, 1}, {49, 1}, {50, 2}, {1000, 40}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.remaining);
        // With 5000 wood in hand the wallet never limits the batch.
        Make({{"wood", c.remaining, 0}}, {{"wood", 5000}});
        ASSERT_TRUE(box_->Sink(*harvester_));
        EXPECT_EQ(Current(0), c.batch);
        EXPECT_EQ(Held("wood"), 5000 - c.batch);
        // The counter goes up once per delivery, not once per item.
        EXPECT_EQ(box_->count, 1);
    }
}

TEST_F(OrderBoxTest, BuilderPerkDeliversAWholeLinePerStep) {
    Make({{"wood", 300, 0}, {"stone", 40, 0}}, {{"wood", 120}, {"stone", 100}});
    // Without the perk the first step would bring just 300 / 25 = 12 wood.
    box_->IsBuilderBossPerkActive = true;
    ASSERT_TRUE(box_->Sink(*harvester_));
    EXPECT_EQ(Current(0), 120);  // as far as carried
    EXPECT_EQ(Current(1), 0);
    // The wood line is still 180 short, but no wood is left to carry, so the step moves on to
    // stone and stops at the 40 needed out of 100 held.
    ASSERT_TRUE(box_->Sink(*harvester_));
    EXPECT_EQ(Current(1), 40);
}

TEST_F(OrderBoxTest, NothingCarriedDeliversNothing) {
    Make({{"wood", 30, 0}}, {{"stone", 10}});
    // The stone is not wanted by any line, so the step reports false and leaves it in the wallet.
    EXPECT_FALSE(box_->Sink(*harvester_));
    EXPECT_EQ(Current(0), 0);
    EXPECT_EQ(Held("stone"), 10);
}

TEST_F(OrderBoxTest, TwoLinesOfOneItemBothFillAndNoCarriedItemIsLost) {
    Make({{"wood", 2, 0}, {"wood", 3, 0}}, {{"wood", 10}});
    // Each step brings one item: two fill the first line, three the second, and the remaining five
    // find nothing to do. Items credited by id to the full first line would vanish from the wallet
    // without reaching the second, so the 10 - 5 = 5 left over are checked too.
    for (int step = 0; step < 10; ++step) box_->Sink(*harvester_);
    EXPECT_EQ(Current(0), 2);
    EXPECT_EQ(Current(1), 3);
    EXPECT_EQ(Held("wood"), 5);
    EXPECT_FALSE(box_->Sink(*harvester_));
    EXPECT_EQ(Held("wood"), 5);
}

TEST_F(OrderBoxTest, SurplusRulePaysWithTheMostHeldItemAndKeepsTheSavedLineOrder) {
    Make({{"wood", 40, 0}, {"stone", 40, 0}, {"fiber", 40, 0}}, {{"wood", 3}, {"stone", 30}});
    // Among the lines, the one whose item the harvester holds most of goes first: 30 stone beats 3
    // wood, and fiber is not held at all. The batch is 40 / 25 = 1.
    box_->SinkBasedOnWalletSurplus = true;
    ASSERT_TRUE(box_->Sink(*harvester_));
    EXPECT_EQ(Current(1), 1);  // stone first: the most held
    EXPECT_EQ(Current(0), 0);
    // The saved list keeps its sheet order, so a reload keeps the progress.
    auto saved = Database::Instance().GetData(OrderController::OrderKey(id_), OrderListPtr());
    // This compares pointers: the store and the controller share one list, so sorting it for the
    // surplus rule would reorder the saved data as well.
    ASSERT_EQ(saved, order_->CachedCurrentOrder);
    EXPECT_EQ((*saved)[0].itemId, "wood");
    EXPECT_EQ((*saved)[1].itemId, "stone");
    EXPECT_EQ((*saved)[2].itemId, "fiber");

    // The next start checks the saved lines against the sheet's, index by index.
    engine::Destroy(order_->gameObject());
    Step();
    engine::GameObject* again = Dormant("post", id_);
    auto* reloaded = again->AddComponent<OrderController>();
    again->SetActive(true);
    reloaded->InitOrder(std::make_shared<OrderList>(OrderList{{"wood", 40, 0}, {"stone", 40, 0}, {"fiber", 40, 0}}),
                        0, 0, "n");
    // The saved list itself is in use again. Had stone been saved first, index 0 would not match
    // the sheet's wood and the one delivered stone would be lost.
    EXPECT_EQ(reloaded->CachedCurrentOrder, saved);
    EXPECT_EQ((*reloaded->CachedCurrentOrder)[1].currentAmount, 1);
}

TEST_F(OrderBoxTest, SkipPriceFallsFromFullToTheMinimumAsTheOrderFills) {
    config().OrderHCSkipMinCost = 10;
    config().OrderHCSkipCost = 50;
    config().OrderHCSkipCostPerAmount = 0.5f;
    const struct {
        int32_t filled;
        int32_t price;
    } cases[] = {{0, 150}, {150, 80}, {300, 10}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.filled);
        Make({{"wood", 300, c.filled}}, {});
        EXPECT_EQ(box_->GetHCSkipPrice(), c.price);
    }
    // An order without lines costs 0, not the minimum of 10.
    Make({}, {});
    EXPECT_EQ(box_->GetHCSkipPrice(), 0);
}

TEST_F(OrderBoxTest, DeliveriesShortenTheWaitBeforeTheNextOne) {
    config().SinkResourceAddStackDelay = 0.05f;
    Make({{"wood", 40, 0}}, {{"wood", 40}});
    for (int i = 0; i < 3; ++i) box_->Sink(*harvester_);
    // The value grows by 0.001 per delivery, so three give 0.003.
    EXPECT_FLOAT_EQ(box_->currentSinkResourceAddStackDelay, 0.003f);
    // Set by hand because the order of 40 would be full long before 100 deliveries. At 0.001 each
    // that would be about 0.1, so the cap of 99% of the configured 0.05 applies, which is 0.0495.
    box_->count = 100;
    box_->Sink(*harvester_);
    EXPECT_FLOAT_EQ(box_->currentSinkResourceAddStackDelay, 0.05f * 0.99f);
}

TEST_F(OrderBoxTest, DeliveriesLandingCloseTogetherRingOnce) {
    config().SinkResourceAddStackDelay = 0.05f;
    Make({{"wood", 40, 0}}, {});
    platform::HapticsStandIn& haptics = *game_.standIns().haptics;
    auto taps = [&haptics] { return haptics.Log().Count("Tap"); };
    auto flying = [] { return engine::FindObjectsOfType<HarvestableProduceController>().size(); };
    // Taps are counted from here on, so any logged during the setup do not matter.
    const size_t before = taps();

    box_->AnimateCollection("wood", *harvester_->transform());
    // One frame between the two launches makes them land at slightly different times, yet closer
    // together than the 0.05 s delay.
    Step();
    box_->AnimateCollection("wood", *harvester_->transform());
    EXPECT_EQ(flying(), 2u);
    StepSeconds(1.0);
    EXPECT_EQ(taps() - before, 1u) << "the second landed within the delay of the first";
    EXPECT_EQ(flying(), 0u) << "both copies are gone once they landed";

    // A second later the delay has long passed, so this landing taps again.
    box_->AnimateCollection("wood", *harvester_->transform());
    StepSeconds(1.0);
    EXPECT_EQ(taps() - before, 2u);

    // An item without a flying copy is delivered silently.
    data().ItemData.Find(std::string("wood"))->producePrefab.clear();
    box_->AnimateCollection("wood", *harvester_->transform());
    EXPECT_EQ(flying(), 0u);
    StepSeconds(1.0);
    EXPECT_EQ(taps() - before, 2u);
}

TEST_F(OrderBoxTest, TheBoxShowsTheLockedUnlockedOrConstructionPart) {
    AddBuildingRows("hut", {{{{"wood", 5, 0}}, 60}, {{{"wood", 5, 0}}, 60}});
    // Has to be set before the building is made, so that its first order already carries the
    // unlock level.
    data().BuildingUpgradeData.Find(std::string("hut"))->at(0).minPlayerLevel = 2;
    BuildingController* b = MakeBuilding("hut", 42);
    OrderBox& box = *b->OrderBox;
    auto part = [&box](const char* name) {
        engine::GameObject* go = Child(box.gameObject(), name);
        // Wrapped in a Ref because that is what the box's container fields are assigned.
        return engine::Ref<engine::GameObject>(go);
    };
    box.LockedContainer = part("locked");
    box.UnlockedContainer = part("unlocked");
    box.ConstructionContainer = part("construction");
    box.OrderLevelContainer = part("level");
    box.OrderUnlockLevel = box.LockedContainer->AddComponent<engine::Text>();
    const struct {
        int32_t playerLevel;
        bool building;
        bool locked, unlocked, construction;
    } cases[] = {{1, false, true, false, false}, {2, false, false, true, false}, {2, true, false, false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.playerLevel << (c.building ? " building" : ""));
        SetPlayerLevel(c.playerLevel);
        b->SetIsUpgradeOngoing(c.building);
        // The parts were attached after the building was made, and the player level and upgrade
        // flag are changed by hand, so the box is told to look at them again.
        box.Refresh();
        EXPECT_EQ(box.LockedContainer->activeSelf(), c.locked);
        EXPECT_EQ(box.UnlockedContainer->activeSelf(), c.unlocked);
        EXPECT_EQ(box.ConstructionContainer->activeSelf(), c.construction);
        EXPECT_FALSE(box.OrderLevelContainer->activeSelf()) << "level 0 shows no level";
        // The stored level 2 is displayed as 2 + 1 = 3.
        EXPECT_EQ(box.OrderUnlockLevel->text(), "3") << "player levels are shown one-based";
    }
}

} // namespace
} // namespace game::testing
