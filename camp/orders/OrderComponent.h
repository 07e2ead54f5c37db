#pragma once
// One order line in a widget: the item's icon, the amount still missing, and
// a tick while the player carries enough to finish the line.
#include <memory>
#include <string>
#include <string_view>

#include "core/data/CampRecords.h"
#include "engine/object/ComponentT.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

class OrderComponent : public engine::ComponentT<OrderComponent> {
public:
    /// Seconds of each half of the punch, and the least time between two punches.
    static constexpr float kPunchSeconds = 0.2f;
    static constexpr float kPunchInterval = 0.1f;

    // ---- authored ----
    engine::Ref<engine::Image> Icon;
    engine::Ref<engine::Text> AmountText;
    /// May be absent.
    engine::Ref<engine::GameObject> CompletionTick;

    // ---- run-time state ----
    /// The line shown (it keeps its order list alive).
    std::shared_ptr<const game::Order> Order;
    const game::ItemData* ItemData = nullptr;
    std::string ItemId;
    float lastAnimationTime = 0.0f;

    /// Shows a line of an order.
    void Init(std::shared_ptr<const game::Order> order);
    /// Shows an item's icon without a line.
    void Init(std::string_view itemId);
    void InitIcon(std::string_view iconId);
    /// The missing amount and the tick.
    void Refresh();
    /// The missing amount (target minus current, at least 0) in the short form.
    void Refresh(int32_t currentAmount, int32_t targetAmount);
    void SetCompletionTick(bool active);
    /// A short pop of the icon when the line receives items (at most every 0.1 s).
    void PunchScale();
};

} // namespace game
