/*
 * Runs a widget's grant once its payment has gone through: video payments are handed to AdsUtils,
 * and gem payments are settled here against the inventory.
 */
#include "ui/widgets/PayToAct.h"

#include "core/config/GameConfig.h"
#include "economy/ads/AdsUtils.h"
#include "economy/analytics/AnalyticsManager.h"
#include "ui/widgets/OrderLines.h"
#include "world/inventory/InventoryController.h"

namespace game::pay_to_act {

void Video(const std::string& placement, Grant grant) {
    AdsUtils::ShowRewardedAd(placement, std::move(grant), nullptr, true);
}

void Gems(int32_t cost, std::string_view analyticsName, const Grant& grant) {
    InventoryController& inventory = InventoryController::Instance();
    const std::string gems(GameConfig::HCItemId);
    // The gems are taken before the grant runs, so the grant already sees the reduced balance.
    // Holding exactly the cost is meant to be enough for HasAmount.
    if (inventory.HasAmount(gems, cost)) {
        inventory.RemoveItems(gems, cost);
        if (auto analytics = AnalyticsManager::Asset())
            analytics->SendHCSpent(std::string(analyticsName), cost);
        Free(grant);
        return;
    }
    order_lines::onGemsShort().Invoke();
}

// An empty grant is skipped, since calling an empty std::function throws.
void Free(const Grant& grant) {
    if (grant) grant();
}

bool OffersVideo() {
    return !AdsUtils::IsVIPNoAdsActive();
}

} // namespace game::pay_to_act
