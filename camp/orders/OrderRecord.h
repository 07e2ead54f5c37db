#pragma once
// The saved form of an order line: {"itemId", "targetAmount", "currentAmount"}.
// A building's order lives in the save store as the very list the building
// changes, so progress is saved without a write per delivered item.
#include <memory>
#include <vector>

#include "core/data/CampRecords.h"
#include "core/save/SaveJson.h"

namespace game {

SAVE_RECORD(Order, itemId, targetAmount, currentAmount)

/// One order: its lines in sheet order.
using OrderList = std::vector<Order>;
/// The shared, live list held both by its controller and by the save store.
using OrderListPtr = std::shared_ptr<OrderList>;

} // namespace game
