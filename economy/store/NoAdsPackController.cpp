/*
 * Runs the card for the basic advert removal, which starts hidden and appears only while it can be
 * bought. Init and OnDisplay fill and show it, and RefreshVisibility has the last word on each
 * display and whenever a removal purchase is announced. A purchase result goes to AdsUtils first
 * and then through the common card handling.
 */
#include "economy/store/NoAdsPackController.h"

#include "core/StaticScriptable.h"
#include "core/config/GameConfig.h"
#include "core/data/DataLoader.h"
#include "economy/ads/AdsUtils.h"
#include "economy/iap/IAPManager.h"
#include "engine/scene/ComponentRegistry.h"

namespace game {

void NoAdsPackController::AwakeInit() {
    PackController::AwakeInit();
    gameObject()->SetActive(false);
    // Purchases and price lookups use this id from here on, whatever the field held before.
    IapId = std::string(GameConfig::BasicNoAdsId);
}

void NoAdsPackController::Init() {
    gameObject()->SetActive(true);
    PackController::Init();
    if (AdsUtils::IsVIPNoAdsActive()) gameObject()->SetActive(false);
}

void NoAdsPackController::OnDisplay() {
    PackController::OnDisplay();
    // A hidden card builds no icons.
    if (gameObject()->activeSelf())
        RewardControllerResults.Rebuild(RewardController, NoAdsOfferRewards(GameConfig::BasicNoAdsId), RewardContainer.Get());
    auto config = StaticScriptable<GameConfig>::Instance();
    // Three skips are shown when the config asset is not there.
    const int32_t skips = config ? config->FreeDailyRVVideoCount : 3;
    if (DailyRVText) DailyRVText->SetText("+" + std::to_string(skips));
    if (DailyDescrText) DailyDescrText->SetText(DataLoader::Instance().GetLocalized("UI.Shop.NoAdsDesc", MakeLocArgs(skips)));
    RefreshVisibility();
}

void NoAdsPackController::RefreshVisibility() {
    const bool shown = IAPManager::IAPInitialized() && !AdsUtils::IsNoAdsActive();
    // SetActive is called only on a real change, so repeated refreshes do not switch the card off
    // and on.
    if (gameObject()->activeSelf() != shown) gameObject()->SetActive(shown);
    RefreshSkips();
}

void NoAdsPackController::RefreshSkips() {
    if (DailyRVSkipCount) DailyRVSkipCount->Refresh();
}

// The subscription is paired with the removal in OnDisable, so a disabled card does not react to
// the event; OnDisplay applies the same visibility rule later.
void NoAdsPackController::OnEnable() { AdsUtils::onNoAdsPurchased->Add(this, &NoAdsPackController::OnNoAdsPurchased); }

void NoAdsPackController::OnDisable() {
    AdsUtils::onNoAdsPurchased->Remove(this, &NoAdsPackController::OnNoAdsPurchased);
}

void NoAdsPackController::OnNoAdsPurchased(const std::string& id) {
    (void)id;
    RefreshVisibility();
}

void NoAdsPackController::OnPurchaseResult(bool purchased, int32_t quantity) {
    AdsUtils::BasicNoAdsPurchaseResult(purchased, quantity);
    // The card may have hidden itself on the purchase: its refresh still runs.
    PackController::OnPurchaseResult(purchased, quantity);
    RefreshSkips();
}

STONECLAW_COMPONENT_BASE(NoAdsPackController, PackController, FIELD(DailyRVText), FIELD(DailyDescrText),
                         FIELD(RewardController), FIELD(RewardContainer), FIELD(DailyRVSkipCount));

} // namespace game
