#pragma once
// The task list on the HUD: a fixed column of cards filled from the ongoing
// tasks, as many as the player's level opens slots for. It brings the task list
// into being when the camp starts (a new game queues its first tasks then) and
// follows its changes. A card is freed only by its own Collect.
#include <cstdint>
#include <vector>

#include "core/MonoBehaviourSingleton.h"
#include "engine/object/Ref.h"

namespace game {

class TaskComponent;
struct OngoingTaskData;

class TaskHUD : public MonoBehaviourSingleton<TaskHUD> {
public:
    /// The cards, in display-slot order.
    std::vector<engine::Ref<TaskComponent>> TaskComponents;

    /// How many cards show a task now.
    int32_t shownTasks = 0;

    /// Gives each visible task without a card the first free card (collect: the change
    /// came from a collection, and the new cards pop in a second later).
    void UpdateTaskList(bool collect);
    /// The card showing the task, or null.
    TaskComponent* CardOf(const OngoingTaskData* task) const;

protected:
    void AwakeSingleton() override;
    void OnSceneUnloaded(engine::Scene scene) override;
    void OnDestroy() override;

private:
    void Unsubscribe();
    bool subscribed_ = false;
};

} // namespace game
