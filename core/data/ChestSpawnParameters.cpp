/*
 * Builds the field table that ties the text names Prefab, MinLevel, MaxLevel and DropFrequency to
 * their members, once, on the first call.
 */
#include "core/data/ChestSpawnParameters.h"

namespace game {

const FieldTable<ChestSpawnParameters>& ConfigFields<ChestSpawnParameters>::Table() {
    using C = ChestSpawnParameters;
    static const FieldTable<C> table = {Field("Prefab", &C::Prefab), Field("MinLevel", &C::MinLevel),
                                        Field("MaxLevel", &C::MaxLevel),
                                        Field("DropFrequency", &C::DropFrequency)};
    return table;
}

} // namespace game
