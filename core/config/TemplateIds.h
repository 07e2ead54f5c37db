#pragma once
// Every object template id the code looks up by a fixed name, in one place, so
// that the data check can make sure PrefabConfig holds them. Ids that come from
// content (the sheets' template columns, GameConfig's template fields) are
// checked from there.
#include <string>
#include <string_view>
#include <vector>

#include "core/data/GameEnums.h"

namespace game::TemplateIds {

inline constexpr std::string_view IconPrefab = "icon_prefab";
inline constexpr std::string_view SquadMember = "squad_member";
inline constexpr std::string_view EnemyGroupController = "enemy_group_controller";
/// Followed by the rarity number (0 for Common ... 4 for Legendary).
inline constexpr std::string_view EggPrefix = "egg_";
/// Follows a dinosaur kind's template id: the kind as a wild enemy.
inline constexpr std::string_view EnemySuffix = "_enemy";

/// "egg_" and the rarity number.
std::string Egg(Rarity rarity);
/// The enemy form of a dinosaur template ("dino_c_0" gives "dino_c_0_enemy").
std::string Enemy(std::string_view dinoTemplate);

struct CodeId {
    std::string id;
    std::string use; ///< what the code makes from it, for the data check's message
};

/// The fixed ids, the eggs of every rarity included.
std::vector<CodeId> CodeIds();

} // namespace game::TemplateIds
