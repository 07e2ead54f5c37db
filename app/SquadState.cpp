// The player's squad in every state dump: each slot (its dinosaur, the level it
// unlocks at as the HUD shows it, locked or not) and the member that shows it
// (state, place among the followers, health, position, harvest and combat
// targets).
#include "app/StateDump.h"

#include "camp/harvest/HarvestableController.h"
#include "modes/squad/PlayerSquadController.h"
#include "modes/squad/SquadMemberAIController.h"
#include "modes/squad/SquadMemberBotStatController.h"
#include "world/characters/HPController.h"

namespace app {
namespace {

// The words are spelled out here, so renaming an enumerator does not change the dump by itself.
const char* StateName(game::SquadMemberAIController::State state) {
    switch (state) {
    case game::SquadMemberAIController::State::Follow:
        return "Follow";
    case game::SquadMemberAIController::State::Harvest:
        return "Harvest";
    case game::SquadMemberAIController::State::Combat:
        return "Combat";
    }
    // Reached only by a value outside the three cases; a new state needs its own case or it shows
    // as "?".
    return "?";
}

// Takes a reference, so the caller must have ruled out a missing member. The health, stats,
// target, harvest and leader pointers may each be null and are tested one by one.
engine::Json MemberJson(const game::SquadMemberAIController& member) {
    const game::HPController* hp = member.GetHPController();
    const game::HPController* target = member.TargetHPController();
    const game::HarvestableController* harvest = member.HarvestTarget();
    const game::SquadMemberBotStatController* stats = member.GetStatController();
    const engine::GameObject* leader = member.Follow();
    // A missing part still gets its key: names of other objects become null, "dino" an empty
    // string and the numbers 0. A health of 0 can therefore also mean that there is no health
    // controller.
    return {
        {"dino", stats != nullptr ? stats->dinoId : std::string()},
        {"state", StateName(member.CurrentState)},
        {"place", member.FollowIndex},
        {"following", leader != nullptr ? engine::Json(leader->name()) : engine::Json(nullptr)},
        {"health", hp != nullptr ? hp->GetCurrentHP() : 0},
        {"maxHealth", hp != nullptr ? hp->GetCurrentMaxHP() : 0},
        {"damage", stats != nullptr ? stats->GetDamage() : 0},
        {"reach", stats != nullptr ? stats->GetAttackRange() : 0.0f},
        {"position", PointJson(member.transform()->position())},
        {"target", target != nullptr ? engine::Json(target->gameObject()->name()) : engine::Json(nullptr)},
        {"harvesting",
         harvest != nullptr ? engine::Json(harvest->gameObject()->name()) : engine::Json(nullptr)}};
}

// Goes by the slots and not by the spawned members, so an empty or locked slot still has its
// entry.
engine::Json SquadSection() {
    game::PlayerSquadController& squad = game::PlayerSquadController::Instance();
    const auto& slots = squad.SquadMembers();
    const auto& members = squad.GetSpawnedSquadMembers();
    engine::Json out = engine::Json::array();
    for (size_t i = 0; i < slots.size(); ++i) {
        const auto index = static_cast<int32_t>(i);
        // The member list may be shorter than the slots, and a place in it may hold no object.
        // With four slots and two members, slots 2 and 3 get a null member.
        const game::SquadMemberAIController* member = i < members.size() ? members[i].Get() : nullptr;
        // Slots count from 0. The unlock level is raised by one to match the number on the HUD, so
        // a stored 4 is reported as 5.
        out.push_back({{"slot", index},
                       {"dino", slots[i]},
                       {"unlockLevel", game::PlayerSquadController::GetSlotUnlockLevel(index) + 1},
                       {"locked", !game::PlayerSquadController::IsSlotUnlocked(index)},
                       {"member", member != nullptr ? MemberJson(*member) : engine::Json(nullptr)}});
    }
    return out;
}

// Initialising this constant registers the section, and SquadSection then runs whenever the
// section is asked for.
[[maybe_unused]] const bool kSections = [] {
    RegisterStateSection("squad", SquadSection);
    return true;
}();

} // namespace
} // namespace app
