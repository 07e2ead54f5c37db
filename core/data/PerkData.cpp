/*
 * Looks up a perk's bought flag in the save database on each call.
 */
#include "core/data/PerkData.h"

#include "core/save/Database.h"

namespace game {

bool PerkData::IsActive() const {
    return Database::Instance().GetData(PurchasedKey(), false);
}

} // namespace game
