#pragma once
// A building whose order takes one shared amount in any mix of the
// exchangeable resources (GameConfig::ExchangeableResources): one line per
// such resource, each with the shared target, whose current amounts add up
// against it; then the order's specific lines.
#include <cstdint>
#include <string_view>
#include <vector>

#include "camp/buildings/BuildingController.h"

namespace game {

class GenericResourceBuildingController
    : public engine::ComponentT<GenericResourceBuildingController, BuildingController> {
public:
    /// The item is one of GameConfig::ExchangeableResources.
    static bool IsExchangeable(std::string_view itemId);

    /// A new order: the shared amount over every exchangeable resource, then a fresh copy of each
    /// added line whose item is not exchangeable and has item data. Saved as the building's order.
    void SetGenericResourceAmount(int32_t amount, const std::vector<Order>* addedOrders);
    /// Every specific line filled and the shared amount reached (always evaluated, since it marks
    /// the exchangeable lines filled).
    bool IsOrderFull() const override;
    /// The exchangeable lines' sum has reached their shared target; when it has, each of those
    /// lines is set to its target so the box stops taking them.
    bool IsResourceGenericOrderFilled() const;
};

} // namespace game
