#include "economy/store/RoyalNoAdsPackController.h"

#include "core/save/Database.h"
#include "engine/scene/ComponentRegistry.h"

namespace game {

bool RoyalNoAdsPackController::IsDailyCollected() {
    return Database::Instance().GetData(DailyCollectedKey, false);
}

void RoyalNoAdsPackController::SetDailyCollected(bool collected) {
    Database::Instance().SetData(DailyCollectedKey, collected, true);
}

STONECLAW_COMPONENT_BASE(RoyalNoAdsPackController, PackController);

} // namespace game
