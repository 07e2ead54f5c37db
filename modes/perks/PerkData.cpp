/*
 * Answers whether a perk is owned from the save; a missing flag means no.
 */
#include "modes/perks/PerkData.h"

#include "core/config/SaveBridge.h"

namespace game {

bool PerkData::IsActive() const { return SaveBridge::GetBool(PurchasedKey(), false); }

} // namespace game
