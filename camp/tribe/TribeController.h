#pragma once
// The registry of the camp's tribes that tribe-task events are routed to. A
// tribe registers while it exists; its current task row and the progress on
// it are what kills and harvests move on.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/object/ComponentT.h"
#include "engine/object/Ref.h"

namespace game {

class TribeController : public engine::ComponentT<TribeController> {
public:
    // ---- authored ----
    /// The tribe's id in the tribe task sheet.
    std::string Id;

    // ---- run-time ----
    /// Index of the current row of the tribe's task chain.
    int32_t TaskIndex = 0;
    /// Progress on the current row.
    int32_t OngoingTaskProgress = 0;

    /// Every registered tribe, in registration order.
    static std::vector<engine::Ref<TribeController>>& TribeControllers();

protected:
    void Awake() override;
    void OnDestroy() override;
};

} // namespace game
