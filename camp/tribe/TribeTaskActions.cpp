/*
 * Turns a tribe's current task into world state and undoes it afterwards. A harvest task works in
 * its constructor, where it seeds the progress, and takes its payment in Deactivate. An elite hunt
 * does its set-up in Activate, which stands a group of elites in for a spawn point, and Deactivate
 * undoes that through the two references Activate left behind.
 */
#include "camp/tribe/TribeTaskActions.h"

#include <string>

#include "camp/dinos/EliteDinoController.h"
#include "camp/regions/RegionController.h"
#include "camp/tribe/TribeController.h"
#include "camp/tribe/TribeTaskController.h"
#include "core/data/DataLoader.h"
#include "engine/math/Quaternion.h"
#include "engine/object/Lifetime.h"
#include "engine/scene/Prefabs.h"
#include "engine/util/Debug.h"
#include "engine/util/Random.h"
#include "ui/tutorial/TutorialObjectIndicatorController.h"
#include "ui/widgets/ContextUIAttacher.h"
#include "world/enemies/DinoGroupSpawnPoint.h"
#include "world/enemies/EnemyGroupController.h"
#include "world/enemies/EnemyGroupEggDropper.h"
#include "world/enemies/NPCEnemyController.h"
#include "world/inventory/InventoryController.h"

namespace game {

// The row is copied, so Deactivate still works on this task's objective and amount after the tribe
// has moved on. The tribe is only referenced and may be gone by the time it is read.
TribeTaskActions::TribeTaskActions(const TribeTaskData& row, TribeController& owner) : task(row), tribe(&owner) {}

void TribeTaskActions::PointAt(engine::GameObject* target) {
    // The tutorial pointer is not part of every scene; the camera highlight leads alone then.
    TutorialObjectIndicatorController::Point(target);
}

// The tribe's index must already stand on this task, because Set reaches tribes by their current
// row. It overwrites the saved progress, and does so for every registered tribe on the same
// harvest objective.
TribeTaskHarvestActions::TribeTaskHarvestActions(const TribeTaskData& row, TribeController& owner)
    : TribeTaskActions(row, owner) {
    TribeTaskController::Instance().Set(TribeTaskType::Harvest, task.Objective,
                                        InventoryController::Instance().GetAmount(task.Objective));
}

// Asks for the task's amount, not for all that is held: with 12 held and 10 needed, 2 stay.
// Dropping a task without a claim must therefore not come through here.
void TribeTaskHarvestActions::Deactivate() { InventoryController::Instance().RemoveItems(task.Objective, task.Amount); }

// The region, point and dinosaur checks all come before the point is hidden, so a return from any
// of them leaves the scene as it was.
void TribeTaskHuntEliteActions::Activate(bool fromSession) {
    TribeController* owner = tribe.Get();
    if (owner == nullptr) return;
    RegionController* region = owner->Region.Get();
    // A missing region and an empty one both give 0; the warning below tells them apart.
    const int n = region != nullptr ? static_cast<int>(region->SpawnPoints.size()) : 0;
    if (n == 0) {
        engine::Debug::LogWarning("TribeController \"" + owner->Id + "\": an elite hunt needs " +
                                  (region == nullptr ? "a Region" : "spawn points in its Region") +
                                  "; no elites spawn");
        return;
    }
    // The upper bound is exclusive: with 4 points the draw is 0 to 3.
    spawnPointIndex = engine::Random::Range(0, n);
    DinoGroupSpawnPoint* point = region->SpawnPoints[static_cast<size_t>(spawnPointIndex)].Get();
    if (point == nullptr) {
        engine::Debug::LogWarning("TribeController \"" + owner->Id + "\": spawn point " +
                                  std::to_string(spawnPointIndex) + " of its Region is gone; no elites spawn");
        return;
    }
    const DinoData* dino = DataLoader::Instance().GetDinoData(task.Objective);
    if (dino == nullptr) {
        engine::Debug::LogWarning("TribeController \"" + owner->Id + "\": the elite objective \"" + task.Objective +
                                  "\" is no dinosaur; no elites spawn");
        return;
    }
    // Remembered before anything is spawned, so Deactivate can show the point again even when the
    // group template fails below.
    spawnPoint_ = point;
    point->ToggleVisibility(false);
    engine::Transform* at = point->transform();
    const engine::Vector3 position = at->position();
    engine::GameObject* groupObject =
        engine::Prefabs::Instantiate(kGroupTemplate, position, engine::Quaternion::identity(), at);
    EnemyGroupController* group = groupObject != nullptr ? groupObject->GetComponent<EnemyGroupController>() : nullptr;
    if (group == nullptr) {
        engine::Debug::LogWarning(std::string("TribeController \"") + owner->Id + "\": the template \"" +
                                  kGroupTemplate + "\" makes no enemy group");
        if (groupObject != nullptr) engine::Destroy(groupObject);
        return;
    }
    eliteGroup = group;
    // The template's own settings are overridden from here on: the group itself gives no items or
    // experience and has no dialogue, leaving the reward to the tribe's task.
    group->CooldownTimer = kNever;
    group->ChanceToAttack = kNever;
    group->OnKillItemCount = 0;
    group->OnGroupClearedItemId.clear();
    group->OnGroupClearedItemCount = 0;
    group->ActivationDistance = kReach;
    group->AggroDistance = kReach;
    group->OnKillXpReward = 0;
    group->PersistWhenCleared = false;
    group->UnlockAtLevel = 0;
    group->HighlightAtLevel = 0;
    group->ShowDirectionArrowOnHighlight = false;
    group->DialogId.clear();
    if (auto* dropper = group->GetComponent<EnemyGroupEggDropper>()) engine::Destroy(dropper);

    const std::string templateId = dino->prefab + "_enemy";
    EnemyGroupController::Members members;
    for (int i = 0; i < task.Amount; ++i) {
        // Whole-number offsets on x and z keep the elites from all starting on one spot; the
        // height stays that of the point.
        const engine::Vector3 offset(static_cast<float>(engine::Random::Range(-kScatter, kScatter)), 0.0f,
                                     static_cast<float>(engine::Random::Range(-kScatter, kScatter)));
        engine::GameObject* member =
            engine::Prefabs::Instantiate(templateId, position + offset, engine::Quaternion::identity(), at);
        // A member that cannot be made is skipped, so the group may hold fewer elites than the
        // task's amount.
        if (member == nullptr) continue;
        auto* enemy = member->GetComponent<NPCEnemyController>();
        if (enemy == nullptr) {
            engine::Debug::LogWarning("TribeController \"" + owner->Id + "\": \"" + templateId +
                                      "\" has no enemy brain");
            engine::Destroy(member);
            continue;
        }
        auto* elite = member->AddComponent<EliteDinoController>();
        elite->Id = task.Objective;
        elite->addVfx = true;
        elite->powerMultiplier = task.Multiplier;
        if (ContextUIAttacher* attacher = enemy->GetContextUIAttacher()) {
            // The widget is detached before the id changes and attached after it, so the new one
            // is made from the elite id.
            attacher->DeattachContextUI();
            attacher->ContextUIId = kEliteWidget;
            attacher->AttachContextUI();
        }
        // Being children of the group, the elites go with it when Deactivate destroys it.
        member->transform()->SetParent(groupObject->transform(), false);
        members.emplace_back(enemy);
    }
    group->NPCEnemyControllers = std::move(members);
    // Reached only once the group has its members; a hunt restored at load does not move the
    // pointer.
    if (fromSession) PointAt(groupObject);
}

// Either reference may be empty, after an early return in Activate or once its object is gone, and
// that step is then skipped. Resetting both makes a second call do nothing.
void TribeTaskHuntEliteActions::Deactivate() {
    if (DinoGroupSpawnPoint* point = spawnPoint_.Get()) point->ToggleVisibility(true);
    if (EnemyGroupController* group = eliteGroup.Get()) engine::Destroy(group->gameObject());
    eliteGroup.Reset();
    spawnPoint_.Reset();
}

} // namespace game
