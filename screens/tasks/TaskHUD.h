#pragma once
// The task list on the HUD. It brings the task list into being when the camp
// starts (a new game queues its first tasks then) and follows its changes;
// the lines it shows are the first SimultaneousTasksCache tasks.
#include <cstdint>

#include "engine/object/ComponentT.h"

namespace game {

class TaskHUD : public engine::ComponentT<TaskHUD> {
public:
    /// How many tasks the list shows now.
    int32_t shownTasks = 0;

    /// Takes the visible tasks of the list (collect: the change came from a collection).
    void UpdateTaskList(bool collect);

protected:
    void Awake() override;
    void OnDestroy() override;
};

} // namespace game
