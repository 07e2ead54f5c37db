/*
 * Drives one task card from assignment to collection. Setup binds the card to a task, draws its
 * picture and text, and listens for updates; each update runs RefreshProgress, which switches
 * between the in-progress and the collectable look. Find leads the player to where the task's type
 * is done, and Collect frees the card before handing the task to TaskController. The flag
 * isActive_ tells TaskHUD whether the card is taken, and it stays set while a delayed Animate
 * keeps the card hidden.
 */
#include "screens/tasks/TaskComponent.h"

#include "camp/buildings/CyclingOrderBuildingController.h"
#include "camp/orders/OrderBox.h"
#include "camp/tribe/TribeController.h"
#include "core/config/ConfigAssets.h"
#include "core/data/DataLoader.h"
#include "core/data/EnumNames.h"
#include "core/scene/SceneCache.h"
#include "core/util/ConversionUtils.h"
#include "core/util/Utils.h"
#include "engine/object/Find.h"
#include "engine/object/Lifetime.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Prefabs.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/TransformTweens.h"
#include "engine/util/Format.h"
#include "fx/audio/AudioController.h"
#include "modes/boss/BossEntranceController.h"
#include "fx/render/TextureCameraRenderer.h"
#include "modes/tribes/EnemyTribeEntranceController.h"
#include "platform/Platform.h"
#include "ui/hud/NavBarController.h"
#include "ui/tutorial/TutorialObjectIndicatorController.h"
#include "world/camera/CameraHighlightController.h"
#include "world/dinos/DinoController.h"
#include "world/enemies/EnemyGroupController.h"
#include "world/enemies/EnemyGroupEggDropper.h"
#include "world/land/CircleLandController.h"
#include "world/player/PlayerLevelXPController.h"

namespace game {
namespace {

void Show(engine::GameObject* object, bool shown) {
    if (object != nullptr && object->activeSelf() != shown) object->SetActive(shown);
}
// An empty ref is ignored, so a card may lack any of the parts shown through here. A component is
// switched through its game object.
template <class T> void Show(const engine::Ref<T>& ref, bool shown) {
    if (!ref) return;
    if constexpr (std::is_same_v<T, engine::GameObject>)
        Show(ref.Get(), shown);
    else
        Show(ref->gameObject(), shown);
}
bool Shown(const engine::Ref<engine::GameObject>& object) { return object && object->activeSelf(); }

void HighlightObject(engine::GameObject* object) {
    if (CameraHighlightController* highlight = CameraHighlightController::Instance())
        highlight->Highlight(object, 1.0f);
}

/// The herd of an egg dropper of the dinosaur that still drops and stands.
engine::GameObject* HerdDropping(const std::string& dinoId) {
    // Takes the first match in the droppers' own order, not the nearest one, and gives null when
    // no herd qualifies.
    for (const auto& dropper : EnemyGroupEggDropper::eggDroppers()) {
        if (!dropper || dropper->DropCount <= 0 || dropper->DropId != dinoId) continue;
        EnemyGroupController* group = dropper->GetEnemyGroupController();
        if (group == nullptr || !group->gameObject()->activeInHierarchy() || group->AreAllDead()) continue;
        return group->gameObject();
    }
    return nullptr;
}

} // namespace

// Bound at the start, after every Awake of the scene: a tutorial finger that counts
// the same button's clicks hears a click before the card hides itself.
void TaskComponent::Start() {
    if (FindButton) FindButton->onClick.Add(this, &TaskComponent::Find);
    if (CollectButton) CollectButton->onClick.Add(this, &TaskComponent::Collect);
}

void TaskComponent::OnDestroy() { Unsubscribe(); }

// Does nothing without a task, so it can be called on a free card and again from OnDestroy after
// Collect.
void TaskComponent::Unsubscribe() {
    if (task_) task_->OnTaskUpdated.Remove(this, &TaskComponent::OnTaskUpdated);
}

void TaskComponent::Setup(const std::shared_ptr<OngoingTaskData>& taskData) {
    // Runs on the first Setup alone. The authored texture serves as the model for the card's own
    // one, so it has to be read before DinoIcon is pointed at the new texture; without a model the
    // size is 256 by 256.
    if (!renderTexture.texture()) {
        auto like = DinoIcon ? std::dynamic_pointer_cast<engine::RenderTexture>(DinoIcon->texture) : nullptr;
        if (like)
            renderTexture.Make(*like);
        else
            renderTexture.Make(256, 256);
        if (DinoIcon) DinoIcon->texture = renderTexture.texture();
    }
    // Must come before task_ is replaced, since it removes the listener from the task that task_
    // holds at that moment.
    Unsubscribe();
    task_ = taskData;
    task_->OnTaskUpdated.Add(this, &TaskComponent::OnTaskUpdated);
    const std::string parameter = task_->Parameter.value_or("");
    // A hunt without a dinosaur id falls back to the plain icon of its type.
    const bool dino = task_->Type == TaskType::Hunt && !parameter.empty();
    Show(Icon, !dino);
    Show(DinoIcon, dino);
    const std::string typeName(EnumName(task_->Type));
    if (dino) {
        // A dinosaur the data lacks, or its missing template, leaves the picture empty.
        const DinoData* data = DataLoader::Instance().GetDinoData(parameter);
        TextureCameraRenderer* renderer = TextureCameraRenderer::Instance();
        const std::string* chosen = data ? PrefabConfig::FindPrefab(data->prefab) : nullptr;
        const engine::GameObject* original = chosen ? engine::Prefabs::Get(*chosen) : nullptr;
        // A non-null original implies that data was found, so data needs no check of its own
        // below.
        if (renderer != nullptr && original != nullptr) {
            engine::GameObject* model = engine::Instantiate(original);
            const int stages = static_cast<int>(data->stages.size());
            if (DinoController* figure = model->GetComponent<DinoController>()) figure->SetStage(stages, stages, false);
            renderer->Render(model, renderTexture.texture(), data->cameraSize, true);
        }
    } else if (Icon) {
        Icon->sprite = Utils::GetIcon("Tasks/" + typeName);
    }
    if (DescriptionLabel) {
        const DataLoader& loader = DataLoader::Instance();
        // The raw parameter stands in as the name before the localized one is looked up.
        std::string name = parameter;
        if (!parameter.empty()) loader.TryGetLocalized("Dino.Name." + parameter, name);
        const std::string amount = ConversionUtils::ToAA(task_->Amount, 2);
        auto args = MakeLocArgs(amount, name);
        DescriptionLabel->SetText(loader.GetLocalized("UI.Label.Task" + typeName, args));
    }
    Show(FindButton, CanFind());
    Show(gameObject(), true);
    // With both containers hidden first, RefreshProgress sees a card that was not in progress. A
    // task that is already finished when assigned therefore shows as collectable without the pop.
    Show(InProgressContainer, false);
    Show(CollectableContainer, false);
    Show(ArrowContainer, false);
    Show(SpecialTaskContainer, false);
    if (FlashContainer) Show(FlashContainer->gameObject(), false);
    // A new card goes to the front of its siblings. This has to precede RefreshProgress, which
    // moves a finished task's card to the back.
    transform()->SetAsFirstSibling();
    RefreshProgress();
    // From here TaskHUD treats the card as taken, until Collect clears the flag.
    isActive_ = true;
}

void TaskComponent::RefreshProgress() {
    if (!task_) return;
    // Read before the container is switched below; afterwards the old state would be lost and the
    // pop could not tell a fresh completion from a redraw.
    const bool wasInProgress = Shown(InProgressContainer);
    const bool collectable = task_->IsCollectable();
    Show(SpecialTaskContainer, IsSpecialTask());
    Show(InProgressContainer, !collectable);
    // Find stands where Collect comes: a finished task has nothing left to find.
    Show(FindButton, CanFind() && !collectable);
    // Acts on a change of state alone, so further updates to a finished task neither move the card
    // nor pop it again.
    if (CollectableContainer && collectable != CollectableContainer->activeSelf()) {
        CollectableContainer->SetActive(collectable);
        if (collectable) {
            transform()->SetAsLastSibling();
            if (wasInProgress) Animate(0.0f);
        }
    }
    if (ProgressLabel)
        ProgressLabel->SetText(ConversionUtils::ToAA(task_->Progress, 2) + " / " +
                               ConversionUtils::ToAA(task_->Amount, 2));
    if (ProgressBar)
        ProgressBar->SetValueWithoutNotify(task_->Amount > 0 ? static_cast<float>(task_->Progress) / task_->Amount
                                                             : 1.0f);
    if (!collectable) Flash();
}

// Must agree with the switch in Find: a type that returns true here needs a case there, or the
// button would do nothing. A hunt also needs a dinosaur id to search for.
bool TaskComponent::CanFind() const {
    if (!task_) return false;
    switch (task_->Type) {
    case TaskType::Hunt: return task_->Parameter && !task_->Parameter->empty();
    case TaskType::UpgradePlayer:
    case TaskType::GrowDino:
    case TaskType::UpgradeDino:
    case TaskType::Altar:
    case TaskType::TribeTask:
    case TaskType::Boss:
    case TaskType::EnemyTribe: return true;
    default: return false;
    }
}

bool TaskComponent::IsSpecialTask() const {
    return task_ && (task_->Type == TaskType::Boss || task_->Type == TaskType::EnemyTribe);
}

namespace {
/// Highlights and points at the first entrance of the kind that is unlocked, not completed
/// and whose prerequisite is complete.
template <class Entrance> void PointAtFirstOpenEntrance() {
    // Serves both boss and enemy-tribe tasks. "First" means the order FindObjectsOfType returns,
    // and nothing happens when no entrance qualifies.
    for (Entrance* entrance : engine::FindObjectsOfType<Entrance>()) {
        if (!entrance->IsUnlocked() || entrance->IsCompleted() || !entrance->IsPrerequisiteComplete()) continue;
        HighlightObject(entrance->gameObject());
        TutorialObjectIndicatorController::Point(entrance->gameObject());
        return;
    }
}
} // namespace

void TaskComponent::Find() {
    if (!task_) return;
    switch (task_->Type) {
    case TaskType::Hunt:
        // With no living herd that still drops this dinosaur's eggs, the click has no effect.
        if (engine::GameObject* herd = HerdDropping(task_->Parameter.value_or(""))) HighlightObject(herd);
        break;
    case TaskType::UpgradePlayer:
        if (NavBarController* bar = NavBarController::Instance())
            bar->SetSelection(NavBarButtonType::PlayerUpgrades, false);
        break;
    case TaskType::GrowDino:
    case TaskType::UpgradeDino:
        if (NavBarController* bar = NavBarController::Instance()) bar->SetSelection(NavBarButtonType::DinoList, false);
        break;
    case TaskType::Altar:
        for (CyclingOrderBuildingController* altar : engine::FindObjectsOfType<CyclingOrderBuildingController>()) {
            // An altar counts only while its order box is active in the scene; the first such
            // altar is highlighted.
            if (!altar->OrderBox || !altar->OrderBox->gameObject()->activeInHierarchy()) continue;
            HighlightObject(altar->gameObject());
            break;
        }
        break;
    case TaskType::TribeTask:
        for (TribeController* tribe : engine::FindObjectsOfType<TribeController>()) {
            // Leads to a tribe whose tasks are under way, skipping those not yet met and those
            // already done.
            if (tribe->IsNotStarted() || tribe->IsFinished()) continue;
            HighlightObject(tribe->gameObject());
            TutorialObjectIndicatorController::Point(tribe->gameObject());
            break;
        }
        break;
    case TaskType::Boss: PointAtFirstOpenEntrance<BossEntranceController>(); break;
    case TaskType::EnemyTribe: PointAtFirstOpenEntrance<EnemyTribeEntranceController>(); break;
    default: break;
    }
}

// Checks the task again at the click, then releases the card, and only then collects. The
// collection can change the task list, and TaskHUD may answer by calling Setup on this very card,
// so nothing after it may touch the card's task state.
void TaskComponent::Collect() {
    if (!task_) return;
    TaskController& tasks = TaskController::Instance();
    // Looked up at the click because positions shift as other tasks are collected. A negative
    // index means the task is no longer in the list.
    const int32_t index = tasks.OngoingTasks->IndexOf(task_.get());
    if (index < 0 || !task_->IsCollectable()) return;
    Show(gameObject(), false);
    isActive_ = false;
    Unsubscribe();
    // Moving the pointer out empties task_ for the next Setup, while the local copy keeps the task
    // alive until this method returns.
    const std::shared_ptr<OngoingTaskData> collected = std::move(task_);
    tasks.Collect(index);
    PlayerLevelXPController::Instance().BurstXPIcons(transform()->position(), 0.5f);
    platform::Services::Haptics().Tap(platform::HapticStrength::Heavy);
}

// A delayed call hides the card, waits, then calls itself with 0 to do the pop. The task stays
// assigned meanwhile, so TaskHUD does not give the card away.
void TaskComponent::Animate(float delay) {
    // A weak handle for the callback: the card may be destroyed before the delay is over, and the
    // callback then does nothing.
    engine::Ref<TaskComponent> self(this);
    if (delay > 0.0f) {
        Show(gameObject(), false);
        engine::Tweens::DelayedCall(delay, [self] {
            if (self) self->Animate(0.0f);
        }).SetTarget(self);
        return;
    }
    Show(gameObject(), true);
    // Stops an earlier pop, which would otherwise keep writing the scale alongside the new one.
    engine::Tweens::KillTweensOf(transform());
    const engine::Vector3 rest = transform()->localScale();
    transform()->SetLocalScale(rest * 0.5f);
    engine::Ref<engine::Transform> t(transform());
    // Grows from half size over 0.4 seconds. OutBack overshoots its target before settling, and
    // the completion step sets the exact resting scale.
    engine::Tweens::Scale(*transform(), rest, 0.4f).SetEase(engine::Ease::OutBack).OnComplete([t, rest] {
        if (t) t->SetLocalScale(rest);
    }).SetTarget(t);
    AudioController::TryPlay2D("success", true);
}

void TaskComponent::Flash() {
    if (!FlashContainer) return;
    Show(FlashContainer->gameObject(), true);
    engine::Ref<engine::CanvasGroup> group = FlashContainer;
    engine::Ref<TaskComponent> self(this);
    // Fades the overlay from opaque to clear in half a second, then switches it off. The callbacks
    // hold refs because card or overlay may be gone by then.
    engine::Tweens::Value(1.0f, 0.0f, 0.5f, [group](float v) {
        if (group) group->SetAlpha(v);
    }).OnComplete([group, self] {
        if (self && group) Show(group->gameObject(), false);
    }).SetTarget(group);
}

// The arrow is polled each frame because it depends on camera, land and panel states that this
// card does not listen to.
void TaskComponent::Update() {
    if (!ArrowContainer) return;
    // Levels up to and including 3 still get the arrow; at level 4 it is gone.
    bool wanted = isActive_ && Shown(CollectableContainer) && PlayerLevelXPController::Instance().level() <= 3;
    if (wanted) {
        const CameraHighlightController* highlight = CameraHighlightController::Instance();
        // A missing highlight controller counts as not animating, so it does not hold the arrow
        // back.
        wanted = !(highlight && highlight->IsAnimating()) && !CircleLandController::IsCircleAnimating() &&
                 !SceneCache::Instance().IsAnyPanelOpen();
    }
    Show(ArrowContainer, wanted);
}

STONECLAW_COMPONENT(TaskComponent, FIELD(InProgressContainer), FIELD(CollectableContainer), FIELD(ArrowContainer),
                    FIELD(SpecialTaskContainer), FIELD(FlashContainer), FIELD(Icon), FIELD(DinoIcon),
                    FIELD(DescriptionLabel), FIELD(ProgressLabel), FIELD(ProgressBar), FIELD(FindButton),
                    FIELD(CollectButton));

} // namespace game
