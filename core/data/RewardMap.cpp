/*
 * Binds the config field names of a reward pair to its members, in one table built on first use.
 */
#include "core/data/RewardMap.h"

namespace game {

const FieldTable<RewardMap>& ConfigFields<RewardMap>::Table() {
    static const FieldTable<RewardMap> table = {Field("id", &RewardMap::id),
                                                Field("amount", &RewardMap::amount)};
    return table;
}

} // namespace game
