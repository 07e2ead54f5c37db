#pragma once
// The order widgets of the buildings that take any mix of the exchangeable
// resources: one combined line ("resource_reward" icon) for the shared amount,
// then, on the altar's widget, the specific lines and the level's rewards; on
// the exchange's, its first-level rewards, name and description.
#include <string>
#include <vector>

#include "core/data/RewardMap.h"
#include "ui/widgets/OrderContextUI.h"
#include "ui/widgets/OrderLines.h"

namespace game {

class CyclingOrderBuildingController;
class ItemComponent;

namespace generic_order {
/// The reward items of a row, rebuilt from `prefab` under `parent` (after every line).
void BuildRewards(std::vector<engine::Ref<ItemComponent>>& items, const std::vector<RewardMap>& rewards,
                  engine::GameObject* parent, const engine::GameObject* prefab);
} // namespace generic_order

class CyclingOrderContextUI : public engine::ComponentT<CyclingOrderContextUI, OrderContextUI> {
public:
    static constexpr const char* kResourcesId = "resources";

    engine::Ref<engine::GameObject> ItemComponentPrefab;
    engine::Ref<CyclingOrderBuildingController> cyclingOrderBuildingController;
    std::vector<engine::Ref<ItemComponent>> RewardItemComponents;

    void Setup(engine::GameObject* attachedObject, engine::GameObject* pivotObject, const ContextUIMap& entry) override;
    void BuildOrder() override;
    void RefreshOrder(const game::Order* animateOrder) override;
    int32_t GetGenericResourceOrderFill() const;
    /// The shared target; the largest int without exchangeable lines.
    int32_t GetGenericResurceOrderTotal() const;
    int32_t GetGenericResourceOrderInventoryFill() const;

private:
    void RefreshCombined(OrderComponent& line) const;
};

class ExchangeContextUI : public engine::ComponentT<ExchangeContextUI, OrderContextUI> {
public:
    engine::Ref<engine::GameObject> ItemComponentPrefab;
    engine::Ref<engine::Text> Description;
    std::vector<engine::Ref<ItemComponent>> RewardItemComponents;

    void BuildOrder() override;
    /// The one line punches on every refresh.
    void RefreshOrder(const game::Order* animateOrder) override;
    int32_t GetOrderFill() const;
    int32_t GetOrderTotal() const;
    int32_t GetInventoryOrderFill() const;

private:
    void RefreshLine(OrderComponent& line) const;
};

} // namespace game
