/*
 * Builds and refreshes the line objects of an order and decides when its gem skip is offered.
 * Build fills the caller's list and Refresh later shrinks it as lines fill up; neither keeps state
 * of its own, so the caller owns the list between calls.
 */
#include "ui/widgets/OrderLines.h"

#include <algorithm>

#include "camp/orders/OrderComponent.h"
#include "camp/orders/OrderController.h"
#include "core/ProcessLocal.h"
#include "core/config/GameConfig.h"
#include "engine/object/Lifetime.h"
#include "world/player/PlayerLevelXPController.h"

namespace game::order_lines {

void Build(Lines& lines, const OrderListPtr& order, engine::GameObject* parent, const engine::GameObject* prefab) {
    for (const auto& line : lines) {
        if (line) engine::Destroy(line->gameObject());
    }
    // The old lines go before the order is tested, so a null order or prefab leaves an empty list.
    lines.clear();
    if (!order || prefab == nullptr) return;
    for (size_t i = 0; i < order->size(); ++i) {
        // With three order lines of which the second is filled, two objects are made, and they
        // keep the order's sequence.
        if ((*order)[i].IsFilled()) continue;
        engine::GameObject* copy = engine::Instantiate(prefab, parent ? parent->transform() : nullptr, false);
        if (copy == nullptr) continue;
        if (!copy->activeSelf()) copy->SetActive(true);
        auto* component = copy->GetComponent<OrderComponent>();
        if (component == nullptr) continue;
        // The line shares ownership of the list, so it stays readable until the widget rebuilds.
        component->Init(std::shared_ptr<const Order>(order, &(*order)[i]));
        lines.emplace_back(component);
    }
}

size_t Refresh(Lines& lines, const Order* animateOrder) {
    Lines kept;
    for (const auto& line : lines) {
        if (!line) continue;
        if (line->Order && line->Order->IsFilled()) {
            engine::Destroy(line->gameObject());
            continue;
        }
        line->Refresh();
        // Matching is by item id, not by address, so two unfilled lines asking for the same item
        // would both pop. A line that has just filled was destroyed above and does not pop.
        if (animateOrder != nullptr && line->Order && animateOrder->itemId == line->Order->itemId) line->PunchScale();
        kept.push_back(line);
    }
    // Dead handles and filled lines were not copied, so the list now holds just the lines still on
    // show.
    lines = std::move(kept);
    return lines.size();
}

bool IsHCSkipOn(const OrderListPtr& order) {
    // The unlock level itself qualifies: with an unlock at 5, level 4 is refused and level 5
    // passes.
    if (PlayerLevelXPController::Instance().level() < GameConfig::Current().OrderHCSkipUnlockAt) return false;
    if (!order) return true;
    return std::none_of(order->begin(), order->end(),
                        [](const Order& line) { return line.itemId == GameConfig::HCItemId; });
}

bool IsOrderSkipOffered(const OrderController* controller) {
    return controller != nullptr && controller->CanTakeItems() && IsHCSkipOn(controller->CachedCurrentOrder);
}

engine::Event<>& onGemsShort() {
    static ProcessLocal<engine::Event<>> event{"order_lines::onGemsShort"};
    return *event;
}

void SetShown(const engine::Ref<engine::GameObject>& object, bool shown) {
    // SetActive already ignores an unchanged flag; each read of a handle checks its target again.
    if (engine::GameObject* target = object.Get()) target->SetActive(shown);
}

} // namespace game::order_lines
