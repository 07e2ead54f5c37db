/*
 * Lets an enemy group drop a dinosaur egg, or a fallback prefab, at the spot where it was cleared.
 * Start hooks the component to the group's cleared event and, while the dinosaur may still drop,
 * puts it in a list shared by the droppers. The static highlight functions search that list by
 * dinosaur id to find a living group to show the player. When the dinosaur is fully upgraded, the
 * dropper zeroes its count and leaves the list, so later clears can give only the fallback.
 */
#include "world/enemies/EnemyGroupEggDropper.h"

#include <algorithm>

#include "camp/dinos/DinoInventoryController.h"
#include "camp/dinos/DroppedEggController.h"
#include "core/ProcessLocal.h"
#include "core/config/GameConfig.h"
#include "core/data/DataLoader.h"
#include "core/data/GameUtils.h"
#include "engine/loop/Time.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Prefabs.h"
#include "engine/util/Random.h"
#include "modes/levels/ObjectiveControllers.h"
#include "world/camera/CameraHighlightController.h"
#include "world/enemies/EnemyGroupController.h"

namespace game {

std::vector<engine::Ref<EnemyGroupEggDropper>>& EnemyGroupEggDropper::eggDroppers() {
    static ProcessLocal<std::vector<engine::Ref<EnemyGroupEggDropper>>> droppers{"EnemyGroupEggDropper::eggDroppers"};
    return *droppers;
}

// Time of the latest fallback spawn, shared by all droppers, so one group's fallback holds back
// the others too.
float& EnemyGroupEggDropper::spawnTime() {
    static ProcessLocal<float> time{"EnemyGroupEggDropper::spawnTime", 0.0f};
    return *time;
}

EnemyGroupController* EnemyGroupEggDropper::GetEnemyGroupController() const {
    return GetComponent<EnemyGroupController>();
}

void EnemyGroupEggDropper::Start() {
    EnemyGroupController* group = GetEnemyGroupController();
    if (group != nullptr) group->onGroupCleared.Add(this, &EnemyGroupEggDropper::OnGroupCleared);
    // The expedition's objective group drops its egg free.
    if (const ExpeditionObjectiveController* objective = ExpeditionObjectiveController::Instance())
        IsExpeditionTarget = group != nullptr && objective->Objective() == group;
    DinoDataInstance* owned = DinoInventoryController::Instance().Get(DropId);
    // A dinosaur the player doesn't own yet has no instance and counts as droppable.
    if (owned == nullptr || owned->IsAllowedToDrop()) {
        DinoInventoryController::Instance().onDinoFullyUpgraded.Add(this, &EnemyGroupEggDropper::OnDinoFullyUpgraded);
        subscribed_ = true;
        eggDroppers().emplace_back(this);
    } else {
        // A zero count sends OnGroupCleared to its fallback branch and makes the highlight
        // searches skip this dropper.
        DropCount = 0;
        FreeDropChance = 0.0f;
        onDropChanceChanged.Invoke();
    }
}

// Also sweeps out handles that have turned to none. Calling it when this dropper is already gone
// from the list does no harm.
void EnemyGroupEggDropper::LeaveList() {
    auto& list = eggDroppers();
    list.erase(std::remove_if(list.begin(), list.end(), [this](const auto& r) { return !r || r.Get() == this; }),
               list.end());
}

void EnemyGroupEggDropper::OnDestroy() {
    LeaveList();
    if (subscribed_ && DinoInventoryController::HasInstance())
        DinoInventoryController::Instance().onDinoFullyUpgraded.Remove(this, &EnemyGroupEggDropper::OnDinoFullyUpgraded);
}

// The event fires for any dinosaur, so other ids are ignored.
void EnemyGroupEggDropper::OnDinoFullyUpgraded(const std::string& id) {
    if (id != DropId) return;
    DropCount = 0;
    FreeDropChance = 0.0f;
    onDropChanceChanged.Invoke();
    LeaveList();
}

void EnemyGroupEggDropper::OnGroupCleared(const engine::Vector3& position) {
    const DinoData* data = DataLoader::Instance().GetDinoData(DropId);
    DinoDataInstance* owned = DinoInventoryController::Instance().Get(DropId);
    engine::GameObject* created = nullptr;
    if (data != nullptr && (owned == nullptr || owned->IsAllowedToDrop()) && DropCount >= 1) {
        // The rarity's number picks the prefab: a rarity of value 2 gives "egg_2".
        created = engine::Prefabs::Instantiate("egg_" + std::to_string(static_cast<int>(data->rarity)), position,
                                               engine::Quaternion::identity());
        // An expedition target is free whatever the roll. Otherwise, a FreeDropChance of 0.25
        // makes a roll of 0.1 free and a roll of 0.6 not.
        const bool isFree = engine::Random::Range(0.0f, 1.0f) < FreeDropChance || IsExpeditionTarget;
        const bool doubles = engine::Random::Range(0.0f, 1.0f) < GameConfig::Current().ChanceToSpawnDoubleEgg;
        if (created != nullptr) {
            if (auto* egg = created->GetComponent<DroppedEggController>())
                egg->Initialize(DropId, DropCount, isFree, doubles);
        }
    } else if (!FallbackDropId.empty()) {
        const float now = static_cast<float>(engine::Time::realtimeSinceStartup());
        // With a timer of 60 and a last spawn at 100 seconds, a clear at 130 gives nothing and one
        // at 161 spawns. The stored time starts at 0, so the timer must also run out once after
        // startup.
        if (now - spawnTime() > GameConfig::Current().ChestRVSpawnTimer) {
            spawnTime() = now;
            created = engine::Prefabs::Instantiate(FallbackDropId, position, engine::Quaternion::identity());
        }
    }
    // A clear that creates nothing leaves lastDrop pointing at the earlier drop.
    if (created != nullptr) {
        GameUtils::AnimateSpawn(created);
        lastDrop = created;
    }
}

// Answers whether HighlightEggDropper would find a target, without moving the camera. The two
// filters must stay in step.
bool EnemyGroupEggDropper::CanHighlightEggDropper(const std::string& dinoId, bool checkStacks) {
    for (const auto& dropper : eggDroppers()) {
        if (!dropper || dropper->DropCount <= 0 || dropper->DropId != dinoId) continue;
        EnemyGroupController* group = dropper->GetEnemyGroupController();
        if (group == nullptr || !group->gameObject()->activeInHierarchy() || group->AreAllDead()) continue;
        DinoDataInstance* owned = DinoInventoryController::Instance().Get(dinoId);
        if (owned == nullptr || !checkStacks) return true;
        // Ownership depends on dinoId alone, so the first living match settles the answer for the
        // rest of the list.
        return !owned->IsMaxStageUpgradable();
    }
    return false;
}

EnemyGroupEggDropper* EnemyGroupEggDropper::HighlightEggDropper(const std::string& dinoId, bool checkStacks) {
    for (const auto& dropper : eggDroppers()) {
        if (!dropper || dropper->DropCount <= 0 || dropper->DropId != dinoId) continue;
        EnemyGroupController* group = dropper->GetEnemyGroupController();
        if (group == nullptr || !group->gameObject()->activeInHierarchy() || group->AreAllDead()) continue;
        const DinoDataInstance* owned = DinoInventoryController::Instance().Get(dinoId);
        // With checkStacks false, a dinosaur ready for its max stage upgrade is still highlighted.
        if (checkStacks && owned != nullptr && owned->IsMaxStageUpgradable()) continue;
        EnemyGroupEggDropper* found = dropper.Get();
        HighlightEggDropped(*found);
        return found;
    }
    return nullptr;
}

void EnemyGroupEggDropper::HighlightEggDropped(EnemyGroupEggDropper& eggDropped) {
    // The highlight sequence blocks input and the rider's control for the trip and flies back.
    EnemyGroupController* group = eggDropped.GetEnemyGroupController();
    if (group == nullptr) return;
    // Without a camera controller nothing is shown, yet HighlightEggDropper still returns the
    // dropper it found.
    if (CameraHighlightController* camera = CameraHighlightController::Instance()) camera->Highlight(group, 1.0f);
}

STONECLAW_COMPONENT(EnemyGroupEggDropper, FIELD(FreeDropChance), FIELD(DropId), FIELD(DropCount),
                   FIELD(FallbackDropId));

} // namespace game
