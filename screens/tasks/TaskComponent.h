#pragma once
// One card of the task list: the task's icon (or a picture of the dinosaur to
// hunt), its description, its progress, a find button leading to where the
// task is done and, once it is done, a collect button granting its experience.
// A card holds its task itself, so collecting the tasks before it never hands
// it a neighbour's task.
#include <memory>

#include "camp/tasks/TaskController.h"
#include "engine/object/ComponentT.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "fx/render/PortraitTexture.h"

namespace game {

class TaskComponent : public engine::ComponentT<TaskComponent> {
public:
    // ---- authored ----
    engine::Ref<engine::GameObject> InProgressContainer;
    engine::Ref<engine::GameObject> CollectableContainer;
    /// A pointing arrow at the collect button, for beginners.
    engine::Ref<engine::GameObject> ArrowContainer;
    /// Marks boss and enemy-tribe tasks.
    engine::Ref<engine::GameObject> SpecialTaskContainer;
    /// A flash over the card (optional).
    engine::Ref<engine::CanvasGroup> FlashContainer;
    engine::Ref<engine::Image> Icon;
    engine::Ref<engine::RawImage> DinoIcon;
    engine::Ref<engine::Text> DescriptionLabel;
    engine::Ref<engine::Text> ProgressLabel;
    engine::Ref<engine::Slider> ProgressBar;
    engine::Ref<engine::Button> FindButton;
    engine::Ref<engine::Button> CollectButton;

    /// The card shows a task.
    bool IsActive() const { return isActive_; }
    /// The task shown (null while the card is free).
    const std::shared_ptr<OngoingTaskData>& task() const { return task_; }

    void Setup(const std::shared_ptr<OngoingTaskData>& taskData);
    void RefreshProgress();
    bool CanFind() const;
    bool IsSpecialTask() const;
    void Find();
    void Collect();
    /// Pops the card in `delay` seconds from now (at once for 0).
    void Animate(float delay);
    void Flash();

    /// The card's own copy of the dinosaur picture's texture.
    PortraitTexture renderTexture;

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnTaskUpdated() { RefreshProgress(); }
    void Unsubscribe();
    bool isActive_ = false;
    std::shared_ptr<OngoingTaskData> task_;
};

} // namespace game
