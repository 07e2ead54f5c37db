/*
 * Follows the enemy deaths of a generated level until its objective is met, then marks the active
 * pin completed and shows the end overlay. The generator has to set the objective first: the group
 * variant then subscribes to its enemies itself, while the kill-count variant is handed its
 * enemies one at a time. Deaths arrive through the health controllers' delegates, and both
 * variants end in the same completion step.
 */
#include "modes/levels/ObjectiveControllers.h"

#include <algorithm>

#include "core/scene/SceneCache.h"
#include "engine/loop/Time.h"
#include "engine/scene/ComponentRegistry.h"
#include "modes/levels/MapOnboarding.h"
#include "screens/modes/ExpeditionOverlays.h"
#include "ui/tutorial/TutorialObjectIndicatorController.h"
#include "world/characters/HPController.h"
#include "world/enemies/EnemyGroupController.h"
#include "world/enemies/NPCEnemyController.h"

namespace game {

namespace {
void CompleteActivePin() {
    // The overlay is shown even when no pin is active.
    if (const auto& pin = SceneCache::Instance().ActiveExpedition) pin->Completed = true;
    DisplayExpeditionEndOverlay();
}
} // namespace

void ExpeditionObjectiveController::SetObjective(EnemyGroupController* objective, const std::string& objectiveId) {
    // This guard also keeps the arrow delay from being halved twice and the deaths from being
    // subscribed twice.
    if (objective_ || objective == nullptr) return;
    objectiveId_ = objectiveId;
    objective_ = objective;
    targetCount_ = static_cast<int32_t>(objective->NPCEnemyControllers.size());
    for (const auto& enemy : objective->NPCEnemyControllers)
        if (HPController* hp = enemy ? enemy->GetHPController() : nullptr)
            hp->onDeathDelegate.Add(this, &ExpeditionObjectiveController::OnObjectiveDeath);
    // With the default of 200 seconds, the arrow appears after 100.
    if (IsMapOnboardingActive()) ShowObjectivePathAfterTime /= 2.0f;
}

int32_t ExpeditionObjectiveController::GroupCount() const {
    return objective_ ? static_cast<int32_t>(objective_->NPCEnemyControllers.size()) : 0;
}

void ExpeditionObjectiveController::Update() {
    if (!objective_ || objective_->NPCEnemyControllers.empty()) return;
    // Once the timer has passed the limit it stops here, so the arrow is requested at most once.
    if (timer_ >= ShowObjectivePathAfterTime || killedCount_ >= GroupCount()) return;
    timer_ += engine::Time::deltaTime();
    if (timer_ > ShowObjectivePathAfterTime) TutorialObjectIndicatorController::Point(objective_->gameObject());
}

void ExpeditionObjectiveController::OnObjectiveDeath(HPController&, engine::GameObject*, bool onDestroy) {
    // A health removed with its object, rather than killed, does not count.
    if (onDestroy || !objective_) return;
    killedCount_ = std::min(killedCount_ + 1, GroupCount());
    // Completion asks the group itself; the counter serves as progress and does not decide the
    // end.
    if (objective_->AreAllDead()) CompleteActivePin();
}

void HuntingGroundObjectiveController::SetObjective(const std::string& objectiveId, int32_t targetCount) {
    objectiveId_ = objectiveId;
    targetCount_ = targetCount;
}

void HuntingGroundObjectiveController::RegisterEnemyCallback(NPCEnemyController* enemyController) {
    if (HPController* hp = enemyController ? enemyController->GetHPController() : nullptr)
        hp->onDeathDelegate.Add(this, &HuntingGroundObjectiveController::OnObjectiveDeath);
}

void HuntingGroundObjectiveController::OnObjectiveDeath(HPController&, engine::GameObject*, bool onDestroy) {
    if (onDestroy || killedCount_ >= targetCount_) return;
    // With a target of 3, the first two kills return here and the third completes the pin; later
    // kills stop at the guard above.
    if (++killedCount_ < targetCount_) return;
    killedCount_ = targetCount_;
    CompleteActivePin();
}

STONECLAW_COMPONENT(ExpeditionObjectiveController, FIELD(ShowObjectivePathAfterTime));
STONECLAW_COMPONENT(HuntingGroundObjectiveController);

} // namespace game
