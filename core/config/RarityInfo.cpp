/*
 * Binds the document keys of a rarity record to its members, in a table built on first use.
 */
#include "core/config/RarityInfo.h"

namespace game {

const FieldTable<RarityInfo>& ConfigFields<RarityInfo>::Table() {
    using R = RarityInfo;
    static const FieldTable<R> table = {
        Field("BackingColor", &R::BackingColor), Field("EggSprite", &R::EggSprite),
        Field("BackingSprite", &R::BackingSprite), Field("HCEggCost", &R::HCEggCost)};
    return table;
}

} // namespace game
