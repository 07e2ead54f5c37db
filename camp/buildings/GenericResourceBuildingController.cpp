/*
 * Builds and judges orders in which several resources count towards one shared amount. The pooled
 * lines carry no mark of their own: the fill checks recognise them by item id against the current
 * config. Checking is not a pure read, as reaching the amount overwrites the progress of those
 * lines.
 */
#include "camp/buildings/GenericResourceBuildingController.h"

#include <algorithm>

#include "core/config/GameConfig.h"
#include "core/data/DataLoader.h"
#include "core/util/SameText.h"
#include "engine/scene/ComponentRegistry.h"

namespace game {

bool GenericResourceBuildingController::IsExchangeable(std::string_view itemId) {
    const auto& resources = GameConfig::Current().ExchangeableResources;
    // Asked for every line of an order each frame the order is looked at.
    return std::any_of(resources.begin(), resources.end(),
                       [itemId](const std::string& resource) { return SameText(resource, itemId); });
}

// For an amount of 30 and two exchangeable resources, both lines get a target of 30, yet 30 in
// total fills them, not 60. Progress starts at 0 on every line.
void GenericResourceBuildingController::SetGenericResourceAmount(int32_t amount,
                                                                 const std::vector<Order>* addedOrders) {
    auto list = std::make_shared<OrderList>();
    for (const std::string& resource : GameConfig::Current().ExchangeableResources)
        list->push_back(Order{resource, amount, 0});
    if (addedOrders != nullptr) {
        const DataLoader& data = DataLoader::Instance();
        for (const Order& line : *addedOrders) {
            if (IsExchangeable(line.itemId) || data.GetItemData(line.itemId) == nullptr) continue;
            list->push_back(Order{line.itemId, line.targetAmount, 0});
        }
    }
    OverrideOrder(std::move(list), OrderUnlockLevel, OrderLevel);
}

bool GenericResourceBuildingController::IsOrderFull() const {
    if (!CachedCurrentOrder) return false;
    // An order without lines counts as full, while having no order at all does not.
    if (CachedCurrentOrder->empty()) return true;
    bool specificFilled = true;
    for (const Order& line : *CachedCurrentOrder) {
        if (!IsExchangeable(line.itemId) && line.currentAmount < line.targetAmount) specificFilled = false;
    }
    const bool generic = IsResourceGenericOrderFilled();
    return specificFilled && generic;
}

bool GenericResourceBuildingController::IsResourceGenericOrderFilled() const {
    if (!CachedCurrentOrder) return false;
    // Summed in 64 bits so that adding several 32-bit amounts cannot overflow.
    int64_t shared = 0;
    bool found = false;
    int64_t sum = 0;
    for (const Order& line : *CachedCurrentOrder) {
        if (!IsExchangeable(line.itemId)) continue;
        if (!found) shared = line.targetAmount;
        found = true;
        sum += line.currentAmount;
    }
    // With a target of 30, amounts of 10 and 20 pass and both lines are then set to 30. Later
    // calls sum 60 and still pass.
    if (shared - sum > 0) return false;
    for (Order& line : *CachedCurrentOrder) {
        if (IsExchangeable(line.itemId)) line.currentAmount = line.targetAmount;
    }
    return true;
}

STONECLAW_COMPONENT_BASE(GenericResourceBuildingController, BuildingController);

} // namespace game
