/*
 * Builds and refreshes the lines and reward items of two order widgets whose exchangeable
 * resources share one target. BuildOrder destroys the tracked objects and makes them anew from the
 * prefabs; RefreshOrder only updates the lines that already exist. Both widgets sum the
 * controller's cached order through SumLines and compare delivered plus carried amounts with the
 * target to set the tick. Lines and rewards share one parent, so sibling order decides the layout.
 */
#include "ui/widgets/GenericOrderContextUI.h"

#include <climits>

#include "camp/buildings/CyclingOrderBuildingController.h"
#include "camp/buildings/ExchangeOrderController.h"
#include "camp/orders/OrderBox.h"
#include "camp/orders/OrderComponent.h"
#include "core/data/DataLoader.h"
#include "engine/object/Lifetime.h"
#include "engine/scene/ComponentRegistry.h"
#include "world/inventory/InventoryController.h"
#include "world/stack/ItemComponent.h"

namespace game {

namespace {
constexpr const char* kResourceIcon = "resource_reward";

// Each new line goes in front of its siblings, so lines appear in reverse order of creation:
// building A, B and then the combined line shows combined, B, A. Returns null without a prefab,
// and callers then add nothing to their list.
OrderComponent* NewLine(engine::GameObject* parent, const engine::GameObject* prefab) {
    if (prefab == nullptr) return nullptr;
    engine::GameObject* copy = engine::Instantiate(prefab, parent ? parent->transform() : nullptr, false);
    if (copy == nullptr) return nullptr;
    if (!copy->activeSelf()) copy->SetActive(true);
    copy->transform()->SetAsFirstSibling();
    return copy->GetComponent<OrderComponent>();
}

void DestroyLines(order_lines::Lines& lines) {
    for (const auto& line : lines) {
        if (line) engine::Destroy(line->gameObject());
    }
    lines.clear();
}

// Adds up value(line) over the cached order, or over its exchangeable lines alone; 0 without a
// controller or order. The sum is kept in 64 bits and capped: two amounts of 2,000,000,000 give
// 2,147,483,647 instead of overflowing.
template <class F> int32_t SumLines(const OrderController* controller, bool exchangeableOnly, F value) {
    if (controller == nullptr || !controller->CachedCurrentOrder) return 0;
    int64_t sum = 0;
    for (const Order& line : *controller->CachedCurrentOrder) {
        if (exchangeableOnly && !GenericResourceBuildingController::IsExchangeable(line.itemId)) continue;
        sum += value(line);
    }
    return static_cast<int32_t>(std::min<int64_t>(sum, INT_MAX));
}
} // namespace

// Old items are destroyed before the prefab is checked, so a null prefab leaves an empty list and
// not stale rewards. Only objects held in `items` are removed, which keeps the order lines under
// the same parent intact.
void generic_order::BuildRewards(std::vector<engine::Ref<ItemComponent>>& items, const std::vector<RewardMap>& rewards,
                                 engine::GameObject* parent, const engine::GameObject* prefab) {
    for (const auto& item : items) {
        if (item) engine::Destroy(item->gameObject());
    }
    items.clear();
    if (prefab == nullptr) return;
    for (const RewardMap& reward : rewards) {
        engine::GameObject* copy = engine::Instantiate(prefab, parent ? parent->transform() : nullptr, false);
        if (copy == nullptr) continue;
        if (!copy->activeSelf()) copy->SetActive(true);
        // Going last keeps the rewards behind the lines, which are inserted at the front, and in
        // the order of `rewards`.
        copy->transform()->SetAsLastSibling();
        auto* item = copy->GetComponent<ItemComponent>();
        if (item == nullptr) continue;
        item->Init(reward.id, reward.amount);
        items.emplace_back(item);
    }
}

// ---- the altar's widget ----

void CyclingOrderContextUI::Setup(engine::GameObject* attachedObject, engine::GameObject* pivotObject,
                                  const ContextUIMap& entry) {
    // The building sits on the parent of the attached object, not on the object itself. The handle
    // is set before the base set-up because BuildOrder and RefreshOrder read it; while it is null,
    // BuildOrder only clears the lines.
    engine::Transform* parent = attachedObject ? attachedObject->transform()->parent() : nullptr;
    cyclingOrderBuildingController =
        parent ? parent->gameObject()->GetComponent<CyclingOrderBuildingController>() : nullptr;
    OrderContextUI::Setup(attachedObject, pivotObject, entry);
}

int32_t CyclingOrderContextUI::GetGenericResourceOrderFill() const {
    return SumLines(Controller(), true, [](const Order& line) { return line.currentAmount; });
}

// Takes the target of the first exchangeable line and does not add them up, since every such line
// counts towards the same amount. Three lines with target 100 and deliveries of 30, 20 and 0 read
// as 50 of 100.
int32_t CyclingOrderContextUI::GetGenericResurceOrderTotal() const {
    const OrderController* controller = Controller();
    if (controller && controller->CachedCurrentOrder) {
        for (const Order& line : *controller->CachedCurrentOrder) {
            if (GenericResourceBuildingController::IsExchangeable(line.itemId)) return line.targetAmount;
        }
    }
    return INT_MAX;
}

int32_t CyclingOrderContextUI::GetGenericResourceOrderInventoryFill() const {
    return SumLines(Controller(), true,
                    [](const Order& line) { return InventoryController::Instance().GetAmount(line.itemId); });
}

void CyclingOrderContextUI::RefreshCombined(OrderComponent& line) const {
    const int32_t fill = GetGenericResourceOrderFill();
    const int32_t total = GetGenericResurceOrderTotal();
    line.Refresh(fill, total);
    // The tick means the player carries enough to finish: 50 delivered and 60 carried reach a
    // target of 100. The cast comes before the addition because both amounts can be as high as
    // INT_MAX.
    line.SetCompletionTick(static_cast<int64_t>(GetGenericResourceOrderInventoryFill()) + fill >= total);
}

void CyclingOrderContextUI::BuildOrder() {
    DestroyLines(OrderComponents);
    CyclingOrderBuildingController* building = cyclingOrderBuildingController.Get();
    if (building == nullptr || !building->CachedCurrentOrder) return;
    const OrderListPtr& order = building->CachedCurrentOrder;
    for (size_t i = 0; i < order->size(); ++i) {
        const Order& line = (*order)[i];
        // Exchangeable items are covered by the combined line below, and filled lines need nothing
        // more, so neither gets a line of its own.
        if (GenericResourceBuildingController::IsExchangeable(line.itemId) || line.itemId == kResourcesId ||
            line.IsFilled())
            continue;
        if (OrderComponent* component = NewLine(OrderComponentParent.Get(), OrderComponentPrefab.Get())) {
            // This pointer shares ownership of the whole order list while pointing at one element,
            // so the element stays valid for the widget's line even if the building replaces its
            // cached order.
            component->Init(std::shared_ptr<const Order>(order, &line));
            OrderComponents.emplace_back(component);
        }
    }
    // Made after the specific lines so that it ends up in front of them. RefreshOrder recognises
    // it by the kResourcesId item id.
    if (!building->IsResourceGenericOrderFilled()) {
        if (OrderComponent* component = NewLine(OrderComponentParent.Get(), OrderComponentPrefab.Get())) {
            component->Init(kResourcesId);
            component->InitIcon(kResourceIcon);
            RefreshCombined(*component);
            OrderComponents.emplace_back(component);
        }
    }
    // Without an upgrade row an empty list is passed, which still clears the rewards of the
    // previous build.
    const BuildingUpgradeData* row = DataLoader::Instance().GetBuildingUpgradeData(building->Id, building->level, true);
    generic_order::BuildRewards(RewardItemComponents, row ? row->rewards : std::vector<RewardMap>{},
                                OrderComponentParent.Get(), ItemComponentPrefab.Get());
}

// Updates the lines in place and drops those that have been filled; it never adds a line or
// touches the rewards, which takes a BuildOrder. A null animateOrder refreshes everything without
// a punch.
void CyclingOrderContextUI::RefreshOrder(const game::Order* animateOrder) {
    CyclingOrderBuildingController* building = cyclingOrderBuildingController.Get();
    if (building == nullptr) return;
    order_lines::Lines kept;
    for (const auto& line : OrderComponents) {
        if (!line) continue;
        if (line->ItemId == kResourcesId) {
            if (building->IsResourceGenericOrderFilled()) {
                engine::Destroy(line->gameObject());
                continue;
            }
            RefreshCombined(*line);
            // A delivery of any exchangeable item punches the combined line, as none of them has a
            // line of its own.
            if (animateOrder && GenericResourceBuildingController::IsExchangeable(animateOrder->itemId))
                line->PunchScale();
        } else {
            if (!line->Order || line->Order->IsFilled()) {
                engine::Destroy(line->gameObject());
                continue;
            }
            line->Refresh();
            if (animateOrder && animateOrder->itemId == line->Order->itemId) line->PunchScale();
        }
        // Only surviving lines are collected, so destroyed or empty handles are gone from
        // OrderComponents once the lists are swapped.
        kept.push_back(line);
    }
    OrderComponents = std::move(kept);
}

// ---- the exchange's widget ----

int32_t ExchangeContextUI::GetOrderFill() const {
    return SumLines(Controller(), false, [](const Order& line) { return line.currentAmount; });
}

// The first line's target stands for the whole order, while GetOrderFill sums all lines. The
// INT_MAX fallback keeps an absent order from looking complete.
int32_t ExchangeContextUI::GetOrderTotal() const {
    const OrderController* controller = Controller();
    if (controller && controller->CachedCurrentOrder && !controller->CachedCurrentOrder->empty())
        return controller->CachedCurrentOrder->front().targetAmount;
    return INT_MAX;
}

int32_t ExchangeContextUI::GetInventoryOrderFill() const {
    return SumLines(Controller(), false,
                    [](const Order& line) { return InventoryController::Instance().GetAmount(line.itemId); });
}

void ExchangeContextUI::RefreshLine(OrderComponent& line) const {
    const int32_t fill = GetOrderFill();
    const int32_t total = GetOrderTotal();
    line.Refresh(fill, total);
    line.SetCompletionTick(static_cast<int64_t>(GetInventoryOrderFill()) + fill >= total);
}

// Makes a single line for the whole order, whatever number of entries it has. The tick starts off
// and is first worked out by RefreshLine on the next RefreshOrder.
void ExchangeContextUI::BuildOrder() {
    DestroyLines(OrderComponents);
    if (OrderComponent* component = NewLine(OrderComponentParent.Get(), OrderComponentPrefab.Get())) {
        component->InitIcon(kResourceIcon);
        component->Refresh(GetOrderFill(), GetOrderTotal());
        component->SetCompletionTick(false);
        OrderComponents.emplace_back(component);
    }
    // Cleared before the controller's type is checked, so a controller that is not an exchange
    // leaves no rewards from an earlier build.
    for (const auto& item : RewardItemComponents) {
        if (item) engine::Destroy(item->gameObject());
    }
    RewardItemComponents.clear();
    const auto* exchange = dynamic_cast<const ExchangeOrderController*>(Controller());
    if (exchange == nullptr) return;
    generic_order::BuildRewards(RewardItemComponents, exchange->Rewards(), OrderComponentParent.Get(),
                                ItemComponentPrefab.Get());
    const DataLoader& data = DataLoader::Instance();
    if (OrderName) OrderName->SetText(data.GetLocalized(exchange->OrderName));
    // The description's key is the order's name key with a suffix: "Foo" looks up
    // "FooDescription".
    if (Description) Description->SetText(data.GetLocalized(exchange->OrderName + "Description"));
}

// The argument is ignored because one line stands for every item. Unlike the altar's lines, it
// stays in place when the order is full.
void ExchangeContextUI::RefreshOrder(const game::Order*) {
    for (const auto& line : OrderComponents) {
        if (!line) continue;
        RefreshLine(*line);
        line->PunchScale();
    }
}

STONECLAW_COMPONENT_BASE(CyclingOrderContextUI, OrderContextUI, FIELD(ItemComponentPrefab));
STONECLAW_COMPONENT_BASE(ExchangeContextUI, OrderContextUI, FIELD(ItemComponentPrefab), FIELD(Description));

} // namespace game
