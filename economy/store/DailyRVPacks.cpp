/*
 * Offers one store pack in three ways: free at once, for a rewarded video, or through the ordinary
 * purchase of PackController. A saved flag per IapId, together with CanRV, decides which one
 * applies. The free and video paths both end in OnPurchaseResult, which grants the reward, uses up
 * the flag and then runs the base handling; OnDailyShopUpdate sets the flag again. The bone and
 * meat classes supply only the item and its amount.
 */
#include "economy/store/DailyRVPacks.h"

#include "core/save/Database.h"
#include "core/util/ConversionUtils.h"
#include "economy/ads/AdsUtils.h"
#include "engine/scene/ComponentRegistry.h"
#include "world/stats/PlayerStatSingleton.h"

namespace game {

bool DailyRVPackController::IsRvActive() const {
    return CanRV && Database::Instance().GetData(RVActivePrefix + IapId, true);
}

bool DailyRVPackController::IsFree() const { return IsRvActive() && AdsUtils::IsVIPNoAdsActive(); }

void DailyRVPackController::OnPurchaseButton() {
    if (IsFree()) {
        OnPurchaseResult(true, 1);
        return;
    }
    if (!IsRvActive()) {
        PackController::OnPurchaseButton();
        return;
    }
    // The callback can run after this card is gone, so it holds a Ref and tests it rather than
    // using a bare this.
    engine::Ref<DailyRVPackController> self(this);
    AdsUtils::ShowRewardedAd(
        RVActivePrefix + IapId,
        [self] {
            if (self) self->OnPurchaseResult(true, 1);
        },
        nullptr, true);
}

void DailyRVPackController::OnPurchaseResult(bool purchased, int32_t quantity) {
    if (purchased) {
        // A take bought for money counts every unit the store sold.
        const int32_t units = IsRvActive() ? 1 : std::max(1, quantity);
        const int32_t amount = RewardAmount() * units;
        // Units and this copy are read before the flag is cleared; afterwards IsRvActive would
        // report an ordinary purchase. With an amount of 50 and quantity 3, an active take gives
        // 50 and a bought one 150.
        const bool rvActive = IsRvActive();
        if (rvActive) Database::Instance().SetData(RVActivePrefix + IapId, false, true);
        GrantRewards({RewardMap(RewardId(), amount)});
    }
    PackController::OnPurchaseResult(purchased, quantity);
}

void DailyRVPackController::OnDailyShopUpdate() { Database::Instance().SetData(RVActivePrefix + IapId, true, true); }

void DailyRVPackController::UpdateUI(bool purchased, int32_t quantity) {
    PackController::UpdateUI(purchased, quantity);
    const bool rv = IsRvActive();
    const bool free = IsFree();
    // IsFree implies IsRvActive, so exactly one of the three states holds.
    if (HCContainer) HCContainer->SetActive(!rv);
    if (RVContainer) RVContainer->SetActive(rv && !free);
    if (FreeContainer) FreeContainer->SetActive(free);
    const int32_t amount = RewardAmount();
    if (gameObject()->activeSelf() != (amount > 0)) gameObject()->SetActive(amount > 0);
    if (Amount) Amount->SetText(ConversionUtils::ToAA(amount, 2));
}

// Without a store row the amount is 0, which makes UpdateUI hide the whole card.
int32_t BonePackController::RewardAmount() const { return storeData_ ? storeData_->rewardAmount : 0; }

int32_t MeatPackController::RewardAmount() const {
    if (!storeData_) return 0;
    return PlayerStatSingleton::Instance().GetMeatMultiplier(static_cast<float>(storeData_->rewardAmount));
}

STONECLAW_COMPONENT_BASE(DailyRVPackController, PackController, FIELD(CanRV), FIELD(Amount), FIELD(HCContainer),
                         FIELD(RVContainer), FIELD(FreeContainer));
STONECLAW_COMPONENT_BASE(BonePackController, DailyRVPackController);
STONECLAW_COMPONENT_BASE(MeatPackController, DailyRVPackController);

} // namespace game
