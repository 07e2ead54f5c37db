/*
 * Lists the keys from one fixed name and two enumerations, so a value added to EnumNames brings
 * its key along.
 */
#include "core/localization/LocalizationKeys.h"

#include "core/data/GameEnums.h"

namespace game::LocalizationKeys {

std::vector<std::string> CodeKeys() {
    std::vector<std::string> keys = {std::string(UILabelYou)};
    for (const auto& stat : EnumNames<PlayerStat>::Entries())
        keys.push_back(std::string(PlayerStatPrefix) + std::string(stat.name));
    // This prefix has no closing dot, so the name follows "TribeTask" directly.
    for (const auto& type : EnumNames<TribeTaskType>::Entries())
        keys.push_back(std::string(TribeTaskPrefix) + std::string(type.name));
    return keys;
}

} // namespace game::LocalizationKeys
