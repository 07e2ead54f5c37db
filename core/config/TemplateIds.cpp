/*
 * Composes object template ids from fixed parts and lists those the code needs, each with its use.
 */
#include "core/config/TemplateIds.h"

#include "core/data/EnumNames.h"

namespace game::TemplateIds {

// The id follows the enum's number, so renumbering Rarity changes which template is looked up:
// value 4 gives "egg_4".
std::string Egg(Rarity rarity) { return std::string(EggPrefix) + std::to_string(static_cast<int>(rarity)); }

std::string Enemy(std::string_view dinoTemplate) { return std::string(dinoTemplate) + std::string(EnemySuffix); }

std::vector<CodeId> CodeIds() {
    std::vector<CodeId> ids = {{std::string(IconPrefab), "reward burst icons"},
                               {std::string(SquadMember), "squad members"},
                               {std::string(EnemyGroupController), "wild herds and elite groups"}};
    // Walking the enum's entries brings a newly listed rarity's egg in without an edit here.
    for (const auto& rarity : EnumNames<Rarity>::Entries())
        ids.push_back({Egg(rarity.value), "dropped eggs of rarity " + std::string(rarity.name)});
    return ids;
}

} // namespace game::TemplateIds
