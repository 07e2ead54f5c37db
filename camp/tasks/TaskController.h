#pragma once
// The player's short list of ongoing tasks (harvest 50 resources, hunt 3
// dinosaurs of a kind, ...). Each level queues the tasks of its sheet rows;
// every feature reports what the player did with one call, Track; a finished
// task is collected for its experience; an empty list before the last level
// gets filler tasks worth a little more than the experience still missing.
// The list is the live value of the save key "ongoing_tasks".
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Singleton.h"
#include "core/data/CampRecords.h"
#include "core/data/GameEnums.h"
#include "core/save/SaveJson.h"
#include "engine/util/Event.h"

namespace game {

/// One task in progress.
struct OngoingTaskData {
    TaskType Type = TaskType::Harvest;
    /// Target.
    int32_t Amount = 0;
    /// Experience granted on collection.
    int32_t XpReward = 0;
    /// Reached so far; may exceed Amount.
    int32_t Progress = 0;
    /// The object the task is about; none for any.
    std::optional<std::string> Parameter;
    /// Raised after every progress change (not saved).
    engine::Event<> OnTaskUpdated;

    OngoingTaskData() = default;
    explicit OngoingTaskData(const TaskData& data);

    bool IsCollectable() const { return Progress >= Amount; }
    void UpdateTask(int32_t addedProgress);
};

SAVE_RECORD(OngoingTaskData, Type, Amount, XpReward, Progress, Parameter)

class TaskController : public Singleton<TaskController> {
public:
    using TaskList = std::vector<OngoingTaskData>;
    /// Raised with collect false when a level's tasks were queued, true after a collection
    /// and after filler tasks were added.
    using TasksChanged = engine::Event<bool>;
    static constexpr const char* kSaveKey = "ongoing_tasks";

    /// The tasks in queue order (the saved list itself).
    std::shared_ptr<TaskList> OngoingTasks;
    TasksChanged OnTaskListChanged;

    /// Task slots open at the player's level: the unlock levels at or below it.
    int32_t SimultaneousTasksCache() const { return simultaneousTasks_; }
    void RefreshCache();
    /// Appends the level's sheet tasks whose type no unfinished task has.
    void QueueTasksForLevel(int32_t level);
    void OnLevelUp();
    void OnInventoryItemAdded(const std::string& id, int32_t amount);
    /// Adds progress to every task of that type and parameter.
    void Track(TaskType type, int32_t amount, const std::optional<std::string>& parameter);
    /// Removes a finished task and grants its experience.
    void Collect(int32_t index);
    /// Filler tasks worth 1.1 times the experience missing for the next level.
    void AddFillerTasks();
    /// Developer command: completes every visible task.
    void CompleteVisibleTasks();

protected:
    void Initialize() override;

private:
    void Save();
    /// Brings the numbers of a loaded list into what a task holds; true (after a warning
    /// each) when one changed.
    bool ClampSavedTasks();
    int32_t simultaneousTasks_ = 0;
};

} // namespace game
