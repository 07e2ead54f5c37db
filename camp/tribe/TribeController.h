#pragma once
// The registry of the camp's tribes that tribe-task events are routed to. A
// tribe registers while it exists; its current task row and the progress on
// it are what kills and harvests move on.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/object/ComponentT.h"
#include "engine/object/Ref.h"
#include "engine/util/Event.h"

namespace game {

class TribeController : public engine::ComponentT<TribeController> {
public:
    // ---- authored ----
    /// The tribe's id in the tribe task sheet.
    std::string Id;

    using OnTaskFinished = engine::Event<int32_t>;
    static constexpr const char* kTaskIndexKeyPrefix = "task_index_";
    static constexpr const char* kTaskProgressKeyPrefix = "task_progress_";

    // ---- run-time ----
    /// Index of the current row of the tribe's task chain: -1 not started, TotalTasks finished.
    int32_t TaskIndex = -1;
    /// Progress on the current row.
    int32_t OngoingTaskProgress = 0;
    /// Rows of the tribe's chain (0 until loaded).
    int32_t totalTasks = 0;
    /// Raised with the new task index after the chain moved on.
    OnTaskFinished onTaskFinished;

    /// Reads the saved place in the chain and the chain's length, once (while nothing is loaded).
    void ForceLoadData();
    bool IsNotStarted() const { return TaskIndex < 0; }
    bool IsFinished() const { return TaskIndex >= totalTasks; }
    /// The next row becomes current with no progress (saved), then onTaskFinished.
    void AdvanceTask();
    /// Developer tools: the whole chain done at once (saved), then onTaskFinished.
    void FinishAll();
    /// The registered tribe of the id, or null.
    static TribeController* GetTribeController(const std::string& id);

    /// Every registered tribe, in registration order.
    static std::vector<engine::Ref<TribeController>>& TribeControllers();

protected:
    void Awake() override;
    void OnDestroy() override;
};

} // namespace game
