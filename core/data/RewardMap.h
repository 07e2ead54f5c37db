#pragma once
#include <cstdint>
#include <string>
#include <utility>

#include "core/config/ConfigFields.h"

namespace game {

/// An (id, amount) pair: an item, dinosaur, egg, rarity or other reward id and
/// its amount. Lists of it are the reward and cost format of the sheets.
struct RewardMap {
    std::string id;
    int32_t amount = 0;

    RewardMap() = default;
    RewardMap(std::string id_, int32_t amount_) : id(std::move(id_)), amount(amount_) {}
    bool operator==(const RewardMap&) const = default;
};
STONECLAW_CONFIG_FIELDS(RewardMap);

} // namespace game
