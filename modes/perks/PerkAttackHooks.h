#pragma once
// The player's perk effects act after its attacks: whichever attack component
// the character carries (ranged on foot, melee mounted) raises OnAttack.
#include "world/combat/PlayerAttackControllers.h"

namespace game::perks {

/// Exactly one subscription of effector->OnAttack to each attack component of its
/// holder (listen), or none (!listen).
template <class T> void ListenToAttacks(T* effector, bool listen) {
    if (auto* ranged = effector->template GetComponent<PlayerRangeAttackController>()) {
        ranged->onAttack.Remove(effector, &T::OnAttack);
        if (listen) ranged->onAttack.Add(effector, &T::OnAttack);
    }
    if (auto* melee = effector->template GetComponent<PlayerMeleeAttackController>()) {
        melee->onAttack.Remove(effector, &T::OnAttack);
        if (listen) melee->onAttack.Add(effector, &T::OnAttack);
    }
}

} // namespace game::perks
