// Orders: keeping or replacing a saved order, adding to lines, skips.
#include "camp/orders/OrderController.h"

#include "core/save/Database.h"
#include "tests/camp/CampFixture.h"

namespace game::testing {
namespace {

// Gives each list its own shared pointer, which lets tests tell by identity whether a controller
// kept a list or swapped it for an equal one.
OrderListPtr Lines(std::vector<Order> lines) { return std::make_shared<OrderList>(std::move(lines)); }

/// "wood 12/40, stone 3/20".
std::string Text(const OrderList& lines) {
    std::string out;
    for (const Order& l : lines) {
        out += (out.empty() ? "" : ", ") + l.itemId + " " + std::to_string(l.currentAmount) + "/" +
               std::to_string(l.targetAmount);
    }
    return out;
}

// Creates order controllers under one fixed persistent id, so a list stored beforehand is what the
// controller finds as its saved order.
class OrderControllerTest : public CampTest {
protected:
    /// A plain order controller with persistent id 7, after `saved` was stored under its key.
    OrderController* MakeOrder(const OrderListPtr& saved) {
        // Stored before the controller exists, because it must be there by the time the controller
        // looks for it. A null list stores nothing and gives a fresh start.
        if (saved) Database::Instance().SetData(OrderController::OrderKey(7), saved, true);
        engine::GameObject* go = Dormant("order", 7);
        auto* order = go->AddComponent<OrderController>();
        go->SetActive(true);
        return order;
    }
};

// One saved order against one target; kept tells which of the two lists the controller should end
// up with.
struct KeepCase {
    const char* name;
    std::vector<Order> saved;
    std::vector<Order> target;
    bool kept;
};

TEST_F(OrderControllerTest, SavedOrderIsKeptOnlyWhenItStillFitsTheTarget) {
    // Kept lines hold on to their saved targets, so wood stays at 12/40 although the sheet now
    // asks for 55. A full order is kept whatever its items are. An empty list counts as full too,
    // so the last case makes sure that it is replaced all the same.
    const KeepCase cases[] = {
        {"same items keep progress and saved targets", {{"wood", 40, 12}, {"stone", 20, 3}},
         {{"wood", 55, 0}, {"stone", 30, 0}}, true},
        {"a full order survives other items", {{"amber", 5, 5}}, {{"wood", 40, 0}}, true},
        {"more lines are replaced", {{"wood", 40, 12}}, {{"wood", 40, 0}, {"stone", 20, 0}}, false},
        {"an item differing at its index is replaced", {{"stone", 20, 3}, {"wood", 40, 12}},
         {{"wood", 40, 0}, {"stone", 20, 0}}, false},
        {"an empty saved list is replaced", {}, {{"wood", 40, 0}}, false},
    };
    for (const KeepCase& c : cases) {
        SCOPED_TRACE(c.name);
        // All cases share id 7, so the store is cleared to keep one case's order out of the next.
        Database::ResetForTests();
        const OrderListPtr saved = Lines(c.saved);
        OrderController* order = MakeOrder(saved);
        const OrderListPtr target = Lines(c.target);
        order->InitOrder(target, 0, 1, "Buildings.Keep");
        // Pointer comparison: a replaced order is the target list itself, not a copy with equal
        // lines.
        EXPECT_EQ(order->CachedCurrentOrder == target, !c.kept);
        EXPECT_EQ(Text(*order->CachedCurrentOrder), Text(c.kept ? c.saved : c.target));
        // The store holds the very list the controller changes.
        auto stored = Database::Instance().GetData(OrderController::OrderKey(7), OrderListPtr());
        EXPECT_EQ(stored, order->CachedCurrentOrder);
        EXPECT_TRUE(Database::Instance().IsSaved(OrderController::OrderKey(7)));
        // Destroyed and stepped away before the next case creates another controller with the same
        // id.
        engine::Destroy(order->gameObject());
        Step();
    }
}

TEST_F(OrderControllerTest, AddingCapsAtTheTargetAndRaisesTheEvents) {
    OrderController* order = MakeOrder(nullptr);
    order->InitOrder(Lines({{"wood", 10, 8}, {"stone", 5, 0}}), 0, 0, "n");
    int updates = 0;
    int global = 0;
    order->onOrderUpdate.Add(order, [&](OrderController&, const Order& line) {
        ++updates;
        EXPECT_EQ(line.itemId, "wood");
    });
    OrderController::onGlobalOrderUpdate->Add(order, [&](OrderController&, const Order&) { ++global; });
    // Of the 5 offered only 2 fit, since 8 + 5 is cut to 10, yet the call still succeeds.
    EXPECT_TRUE(order->AddToOrder("wood", 5));
    EXPECT_EQ((*order->CachedCurrentOrder)[0].currentAmount, 10);
    EXPECT_FALSE(order->AddToOrder("wood", 1));
    EXPECT_FALSE(order->AddToOrder("bone_0", 1));
    // The two refused calls, one on a full line and one for an unknown item, raise neither event.
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(global, 1);
}

TEST_F(OrderControllerTest, LockedOrdersAndEmptyOrdersTakeNothing) {
    OrderController* order = MakeOrder(nullptr);
    order->InitOrder(Lines({{"wood", 10, 0}}), 3, 0, "n");
    SetPlayerLevel(2);
    // Level 2 is below the unlock level of 3, so even a forced completion changes nothing.
    order->ForceCompleteOrder();
    EXPECT_EQ((*order->CachedCurrentOrder)[0].currentAmount, 0);
    EXPECT_FALSE(order->CanInteract());
    // Reaching the unlock level exactly is enough.
    SetPlayerLevel(3);
    EXPECT_TRUE(order->CanInteract());

    // The new order has no unlock level, so it is the missing line that makes it refuse the wood.
    // With no line left unfilled, an empty order counts as full.
    order->OverrideOrder(Lines({}), 0, 0);
    EXPECT_TRUE(order->IsOrderFull());
    EXPECT_FALSE(order->AddToOrder("wood", 1));
}

TEST_F(OrderControllerTest, WithoutPersistentIdNothingLoadsOrSaves) {
    // Id 0 means no persistent id, and InitOrder is not called either, so the controller has no
    // list at all.
    engine::GameObject* go = Dormant("order", 0);
    auto* order = go->AddComponent<OrderController>();
    go->SetActive(true);
    EXPECT_EQ(order->CachedCurrentOrder, nullptr);
    // No list is not the same as an empty one: an empty order is full, a missing one is not.
    EXPECT_FALSE(order->IsOrderFull());
    EXPECT_FALSE(order->CanInteract());
    EXPECT_FALSE(order->AddToOrder("wood", 1));
}

TEST_F(OrderControllerTest, SkipFillsOnlyTheOrderItPaidFor) {
    // A controller that replaces its order the moment it fills (a building whose
    // construction is instant): the skip must not spill into the next order.
    class Instant : public engine::ComponentT<Instant, OrderController> {
    public:
        OrderListPtr next;
        void CheckOrderCompletion() override {
            // next is cleared before the override starts, so a further completion check cannot
            // install the same order twice.
            if (IsOrderFull() && next) OverrideOrder(std::exchange(next, nullptr), 0, 1);
        }
    };
    engine::GameObject* go = Dormant("instant", 9);
    auto* order = go->AddComponent<Instant>();
    go->SetActive(true);
    // Wood is already full, so filling the first line completes the order and swaps it while the
    // skip is still at work.
    order->InitOrder(Lines({{"stone", 5, 0}, {"wood", 10, 10}}), 0, 0, "n");
    // The same items at the same places, so a skip that carried on by index or by id would show up
    // as progress here.
    order->next = Lines({{"stone", 30, 0}, {"wood", 20, 0}});
    order->ForceCompleteOrder();
    EXPECT_EQ(Text(*order->CachedCurrentOrder), "stone 0/30, wood 0/20");
}

TEST_F(OrderControllerTest, SkipFillsEveryLineOfAnItemThatAppearsTwice) {
    OrderController* order = MakeOrder(nullptr);
    order->InitOrder(Lines({{"wood", 2, 0}, {"stone", 4, 1}, {"wood", 3, 0}}), 0, 0, "n");
    // The two wood lines are filled separately, 0 to 2 and 0 to 3, and stone goes from 1 to 4.
    // Stopping at the first line with a matching id would leave the third one empty.
    order->ForceCompleteOrder();
    EXPECT_EQ(Text(*order->CachedCurrentOrder), "wood 2/2, stone 4/4, wood 3/3");
    EXPECT_TRUE(order->IsOrderFull());
}

} // namespace
} // namespace game::testing
