/*
 * Builds an enemy group from a spawn row: it instantiates the group template, copies the row's
 * values into it, sets up or removes the egg dropper, then creates the members and hands them
 * over. Generate runs from Start, and from ToggleVisibility when there is no group. The group's
 * own Start reads the cooldown, the persistence flag and the member list, so these must be filled
 * in before it runs.
 */
#include "world/enemies/DinoGroupSpawnPoint.h"

#include "core/data/DataLoader.h"
#include "core/ids/UniqueID.h"
#include "engine/math/Quaternion.h"
#include "engine/object/Lifetime.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Prefabs.h"
#include "engine/util/Debug.h"
#include "engine/util/Random.h"
#include "world/enemies/EnemyGroupController.h"
#include "world/enemies/EnemyGroupEggDropper.h"
#include "world/enemies/NPCEnemyController.h"

namespace game {

void DinoGroupSpawnPoint::Generate() {
    if (IsLocked || IsGenerated) return;
    // Set before the lookups, so a missing row or an unusable template is not tried again on the
    // next call; ToggleVisibility(true) clears it first.
    IsGenerated = true;
    const DinoSpawnData* s = DataLoader::Instance().GetDinoSpawn(Id);
    if (s == nullptr) {
        engine::Debug::LogWarning("DinoGroupSpawnPoint " + gameObject()->name() + ": no spawn row \"" + Id + "\"");
        return;
    }
    const engine::Vector3 at = transform()->position();
    engine::GameObject* groupObject =
        engine::Prefabs::Instantiate(kGroupTemplate, at, engine::Quaternion::identity(), transform());
    EnemyGroupController* group = groupObject != nullptr ? groupObject->GetComponent<EnemyGroupController>() : nullptr;
    if (group == nullptr) {
        engine::Debug::LogWarning(std::string("DinoGroupSpawnPoint ") + gameObject()->name() + ": the template \"" +
                                  kGroupTemplate + "\" makes no enemy group");
        if (groupObject != nullptr) engine::Destroy(groupObject);
        return;
    }
    enemyGroupController = group;
    group->CooldownTimer = static_cast<float>(s->RespawnTimer);
    group->ChanceToAttack = s->ChanceToAttack;
    group->OnKillItemCount = s->MeatPerDino;
    group->OnGroupClearedItemId = s->GroupClearReward.id;
    group->OnGroupClearedItemCount = s->GroupClearReward.amount;
    group->ActivationDistance = s->ActivationDistance;
    group->OnKillXpReward = s->XpPerDino;
    group->PersistWhenCleared = !s->IsRespawnable;
    group->UnlockAtLevel = s->UnlockLevel;
    group->HighlightAtLevel = HighlightOnUnlock ? s->UnlockLevel : -1;
    group->ShowDirectionArrowOnHighlight = ShowArrowOnHighlight;
    group->DialogId = s->UnlockDialogId;
    group->AggroDistance = s->AggroDistance;
    group->SetUniqueId(GetComponent<UniqueID>());

    if (auto* dropper = group->GetComponent<EnemyGroupEggDropper>()) {
        // A kind without an egg loses the dropper, which also stops the group from tracking its
        // kills as hunts of a particular kind.
        if (s->EggDinoId.empty()) {
            engine::Destroy(dropper);
        } else {
            dropper->DropId = s->EggDinoId;
            dropper->DropCount = s->EggCount;
            dropper->FreeDropChance = s->FreeChance;
        }
    }

    const int n = engine::Random::Range(s->MinDinos, s->MaxDinos);
    EnemyGroupController::Members members;
    for (int i = 0; i < n; ++i) {
        // Offsets are whole numbers, so two members can start on the same spot; the group turns
        // off collisions between its members in SetEnemies.
        const engine::Vector3 offset(static_cast<float>(engine::Random::Range(-kScatter, kScatter)), 0.0f,
                                     static_cast<float>(engine::Random::Range(-kScatter, kScatter)));
        engine::GameObject* member =
            engine::Prefabs::Instantiate(s->Prefab, at + offset, engine::Quaternion::identity(), transform());
        if (member == nullptr) continue;
        auto* enemy = member->GetComponent<NPCEnemyController>();
        if (enemy == nullptr) {
            engine::Debug::LogWarning("DinoGroupSpawnPoint " + gameObject()->name() + ": \"" + s->Prefab +
                                      "\" has no enemy brain");
            engine::Destroy(member);
            continue;
        }
        enemy->ScalePower(s->DifficultyMultiplier);
        // Made under the spawn point, then moved under the group, so that switching the group off
        // hides its members too.
        member->transform()->SetParent(groupObject->transform(), true);
        members.emplace_back(enemy);
    }
    group->NPCEnemyControllers = std::move(members);
}

void DinoGroupSpawnPoint::ToggleVisibility(bool enabled) {
    if (enemyGroupController) {
        enemyGroupController->gameObject()->SetActive(enabled);
        // Disabling the group dropped its level-up handler and widget; Refresh restores them. A
        // group not yet started does this in its own Start.
        if (enabled && enemyGroupController->HasStarted()) enemyGroupController->Refresh();
        return;
    }
    // With no group, hiding marks the point as generated, which blocks Generate; showing clears
    // the mark and builds.
    IsGenerated = !enabled;
    if (enabled) Generate();
}

STONECLAW_COMPONENT(DinoGroupSpawnPoint, FIELD(Id), FIELD(HighlightOnUnlock), FIELD(ShowArrowOnHighlight));

} // namespace game
