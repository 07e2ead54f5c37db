#include "screens/tasks/TaskHUD.h"

#include <algorithm>

#include "camp/tasks/TaskController.h"
#include "engine/scene/ComponentRegistry.h"

namespace game {

STONECLAW_COMPONENT(TaskHUD);

void TaskHUD::Awake() {
    TaskController& tasks = TaskController::Instance();
    tasks.OnTaskListChanged.Add(this, &TaskHUD::UpdateTaskList);
    UpdateTaskList(false);
}

void TaskHUD::OnDestroy() {
    if (TaskController::HasInstance()) TaskController::Instance().OnTaskListChanged.Remove(this, &TaskHUD::UpdateTaskList);
}

void TaskHUD::UpdateTaskList(bool collect) {
    (void)collect;
    const TaskController& tasks = TaskController::Instance();
    shownTasks = std::min(static_cast<int32_t>(tasks.OngoingTasks->size()), tasks.SimultaneousTasksCache());
}

} // namespace game
