/*
 * Sells the VIP advert removal and runs the daily reward cell that its owners collect from. The
 * card itself is visible only until VIP is owned, while RefreshDailyCell keeps the cell in step
 * with ownership and the saved collected flag. CollectDaily sets that flag and OnDailyShopUpdate
 * clears it. Both reward lists come from DailyRewards, so what the card advertises and what the
 * cell pays follow the same rows and stages.
 */
#include "economy/store/RoyalNoAdsPackController.h"

#include "core/config/GameConfig.h"
#include "core/data/DataLoader.h"
#include "core/data/GameUtils.h"
#include "core/net/InternetConnectivityCheck.h"
#include "core/save/Database.h"
#include "economy/ads/AdsUtils.h"
#include "economy/iap/IAPManager.h"
#include "engine/scene/ComponentRegistry.h"
#include "platform/Platform.h"
#include "ui/dialogs/ConfirmationPanel.h"

namespace game {

bool RoyalNoAdsPackController::IsDailyCollected() {
    return Database::Instance().GetData(DailyCollectedKey, false);
}

void RoyalNoAdsPackController::SetDailyCollected(bool collected) {
    Database::Instance().SetData(DailyCollectedKey, collected, true);
}

std::vector<RewardMap> RoyalNoAdsPackController::DailyRewards() const { return VIPDailyRewards(IapId); }

void RoyalNoAdsPackController::AwakeInit() {
    PackController::AwakeInit();
    gameObject()->SetActive(false);
}

void RoyalNoAdsPackController::Init() {
    // AwakeInit left the card hidden, so returning here keeps it hidden for VIP owners.
    if (AdsUtils::IsVIPNoAdsActive()) return;
    gameObject()->SetActive(true);
    PackController::Init();
}

void RoyalNoAdsPackController::OnDisplay() {
    PackController::OnDisplay();
    if (gameObject()->activeSelf()) RewardControllerResults.Rebuild(RewardController, DailyRewards(), RewardContainer.Get());
    RefreshDailyCell();
}

void RoyalNoAdsPackController::RefreshDailyCell() {
    const bool vip = AdsUtils::IsVIPNoAdsActive();
    const bool done = IsDailyCollected();
    if (vip) DailyRewardResults.Rebuild(RewardController, DailyRewards(), DailyRewardContainer.Get());
    if (DailyCollectContainer) DailyCollectContainer->SetActive(vip);
    if (DailyCollectionDoneContainer) DailyCollectionDoneContainer->SetActive(done);
    if (DailyCollectFakeButtonContainer) DailyCollectFakeButtonContainer->SetActive(!done);
    if (!DailyCollectButton) return;
    // This runs on each display and after each purchase or collection. Without the clear,
    // listeners would pile up and one press would call CollectDaily several times. It also drops
    // any other listener on this button.
    DailyCollectButton->onClick.Clear();
    if (vip && !done) DailyCollectButton->onClick.Add(this, &RoyalNoAdsPackController::CollectDaily);
}

void RoyalNoAdsPackController::CollectDaily() {
    // Ignores a press that arrives after today's reward was taken, so it cannot be paid twice.
    if (IsDailyCollected()) return;
    if (DailyCollectFakeButtonContainer) DailyCollectFakeButtonContainer->SetActive(false);
    if (DailyCollectionDoneContainer) DailyCollectionDoneContainer->SetActive(true);
    platform::Services::Haptics().Tap(platform::HapticStrength::Heavy);
    // The collected mark and the pending reward land in one save.
    SetDailyCollected(true);
    GrantRewards(GameUtils::UnpackDinoRarityRewards(DailyRewards()));
    // With the flag now set, this redraws the cell as done and leaves the button without a
    // listener.
    RefreshDailyCell();
}

void RoyalNoAdsPackController::OnDailyShopUpdate() {
    // The button gets its listener back at the next RefreshDailyCell, not here.
    SetDailyCollected(false);
    if (DailyCollectContainer) DailyCollectContainer->SetActive(true);
}

void RoyalNoAdsPackController::OnPurchaseButton() {
    if (IAPManager::IAPInitialized() && InternetConnectivityCheck::IsAvailableNow()) {
        const std::string id =
            AdsUtils::IsBasicNoAdsActive() ? std::string(GameConfig::UpgradeVIPNoAdsId) : IapId;
        engine::Ref<RoyalNoAdsPackController> self(this);
        IAPManager::Purchase(
            id,
            [self](bool purchased, int quantity) {
                // The callback can outlive the card, in which case this handler is skipped.
                if (self) self->OnPurchaseResult(purchased, quantity);
            },
            "", self);
        return;
    }
    const DataLoader& data = DataLoader::Instance();
    if (ConfirmationPanel* dialog = ConfirmationPanel::Instance())
        dialog->Show(data.GetLocalized("UI.Confirm.ErrorTitle"), data.GetLocalized("UI.Confirm.ErrorConnect"), nullptr);
}

void RoyalNoAdsPackController::OnPurchaseResult(bool purchased, int32_t quantity) {
    PackController::OnPurchaseResult(purchased, quantity);
    // A failed purchase still goes through the base, which redraws the card and saves, but changes
    // nothing about VIP.
    if (!purchased) return;
    AdsUtils::VIPNoAdsPurchaseResult(purchased, quantity);
    RefreshDailyCell();
    // The base redraw above ran before VIPNoAdsPurchaseResult, so ownership is checked again here
    // to hide the card.
    if (AdsUtils::IsVIPNoAdsActive()) gameObject()->SetActive(false);
}

void RoyalNoAdsPackController::UpdateUI(bool purchased, int32_t quantity) {
    (void)purchased;
    // Ownership replaces the argument, so the card shows its bought state whichever call led here.
    PackController::UpdateUI(AdsUtils::IsVIPNoAdsActive(), quantity);
    // Must follow the base call, which writes the price of IapId into the same label.
    if (AdsUtils::IsBasicNoAdsActive() && PriceText)
        PriceText->SetText(IAPManager::GetLocalizedPriceText(std::string(GameConfig::UpgradeVIPNoAdsId)));
}

STONECLAW_COMPONENT_BASE(RoyalNoAdsPackController, PackController, FIELD(RewardController), FIELD(RewardContainer),
                         FIELD(DailyRewardContainer), FIELD(DailyCollectContainer),
                         FIELD(DailyCollectFakeButtonContainer), FIELD(DailyCollectionDoneContainer),
                         FIELD(DailyCollectButton));

} // namespace game
