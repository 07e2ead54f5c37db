#pragma once
#include <cstdint>
#include <string>

#include "core/config/ConfigFields.h"
#include "core/config/ConfigValues.h"

namespace game {

/// Presentation and price of one rarity; GameConfig holds one per Rarity, in order.
struct RarityInfo {
    Color BackingColor;
    std::string EggSprite;     ///< image of the egg of that rarity
    std::string BackingSprite; ///< image behind items of that rarity
    int32_t HCEggCost = 0;     ///< gem price of an egg of that rarity
};
STONECLAW_CONFIG_FIELDS(RarityInfo);

} // namespace game
