/*
 * Shows and delivers a gem pack whose payout depends on two bonuses, the first-purchase half and
 * the store coupon. AwakeInit reads the saved purchase count and sets the labels, and
 * OnPurchaseResult works out the gems, uses up both bonuses and opens the reward panel. The payout
 * must be computed before either bonus is used up, because GemsFor reads their current state.
 */
#include "economy/store/HCPackController.h"

#include "core/config/GameConfig.h"
#include "core/save/Database.h"
#include "economy/store/HCCouponController.h"
#include "engine/math/Mathf.h"
#include "engine/scene/ComponentRegistry.h"

namespace game {

void HCPackController::AwakeInit() {
    PackController::AwakeInit();
    const int32_t amount = storeData_ ? storeData_->rewardAmount : 0;
    // The cast drops the fraction: a 25-gem row shows +12.
    if (FirstTimeText) FirstTimeText->SetText("+" + std::to_string(static_cast<int32_t>(amount * 0.5)));
    isFirstTimePurchase = Database::Instance().GetData(PurchasedPrefix + IapId, int32_t{0}) == 0;
    if (FirstTimeContainer) FirstTimeContainer->SetActive(isFirstTimePurchase);
    RefreshAmounts();
}

void HCPackController::RefreshAmounts() {
    const int32_t amount = storeData_ ? storeData_->rewardAmount : 0;
    const bool coupon = HCCouponController::CouponRunning();
    if (CouponContainer) CouponContainer->SetActive(coupon);
    if (coupon) {
        if (LowerAmountText) LowerAmountText->SetText(std::to_string(amount));
        const float boosted = HCCouponController::Instance()->BoostValue * static_cast<float>(amount);
        if (AmountText) AmountText->SetText(std::to_string(engine::Mathf::RoundToInt(boosted)));
    } else if (AmountText) {
        AmountText->SetText(std::to_string(amount));
    }
}

int32_t HCPackController::GemsFor(int32_t quantity) const {
    const int32_t amount = storeData_ ? storeData_->rewardAmount : 0;
    // The first-purchase half is added to the coupon factor, not multiplied by it. With a
    // multiplier of 2, a first purchase of 2 units of 100 gems gives 2.5 x 200 = 500.
    const double factor = HCCouponController::CurrentMultiplier() + (isFirstTimePurchase ? 0.5 : 0.0);
    return static_cast<int32_t>(factor * (static_cast<double>(quantity) * amount));
}

void HCPackController::OnPurchaseResult(bool purchased, int32_t quantity) {
    if (purchased) {
        // A quantity of zero or less counts as one unit, in the payout, in the saved count and in
        // the base call below.
        quantity = std::max(1, quantity);
        const bool coupon = HCCouponController::CouponRunning();
        // Taken while isFirstTimePurchase and the coupon still hold their values from before the
        // purchase; any later and the buyer would lose the bonus.
        const int32_t gems = GemsFor(quantity);
        Database& db = Database::Instance();
        const int32_t count = db.GetData(PurchasedPrefix + IapId, int32_t{0}) + quantity;
        db.SetData(PurchasedPrefix + IapId, count, true);
        isFirstTimePurchase = count == 0;
        if (FirstTimeContainer) FirstTimeContainer->SetActive(isFirstTimePurchase);
        if (coupon) {
            HCCouponController::Instance()->DeactivateCouponPermanently();
            RefreshAmounts();
        }
        GrantRewards({RewardMap(std::string(GameConfig::HCItemId), gems)});
    }
    PackController::OnPurchaseResult(purchased, quantity);
}

STONECLAW_COMPONENT_BASE(HCPackController, PackController, FIELD(LowerAmountText), FIELD(AmountText),
                         FIELD(FirstTimeText), FIELD(CouponContainer), FIELD(FirstTimeContainer));

} // namespace game
