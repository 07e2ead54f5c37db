#pragma once
// One order: the items, with target amounts, that the player must deliver to
// something in the camp before it reacts. Every building is an order
// controller; its order box feeds items in line by line, the widgets show it
// and sell a skip for it. The list is saved under "b_order_" + the object's
// persistent id and changed in place, so the save store always holds the
// current progress.
#include <cstdint>
#include <string>
#include <string_view>

#include "camp/orders/OrderRecord.h"
#include "core/ProcessLocal.h"
#include "core/ids/UniqueID.h"
#include "engine/object/ComponentT.h"
#include "engine/object/Ref.h"
#include "engine/util/Event.h"
#include "world/camera/HighlightableObject.h"

namespace game {

class OrderController : public engine::ComponentT<OrderController, HighlightableObject> {
public:
    using OnOrderUpdate = engine::Event<OrderController&, const Order&>;
    using OnOrderOverride = engine::Event<OrderController&>;
    using OnHighlightStateChange = engine::Event<OrderController&>;

    /// Save key prefix of the order, followed by the decimal persistent id.
    static constexpr const char* kOrderKeyPrefix = "b_order_";

    /// The persistent id that keys the save (found on the same object at creation).
    engine::Ref<game::UniqueID> UniqueID;
    /// The current order, one line per item; null until loaded.
    OrderListPtr CachedCurrentOrder;
    /// Level shown on the order box (buildings: their current level).
    int32_t OrderLevel = 0;
    /// Localisation key of the order's title.
    std::string OrderName;
    /// Player level from which the order accepts items.
    int32_t OrderUnlockLevel = 0;
    /// A finished construction waits to be collected.
    bool IsHighlight = false;

    /// Raised after a line received items.
    OnOrderUpdate onOrderUpdate;
    /// Raised after the whole order was replaced.
    OnOrderOverride onOrderOverride;
    /// Raised after IsHighlight was set.
    OnHighlightStateChange onHighlightStateChange;
    /// Raised after onOrderUpdate, for every order controller.
    static inline ProcessLocal<OnOrderUpdate> onGlobalOrderUpdate{"OrderController::onGlobalOrderUpdate"};

    /// The save key of the order of the object with persistent id `id`.
    static std::string OrderKey(uint32_t id);

    /// Stores the three values, then keeps the saved order if it still fits the target
    /// (CheckIfCorrectOrder) or replaces it.
    virtual void InitOrder(OrderListPtr TargetOrder, int32_t OrderUnlockLevel, int32_t OrderLevel,
                           std::string_view OrderName);
    /// Keeps the cached order when it has as many lines as the target and every line's item
    /// matches (or it is already full); otherwise OverrideOrder.
    void CheckIfCorrectOrder(OrderListPtr TargetOrder, int32_t OrderUnlockLevel, int32_t OrderLevel);
    /// Takes the target list itself as the order, saves it and raises onOrderOverride.
    virtual void OverrideOrder(OrderListPtr TargetOrder, int32_t OrderUnlockLevel, int32_t OrderLevel);
    void OverrideName(std::string_view name) { OrderName = std::string(name); }

    /// Adds to the first line of the item; false when locked, full, or the line refused.
    bool AddToOrder(std::string_view itemId, int32_t amount);
    /// Adds to the line at `index` (which must be a line of `itemId`); the order box feeds
    /// the line it walks, so an order with two lines of one item fills both.
    bool AddToOrderLine(size_t index, std::string_view itemId, int32_t amount);
    /// A hook for controllers that react when the order fills (buildings start building).
    virtual void CheckOrderCompletion() {}
    /// No unfilled line (an empty list is full); false before the order is loaded.
    virtual bool IsOrderFull() const;
    /// The player's level reaches OrderUnlockLevel.
    bool IsUnlocked() const;
    /// Loaded, unlocked and not hidden.
    virtual bool CanInteract() const;
    /// The camera highlight sequence or the land circle's growth plays.
    virtual bool IsHidden() const;
    /// Whether asking IsHidden changes the controller (a block drops its gone obstacles).
    bool AskingHiddenHasEffect() const { return askingHiddenHasEffect_; }
    virtual bool IsUnderConstruction() const { return false; }
    /// Loaded, unlocked, not yet full and not under construction: delivered items (or a paid
    /// fill) still count. A skip sold outside this would be paid for nothing.
    bool CanTakeItems() const;
    void SetHighlightState(bool isHighlight);
    /// Fills every line to its target (a paid or rewarded skip).
    void ForceCompleteOrder();

    /// The persistent id, or 0 without one.
    uint32_t SavedId() const { return UniqueID ? UniqueID->ID() : 0; }
    bool HasSavedId() const { return static_cast<bool>(UniqueID); }

protected:
    /// Set by a controller whose IsHidden changes it, so no caller leaves out the ask.
    bool askingHiddenHasEffect_ = false;

    void Awake() override;
    /// The order's creation step: finds the persistent id and reads the saved order.
    void InitOrderController();

private:
    bool Deliver(Order& line, int32_t amount);
};

} // namespace game
