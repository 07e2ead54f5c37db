// The perks in every state dump: each configured perk's cost and whether it is
// bought, the perk effects the rider carries with their numbers, the targets
// poisoned now, the burning grounds, and the perk offer screen.
#include "app/StateDump.h"
#include "core/config/GameConfig.h"
#include "engine/object/Find.h"
#include "modes/perks/BombPerkEffector.h"
#include "modes/perks/FirebreathPerkEffector.h"
#include "modes/perks/PerkEffectors.h"
#include "screens/perks/PerkOfferPanel.h"
#include "world/characters/HPController.h"
#include "world/combat/PlayerAttackControllers.h"
#include "world/player/PlayerController.h"

namespace app {
namespace {

// Gives JSON null when there is no player, which a reader can tell from the empty object of a
// player who carries none of these effects. Each key is written only when its component is found
// on the player, so a missing key means the effect is absent, not zero.
engine::Json RiderEffects() {
    const game::PlayerController* player = game::PlayerController::Instance();
    if (player == nullptr) return nullptr;
    engine::Json out = engine::Json::object();
    if (const auto* bomb = player->GetComponent<game::BombPerkEffector>())
        out["bomb"] = {{"impactDamage", bomb->impactDamage}, {"tickDamage", bomb->tickDamage},
                       {"cooldown", bomb->BombInfo.AttackCooldown}, {"timer", bomb->timer}};
    if (const auto* fire = player->GetComponent<game::FirebreathPerkEffector>())
        out["fire"] = {{"damage", fire->damage}, {"cooldown", fire->cooldown},
                       {"burning", fire->durationTimer > 0.0f}};
    if (const auto* heal = player->GetComponent<game::AoEHealingPerkEffector>())
        out["heal"] = {{"amount", heal->HealingAmount}, {"aoe", heal->AoE}, {"cooldown", heal->Cooldown}};
    if (const auto* armor = player->GetComponent<game::ArmorPerkEffector>())
        out["armor"] = {{"current", armor->CurrentArmor}, {"max", armor->MaxArmor}, {"depleted", armor->isDepleted}};
    // Poison has no effector of its own here: its numbers sit on the attack controller. The ranged
    // controller is asked only when there is no melee one, so a melee controller with a total of 0
    // still ends the search and leaves "poison" out.
    int32_t poison = 0;
    float duration = 0.0f;
    if (const auto* melee = player->GetComponent<game::PlayerMeleeAttackController>()) {
        poison = melee->TotalDamageOverTime;
        duration = melee->DamageOverTimeDuration;
    } else if (const auto* ranged = player->GetComponent<game::PlayerRangeAttackController>()) {
        poison = ranged->TotalDamageOverTime;
        duration = ranged->DamageOverTimeDuration;
    }
    if (poison > 0) out["poison"] = {{"total", poison}, {"duration", duration}};
    return out;
}

engine::Json PerksSection() {
    engine::Json perks = engine::Json::array();
    for (const auto& perk : game::GameConfig::Current().Perks) {
        // Empty references are skipped, so a perk's place in the array can differ from its place
        // in the configuration; match entries by id.
        if (!perk) continue;
        perks.push_back({{"id", perk->id}, {"kind", std::string(perk->TypeName())}, {"cost", perk->Cost},
                         {"bought", perk->IsActive()}});
    }
    engine::Json poisoned = engine::Json::array();
    for (auto* dot : engine::FindObjectsOfType<game::DamageOverTimePerkEffector>()) {
        // A health of 0 can also mean that the target has no HPController.
        const auto* hp = dot->GetComponent<game::HPController>();
        poisoned.push_back({{"name", dot->gameObject()->name()},
                            {"entries", dot->damageOverTimeDatas.size()},
                            {"health", hp != nullptr ? hp->GetCurrentHP() : 0}});
    }
    engine::Json grounds = engine::Json::array();
    // The time left is derived, not stored: a Duration of 5 with destroyTimer at 2 gives 3
    // seconds.
    for (auto* ground : engine::FindObjectsOfType<game::BombPerkGroundEffect>())
        grounds.push_back({{"position", PointJson(ground->transform()->position())},
                           {"secondsLeft", ground->bombInfo.Duration - ground->destroyTimer}});
    const game::PerkOfferPanel* offer = game::PerkOfferPanel::Instance();
    // The tests run left to right, so the perk's id is read only from an existing, open panel that
    // holds a perk. Both branches are wrapped in engine::Json to give the conditional one type.
    engine::Json offered = offer != nullptr && offer->IsOpen() && offer->Perk ? engine::Json(offer->Perk->id)
                                                                              : engine::Json(nullptr);
    return {{"perks", perks}, {"rider", RiderEffects()}, {"poisoned", poisoned}, {"burning", grounds},
            {"offer", offered}};
}

// The constant exists for its initializer, which hands over the function itself, not a result.
[[maybe_unused]] const bool kSections = [] {
    RegisterStateSection("perks", PerksSection);
    return true;
}();

} // namespace
} // namespace app
