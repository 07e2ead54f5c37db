/*
 * Matches the ongoing tasks to the cards. AwakeSingleton switches the cards off, fills them once
 * and then subscribes, so later list changes run UpdateTaskList again; tasks that already have a
 * card are left where they are.
 */
#include "screens/tasks/TaskHUD.h"

#include <algorithm>

#include "camp/tasks/TaskController.h"
#include "engine/scene/ComponentRegistry.h"
#include "screens/tasks/TaskComponent.h"

namespace game {

void TaskHUD::AwakeSingleton() {
    for (const auto& card : TaskComponents)
        if (card) card->gameObject()->SetActive(false);
    UpdateTaskList(false);
    TaskController::Instance().OnTaskListChanged.Add(this, &TaskHUD::UpdateTaskList);
    subscribed_ = true;
}

// The flag makes a second call harmless, as when OnDestroy follows OnSceneUnloaded. HasInstance is
// asked first so that teardown does not call Instance() on a controller that is gone.
void TaskHUD::Unsubscribe() {
    if (subscribed_ && TaskController::HasInstance())
        TaskController::Instance().OnTaskListChanged.Remove(this, &TaskHUD::UpdateTaskList);
    subscribed_ = false;
}

void TaskHUD::OnSceneUnloaded(engine::Scene scene) {
    Unsubscribe();
    MonoBehaviourSingleton<TaskHUD>::OnSceneUnloaded(scene);
}

void TaskHUD::OnDestroy() { Unsubscribe(); }

TaskComponent* TaskHUD::CardOf(const OngoingTaskData* task) const {
    for (const auto& card : TaskComponents)
        if (card && card->IsActive() && card->task().get() == task) return card.Get();
    return nullptr;
}

void TaskHUD::UpdateTaskList(bool collect) {
    const TaskController& tasks = TaskController::Instance();
    const TaskController::TaskList& list = *tasks.OngoingTasks;
    // Looks at the first tasks up to the slot limit: with 3 slots and 5 tasks, the last two are
    // not considered.
    for (size_t i = 0; static_cast<int32_t>(i) < tasks.SimultaneousTasksCache() && i < list.size(); ++i) {
        if (CardOf(&list[i]) != nullptr) continue;
        auto free = std::find_if(TaskComponents.begin(), TaskComponents.end(),
                                 [](const engine::Ref<TaskComponent>& card) { return card && !card->IsActive(); });
        if (free == TaskComponents.end()) break;  // every card is busy: the task waits
        (*free)->Setup(list.Shared(i));
        // Setup has just shown the card; this hides it again for the second before its pop.
        if (collect) (*free)->Animate(1.0f);
    }
    shownTasks = static_cast<int32_t>(std::count_if(TaskComponents.begin(), TaskComponents.end(),
                                                    [](const auto& card) { return card && card->IsActive(); }));
}

STONECLAW_COMPONENT(TaskHUD, FIELD(TaskComponents));

} // namespace game
