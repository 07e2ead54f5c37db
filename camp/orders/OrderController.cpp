/*
 * Loads, validates, fills and announces one order whose list is changed in place. Awake reads the
 * saved list, InitOrder then keeps it or swaps in the target, and deliveries and paid skips both
 * pass through Deliver, which raises the events and runs the completion hook. Because that hook or
 * a handler can replace CachedCurrentOrder, code that goes on after a delivery holds its own
 * pointer to the list.
 */
#include "camp/orders/OrderController.h"

#include "camp/CampWorld.h"
#include "core/save/Database.h"
#include "engine/scene/ComponentRegistry.h"
#include "world/player/PlayerLevelXPController.h"

namespace game {

// An id of 42 gives "b_order_42". Changing the format would cut existing saves off from their
// orders.
std::string OrderController::OrderKey(uint32_t id) { return kOrderKeyPrefix + std::to_string(id); }

void OrderController::Awake() {
    HighlightableObject::Awake();
    InitOrderController();
}

void OrderController::InitOrderController() {
    // A reference that is already set is kept; the lookup only fills a gap. With no id at all the
    // order stays null until InitOrder supplies one.
    if (!UniqueID) UniqueID = GetComponent<game::UniqueID>();
    if (!UniqueID) return;
    CachedCurrentOrder = Database::Instance().GetData(OrderKey(SavedId()), OrderListPtr());
    // An absent key gives a fresh list that is not stored until an order is set.
    if (!CachedCurrentOrder) CachedCurrentOrder = std::make_shared<OrderList>();
}

void OrderController::InitOrder(OrderListPtr TargetOrder, int32_t orderUnlockLevel, int32_t orderLevel,
                                std::string_view orderName) {
    OrderUnlockLevel = orderUnlockLevel;
    OrderLevel = orderLevel;
    OrderName = std::string(orderName);
    CheckIfCorrectOrder(std::move(TargetOrder), orderUnlockLevel, orderLevel);
}

// Amounts are not compared, so a kept order retains its own targets and progress even where the
// new target's amounts differ.
void OrderController::CheckIfCorrectOrder(OrderListPtr TargetOrder, int32_t orderUnlockLevel,
                                          int32_t orderLevel) {
    const OrderList empty;
    const OrderList& target = TargetOrder ? *TargetOrder : empty;
    // An empty cached list is never kept, so a freshly created one gives way to the target.
    bool keep = CachedCurrentOrder && !CachedCurrentOrder->empty() && CachedCurrentOrder->size() == target.size();
    // A full order with the right number of lines skips the item check, so finished progress
    // survives a change of items.
    if (keep && !IsOrderFull()) {
        for (size_t i = 0; i < target.size(); ++i) {
            if ((*CachedCurrentOrder)[i].itemId != target[i].itemId) {
                keep = false;
                break;
            }
        }
    }
    if (!keep) OverrideOrder(std::move(TargetOrder), orderUnlockLevel, orderLevel);
}

void OrderController::OverrideOrder(OrderListPtr TargetOrder, int32_t orderUnlockLevel, int32_t orderLevel) {
    // The passed list becomes the live order and deliveries write into it, so callers must hand
    // over a list of their own, not a shared template.
    CachedCurrentOrder = TargetOrder ? std::move(TargetOrder) : std::make_shared<OrderList>();
    OrderUnlockLevel = orderUnlockLevel;
    OrderLevel = orderLevel;
    // Without a persistent id the order lives in memory only.
    if (HasSavedId()) Database::Instance().SetData(OrderKey(SavedId()), CachedCurrentOrder, true);
    // Raised last, so handlers see the new list and levels.
    onOrderOverride.Invoke(*this);
}

bool OrderController::AddToOrder(std::string_view itemId, int32_t amount) {
    if (!CachedCurrentOrder || !IsUnlocked() || IsOrderFull()) return false;
    for (Order& line : *CachedCurrentOrder) {
        // The search ends at the first line of the item, even if that line refuses; a second line
        // of the same item is reached through AddToOrderLine.
        if (line.itemId == itemId) return Deliver(line, amount);
    }
    return false;
}

bool OrderController::AddToOrderLine(size_t index, std::string_view itemId, int32_t amount) {
    if (!CachedCurrentOrder || !IsUnlocked() || IsOrderFull() || index >= CachedCurrentOrder->size()) return false;
    Order& line = (*CachedCurrentOrder)[index];
    // Guards against a stale index: if the list has changed since the caller chose it, items do
    // not land on another item's line.
    if (line.itemId != itemId) return false;
    return Deliver(line, amount);
}

bool OrderController::Deliver(Order& line, int32_t amount) {
    // A refused amount raises no event and returns false, which tells the order box to give the
    // items back.
    if (!line.Add(line.itemId, amount)) return false;
    // Handlers may replace the order (a building completing at once): keep the line alive.
    const OrderListPtr keepAlive = CachedCurrentOrder;
    onOrderUpdate.Invoke(*this, line);
    onGlobalOrderUpdate->Invoke(*this, line);
    // Runs after both events, so listeners have seen the last delivery before completion can
    // replace the order.
    CheckOrderCompletion();
    return true;
}

bool OrderController::IsOrderFull() const {
    if (!CachedCurrentOrder) return false;
    for (const Order& line : *CachedCurrentOrder) {
        if (!line.IsFilled()) return false;
    }
    return true;
}

bool OrderController::IsUnlocked() const {
    return PlayerLevelXPController::Instance().level() >= OrderUnlockLevel;
}

// Unlike CanInteract, this turns false once the order is full or building starts, but it does not
// look at IsHidden.
bool OrderController::CanTakeItems() const {
    return CachedCurrentOrder && IsUnlocked() && !IsOrderFull() && !IsUnderConstruction();
}

bool OrderController::CanInteract() const { return CachedCurrentOrder && IsUnlocked() && !IsHidden(); }

bool OrderController::IsHidden() const { return camp::IsWorldAnimating(); }

void OrderController::SetHighlightState(bool isHighlight) {
    // Set before the event, because handlers such as the order box read the flag from the
    // controller. The event is raised even if the value did not change.
    IsHighlight = isHighlight;
    onHighlightStateChange.Invoke(*this);
}

void OrderController::ForceCompleteOrder() {
    if (!CachedCurrentOrder) return;
    // Completion may replace the list mid-walk (the next level's order): the skip pays for
    // exactly this order, so stop once it is gone. Each line is filled by its index, so an
    // order with two lines of one item fills both.
    const OrderListPtr order = CachedCurrentOrder;
    for (size_t i = 0; i < order->size(); ++i) {
        if (CachedCurrentOrder != order) break;
        const Order line = (*order)[i];
        // Takes the same path as a normal delivery, so events and the completion check run for
        // each line, and a locked order is refused.
        AddToOrderLine(i, line.itemId, line.targetAmount);
    }
}

STONECLAW_COMPONENT_BASE(OrderController, HighlightableObject, FIELD(UniqueID), FIELD(OrderName),
                         FIELD(OrderUnlockLevel), FIELD(OrderLevel));

} // namespace game
