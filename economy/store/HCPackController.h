#pragma once
// A gem pack sold for money: +50 % on its first purchase, times the coupon's
// boost while the coupon runs (which the purchase then uses up).
#include "economy/store/PackController.h"

namespace game {

class HCPackController : public engine::ComponentT<HCPackController, PackController> {
public:
    static constexpr const char* PurchasedPrefix = "purchased_";

    engine::Ref<engine::Text> LowerAmountText;
    engine::Ref<engine::Text> AmountText;
    engine::Ref<engine::Text> FirstTimeText;
    engine::Ref<engine::GameObject> CouponContainer;
    engine::Ref<engine::GameObject> FirstTimeContainer;
    bool isFirstTimePurchase = false;

    void AwakeInit() override;
    void OnPurchaseResult(bool purchased, int32_t quantity) override;
    /// The amount labels, with or without the coupon.
    void RefreshAmounts();
    /// Gems a purchase of `quantity` units gives now.
    int32_t GemsFor(int32_t quantity) const;
};

} // namespace game
