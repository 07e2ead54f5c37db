#pragma once
// The VIP advert-removal card of the store. What the store and its navigation
// button ask of it now is whether today's VIP reward was collected; the card's
// purchase and its daily collection come with the advert-removal packs.
#include "economy/store/PackController.h"

namespace game {

class RoyalNoAdsPackController : public engine::ComponentT<RoyalNoAdsPackController, PackController> {
public:
    /// Save key of today's collection.
    static constexpr const char* DailyCollectedKey = "daily_vip_no_ads_collected";

    /// Today's VIP reward was collected (cleared by the next daily shop update).
    static bool IsDailyCollected();
    static void SetDailyCollected(bool collected);
};

} // namespace game
