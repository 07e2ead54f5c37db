// The fights of the camp in every state dump: the herds (lock, awake, cleared,
// cooldown left, each member's state, health and target) and the eggs lying in
// the world.
#include "app/StateDump.h"
#include "camp/dinos/DroppedEggController.h"
#include <algorithm>

#include "engine/object/Find.h"
#include "world/enemies/EnemyGroupController.h"
#include "world/enemies/EnemyGroupEggDropper.h"
#include "world/enemies/NPCEnemyController.h"
#include "world/player/PlayerLevelXPController.h"

namespace app {
namespace {

// Describes every herd found in the scene with its members, and every dropped egg, as two sections
// of the state dump. The two name functions turn enum values into text for them. HerdsSection goes
// from the group to its members and from each member to its health controller and target, any of
// which may be missing. Nothing is changed on the way.
const char* StateName(game::NPCEnemyController::State state) {
    switch (state) {
    case game::NPCEnemyController::State::Idle: return "Idle";
    case game::NPCEnemyController::State::FindOpponent: return "FindOpponent";
    case game::NPCEnemyController::State::Attack: return "Attack";
    case game::NPCEnemyController::State::Flee: return "Flee";
    }
    return "?";
}

const char* PurchaseName(game::PurchaseMethod method) {
    // There is no default label, so a compiler that warns about unhandled enumerators can point
    // out a new one. The "?" after the switch covers a value outside the enum's names.
    switch (method) {
    case game::PurchaseMethod::None: return "None";
    case game::PurchaseMethod::Free: return "Free";
    case game::PurchaseMethod::RV: return "RV";
    case game::PurchaseMethod::HC: return "HC";
    }
    return "?";
}

engine::Json HerdsSection() {
    engine::Json out = engine::Json::array();
    for (game::EnemyGroupController* group : engine::FindObjectsOfType<game::EnemyGroupController>()) {
        engine::Json members = engine::Json::array();
        for (const auto& member : group->NPCEnemyControllers) {
            // The group's list can hold empty references; these are left out, so `members` may be
            // shorter than the list.
            if (!member) continue;
            const game::HPController* hp = member->GetHPController();
            const game::HPController* target = member->TargetHPController.Get();
            // A member without a health controller reads 0 for both health and maxHealth, while
            // one whose health is spent still shows its maximum. Inactive members are kept and
            // told apart by `active`.
            members.push_back({{"name", member->gameObject()->name()},
                               {"active", member->gameObject()->activeSelf()},
                               {"state", StateName(member->CurrentState)},
                               {"health", hp != nullptr ? hp->GetCurrentHP() : 0},
                               {"maxHealth", hp != nullptr ? hp->GetCurrentMaxHP() : 0},
                               {"damage", member->Damage},
                               {"target", target != nullptr ? engine::Json(target->gameObject()->name())
                                                            : engine::Json(nullptr)},
                               {"position", PointJson(member->transform()->position())}});
        }
        const game::EnemyGroupEggDropper* dropper = group->GetEggDropper();
        const engine::Transform* parent = group->transform()->parent();
        // The herd goes by the name of its parent object, with the group's own name as the
        // fallback at the root of the scene. The unlock level counts from zero and is shown one
        // higher. The cooldown matters only once all are killed: a target of 60 with the timer at
        // 45 leaves 15, and a timer past the target is clamped to 0.
        out.push_back({{"name", parent != nullptr ? parent->gameObject()->name() : group->gameObject()->name()},
                       {"position", PointJson(group->transform()->position())},
                       {"locked", group->IsLocked()},
                       {"unlockLevel", group->UnlockAtLevel + 1},
                       {"awake", group->active},
                       {"cleared", group->allKilled},
                       {"cooldownLeft", group->allKilled ? std::max(0.0f, group->targetCooldown - group->cooldownTimer)
                                                         : 0.0f},
                       {"meatPerKill", group->OnKillItemCount},
                       {"xpPerKill", group->OnKillXpReward},
                       {"egg", dropper != nullptr ? engine::Json(dropper->DropId) : engine::Json(nullptr)},
                       {"members", std::move(members)}});
    }
    return out;
}

engine::Json EggsSection() {
    engine::Json out = engine::Json::array();
    for (game::DroppedEggController* egg : engine::FindObjectsOfType<game::DroppedEggController>()) {
        // The purchase method is written by name, so the dump does not change if the enum's
        // numbers are reordered.
        out.push_back({{"dino", egg->DinoId},
                       {"count", egg->Count},
                       {"purchase", PurchaseName(egg->PurchaseMethod)},
                       {"doubles", egg->IsSpawningDoubles},
                       {"position", PointJson(egg->transform()->position())}});
    }
    return out;
}

// Registration happens as this constant is initialized, before any dump can ask for the sections
// by name.
[[maybe_unused]] const bool kSections = [] {
    RegisterStateSection("herds", HerdsSection);
    RegisterStateSection("eggs", EggsSection);
    return true;
}();

} // namespace
} // namespace app
