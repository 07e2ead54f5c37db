#pragma once
// The 3D portrait of a boss that the entrance screen, the boss revive overlay
// and the win panel draw: the portrait rig far from the playing area, the
// boss model in it on the texture layer, the elite size without effects, the
// corrupted look, and a pose.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "engine/object/Ref.h"

#include "engine/object/GameObject.h"
#include "engine/scene/ContentRef.h"

namespace game {

enum class BossPortraitPose {
    Prancing,       ///< the entrance screen
    PrancingScaled, ///< the revive overlay: shrunk and lowered by the model's height
    Death,          ///< the win panel: the boss plays its death
};

/// "a / b" in the short number form (two decimals at most), as every boss health label reads.
std::string BossHealthText(int64_t current, int64_t total);
/// The localised name of the boss ("Dino.BossName." + id).
std::string BossName(const std::string& bossId);
/// Destroys every widget of a reward preview and empties it.
void ClearRewardWidgets(std::vector<std::pair<engine::Ref<engine::GameObject>, std::string>>& widgets);

/// The rig instance holding the boss model, or null (unknown boss, no rig, a broken template).
engine::GameObject* BuildBossPortrait(const engine::PrefabRef& rig, const std::string& bossId, BossPortraitPose pose);

} // namespace game
