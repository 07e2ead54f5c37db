#pragma once
// What a finished building level pays out, with the icon bursts that show it:
// experience, a battle pass point while the pass runs, and the row's items.
#include "core/data/RewardMap.h"
#include "engine/math/Vector3.h"

namespace game::camp {

/// Experience icons fly from a world point to the level badge.
void BurstExperience(const engine::Vector3& from);
/// One battle pass point (with its icon) while the pass runs below its top level.
void GiveBattlePassPoint(const engine::Vector3& from);
/// Adds the reward to the inventory; up to 20 of its icons fly to the inventory HUD.
void GiveReward(const RewardMap& reward, const engine::Vector3& from);

} // namespace game::camp
