/*
 * Offers a gem pack that is paid for by watching a video, or by nothing for VIP owners. One saved
 * flag per IapId drives it all: OnRVComplete clears it and passes the take on to OnPurchaseResult,
 * OnDailyShopUpdate sets it again, and UpdateUI draws from it.
 */
#include "economy/store/HCRVPackController.h"

#include "core/config/GameConfig.h"
#include "core/save/Database.h"
#include "economy/ads/AdsUtils.h"
#include "economy/store/DailyRVPacks.h"
#include "engine/scene/ComponentRegistry.h"

namespace game {

bool HCRVPackController::IsRvActive() const {
    // The default is true, so a pack with no saved flag yet can be taken. A card without a store
    // row is never active.
    return storeData_ != nullptr && Database::Instance().GetData(DailyRVPackController::RVActivePrefix + IapId, true);
}

bool HCRVPackController::IsFree() const { return IsRvActive() && AdsUtils::IsVIPNoAdsActive(); }

void HCRVPackController::AwakeInit() {
    PackController::AwakeInit();
    if (Amount && storeData_) Amount->SetText("+" + std::to_string(storeData_->rewardAmount));
}

void HCRVPackController::OnDisplay() {
    PackController::OnDisplay();
    const bool shown = storeData_ != nullptr;
    if (gameObject()->activeSelf() != shown) gameObject()->SetActive(shown);
}

void HCRVPackController::OnPurchaseButton() {
    if (IsFree()) {
        OnRVComplete();
        return;
    }
    if (!IsRvActive()) return;
    // The video may end after the card is gone; the callback then does nothing and the flag stays
    // set.
    engine::Ref<HCRVPackController> self(this);
    AdsUtils::ShowRewardedAd(
        DailyRVPackController::RVActivePrefix + IapId,
        [self] {
            if (self) self->OnRVComplete();
        },
        nullptr, true);
}

void HCRVPackController::OnRVComplete() {
    // A take already used (a second press while the video played) gives nothing.
    if (!IsRvActive()) return;
    // Cleared before the grant, since the base OnPurchaseResult calls UpdateUI, which reads this
    // flag to switch to the purchased state.
    Database::Instance().SetData(DailyRVPackController::RVActivePrefix + IapId, false, true);
    OnPurchaseResult(true, 1);
}

void HCRVPackController::OnPurchaseResult(bool purchased, int32_t quantity) {
    if (purchased && storeData_)
        GrantRewards({RewardMap(std::string(GameConfig::HCItemId), std::max(1, quantity) * storeData_->rewardAmount)});
    PackController::OnPurchaseResult(purchased, quantity);
}

void HCRVPackController::OnDailyShopUpdate() {
    Database::Instance().SetData(DailyRVPackController::RVActivePrefix + IapId, true, true);
}

void HCRVPackController::UpdateUI(bool purchased, int32_t quantity) {
    (void)purchased;
    (void)quantity;
    // The arguments are ignored because the base passes purchased as false on an ordinary display,
    // even after today's take. The flag gives the right state in both cases.
    const bool rv = IsRvActive();
    if (rv) {
        const bool free = IsFree();
        if (FreeButton) FreeButton->SetActive(free);
        if (RVButton) RVButton->SetActive(!free);
    }
    if (NotPurchasedContainer) NotPurchasedContainer->SetActive(rv);
    if (PurchasedContainer) PurchasedContainer->SetActive(!rv);
}

STONECLAW_COMPONENT_BASE(HCRVPackController, PackController, FIELD(Amount), FIELD(RVButton), FIELD(FreeButton));

} // namespace game
