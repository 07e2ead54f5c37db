#pragma once
// What the order widget and the building widget share: the order lines they
// show (one per unfilled line, dropped once filled), the gem skip of an order,
// and the event that opens the store when a gem payment falls short.
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "camp/orders/OrderRecord.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/util/Event.h"

namespace game {

class OrderComponent;
class OrderController;

namespace order_lines {

using Lines = std::vector<engine::Ref<OrderComponent>>;

/// Destroys the old lines, then makes one from `prefab` under `parent` per unfilled line.
void Build(Lines& lines, const OrderListPtr& order, engine::GameObject* parent, const engine::GameObject* prefab);
/// Refreshes the unfilled lines (the one of `animateOrder`'s item pops) and destroys the
/// filled ones; returns how many remain.
size_t Refresh(Lines& lines, const Order* animateOrder);
/// The player's level reaches the gem skip and no line, filled or not, asks for gems.
bool IsHCSkipOn(const OrderListPtr& order);
/// The order's gem skip is offered and may charge: IsHCSkipOn, and the order can still
/// take items (not full, no construction running or waiting to be collected).
bool IsOrderSkipOffered(const OrderController* controller);
/// Raised when a gem payment (pay_to_act::Gems) finds too few gems; the store
/// (screens/store) listens and opens at its gem packs, so the widgets need no screen.
engine::Event<>& onGemsShort();
/// Shows or hides an object, writing the flag only when it changes.
void SetShown(const engine::Ref<engine::GameObject>& object, bool shown);

} // namespace order_lines
} // namespace game
