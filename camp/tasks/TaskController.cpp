/*
 * Keeps the ongoing task list moving from queueing through progress to collection. Level-ups
 * append rows from the data loader, and Track, fed by inventory additions among others, advances
 * the matching tasks. Collect removes a finished task, pays its experience and refills an emptied
 * list with fillers. The list object is shared with the save store, and OnTaskListChanged tells
 * listeners when its membership changes. Initialize must have run first, because the other methods
 * use OngoingTasks without a null check.
 */
#include "camp/tasks/TaskController.h"

#include <algorithm>
#include <limits>

#include "core/config/GameConfig.h"
#include "core/data/DataLoader.h"
#include "core/save/Database.h"
#include "core/save/SavedRange.h"
#include "engine/math/Mathf.h"
#include "engine/math/Saturating.h"
#include "world/inventory/InventoryController.h"
#include "world/player/PlayerLevelXPController.h"

namespace game {

OngoingTaskData::OngoingTaskData(const TaskData& data)
    : Type(data.Type), Amount(data.Amount), XpReward(data.XpReward), Parameter(data.Parameter) {
    // Track compares Parameter with std::nullopt for tasks about no particular object. An empty
    // string would not equal it, so such a task would never advance.
    if (Parameter && Parameter->empty()) Parameter.reset();
}

void OngoingTaskData::UpdateTask(int32_t addedProgress) {
    // Saturating keeps a huge total at the int32_t limit instead of wrapping to a negative number.
    Progress = engine::SaturatingAdd(Progress, addedProgress);
    OnTaskUpdated.Invoke();
}

void TaskController::Initialize() {
    RefreshCache();
    // The null default tells a first start from a saved list that is empty; only the first start
    // queues the current level's tasks here.
    OngoingTasks = Database::Instance().GetData(kSaveKey, std::shared_ptr<TaskList>());
    if (!OngoingTasks) {
        OngoingTasks = std::make_shared<TaskList>();
        QueueTasksForLevel(PlayerLevelXPController::Instance().level());
    } else if (ClampSavedTasks()) {
        Save();
    }
    // Subscribed last, because both handlers need OngoingTasks to exist.
    PlayerLevelXPController::Instance().onLevelUp.Add(this, &TaskController::OnLevelUp);
    InventoryController::Instance().onItemAdded.Add(this, &TaskController::OnInventoryItemAdded);
}

void TaskController::Save() { Database::Instance().SetData(kSaveKey, OngoingTasks, true); }

bool TaskController::ClampSavedTasks() {
    // A damaged or edited save: no negative targets, progress or rewards.
    constexpr int32_t kMost = std::numeric_limits<int32_t>::max();
    bool clamped = false;
    for (size_t i = 0; i < OngoingTasks->size(); ++i) {
        OngoingTaskData& task = (*OngoingTasks)[i];
        const std::string at = std::string(kSaveKey) + "[" + std::to_string(i) + "].";
        // ClampSaved stands left of the ||, so it runs for each field even after an earlier one
        // was clamped.
        clamped = ClampSaved(at + "Amount", task.Amount, 0, kMost) || clamped;
        clamped = ClampSaved(at + "XpReward", task.XpReward, 0, kMost) || clamped;
        clamped = ClampSaved(at + "Progress", task.Progress, 0, kMost) || clamped;
    }
    return clamped;
}

void TaskController::RefreshCache() {
    const int32_t level = PlayerLevelXPController::Instance().level();
    const auto& unlocks = GameConfig::Current().TaskSlotUnlockLevels;
    // Counts entries without relying on their order: unlock levels 0, 2 and 5 at level 3 give two
    // slots.
    simultaneousTasks_ =
        static_cast<int32_t>(std::count_if(unlocks.begin(), unlocks.end(), [level](int32_t at) { return at <= level; }));
}

void TaskController::QueueTasksForLevel(int32_t level) {
    const std::vector<TaskData>* rows = DataLoader::Instance().GetTasksForLevel(level);
    if (rows == nullptr) return;
    // The loader's rows are const, so the filtering works on a copy.
    std::vector<TaskData> queued = *rows;
    // Only the type is compared, not the parameter. A Harvest task at 20 of 50 drops a new Harvest
    // row, while one at 50 of 50 does not. Rows are checked against the list before anything is
    // appended, so two rows of one type in the same level can both get in.
    std::erase_if(queued, [this](const TaskData& row) {
        return std::any_of(OngoingTasks->begin(), OngoingTasks->end(), [&row](const OngoingTaskData& task) {
            return task.Type == row.Type && task.Progress < task.Amount;
        });
    });
    if (queued.empty()) return;
    for (const TaskData& row : queued) OngoingTasks->emplace_back(row);
    Save();
    OnTaskListChanged.Invoke(false);
}

void TaskController::OnLevelUp() {
    // The slot count is renewed first, so listeners called by QueueTasksForLevel read the new one.
    RefreshCache();
    QueueTasksForLevel(PlayerLevelXPController::Instance().level());
}

void TaskController::OnInventoryItemAdded(const std::string& id, int32_t amount) {
    const auto& exchangeable = GameConfig::Current().ExchangeableResources;
    if (std::find(exchangeable.begin(), exchangeable.end(), id) != exchangeable.end()) {
        Track(TaskType::Harvest, amount, std::nullopt);
    }
}

// Tasks beyond the visible slots advance too. An amount of 0 still raises OnTaskUpdated on each
// match but causes no save.
void TaskController::Track(TaskType type, int32_t amount, const std::optional<std::string>& parameter) {
    bool changed = false;
    // A task's callback may reach back here; walk by index over the live list.
    for (size_t i = 0; i < OngoingTasks->size(); ++i) {
        OngoingTaskData& task = (*OngoingTasks)[i];
        if (task.Type != type || task.Parameter != parameter) continue;
        if (amount != 0) changed = true;
        task.UpdateTask(amount);
    }
    if (changed) Save();
}

void TaskController::Collect(int32_t index) {
    if (index < 0 || static_cast<size_t>(index) >= OngoingTasks->size()) return;
    if (!(*OngoingTasks)[static_cast<size_t>(index)].IsCollectable()) return;
    // The reward is copied out because erase may free the task.
    const int32_t reward = (*OngoingTasks)[static_cast<size_t>(index)].XpReward;
    OngoingTasks->erase(OngoingTasks->begin() + index);
    OnTaskListChanged.Invoke(true);
    PlayerLevelXPController& levels = PlayerLevelXPController::Instance();
    if (reward > 0) levels.AddXP(reward);
    // Checked after AddXP, so tasks queued by a level-up during that call count and no fillers
    // join them.
    if (OngoingTasks->empty() && !levels.isMax()) AddFillerTasks();
}

void TaskController::AddFillerTasks() {
    const GameConfig& config = GameConfig::Current();
    // A negative slot count is raised to 0 before the cast, which would otherwise turn it into a
    // huge size.
    const size_t n = std::min(config.FillerTasks.size(), static_cast<size_t>(std::max(simultaneousTasks_, 0)));
    const PlayerLevelXPController& levels = PlayerLevelXPController::Instance();
    const int32_t missing = engine::SaturatingSub(levels.LevelXPData().xpThreshold, levels.currentXP());
    for (size_t i = 0; i < n; ++i) {
        OngoingTaskData task(config.FillerTasks[i]);
        // Each filler carries the whole amount, not a share: with 105 missing, 115.5 is cut to 115
        // for every one of them.
        task.XpReward = engine::Mathf::TruncateToInt(static_cast<float>(missing) * 1.1f);
        OngoingTasks->push_back(std::move(task));
    }
    Save();
    OnTaskListChanged.Invoke(true);
}

void TaskController::CompleteVisibleTasks() {
    const size_t visible = std::min(OngoingTasks->size(), static_cast<size_t>(std::max(simultaneousTasks_, 0)));
    // Take every visible task's missing amount first: tracking one advances others of its type.
    struct Step {
        TaskType type;
        int32_t missing;
        std::optional<std::string> parameter;
    };
    // Steps hold copies of type and parameter, so callbacks that change the list during Track
    // cannot disturb the second loop.
    std::vector<Step> steps;
    for (size_t i = 0; i < visible; ++i) {
        const OngoingTaskData& t = (*OngoingTasks)[i];
        steps.push_back({t.Type, std::max(0, engine::SaturatingSub(t.Amount, t.Progress)), t.Parameter});
    }
    // Only what is missing: a task already past its target tracks nothing (a negative amount
    // would pull every task of its kind back).
    for (const Step& s : steps)
        if (s.missing > 0) Track(s.type, s.missing, s.parameter);
}

} // namespace game
