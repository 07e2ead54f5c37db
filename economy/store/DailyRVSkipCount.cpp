/*
 * Refresh takes both the visibility and the number from AdsUtils on each call and keeps no copy
 * here, so the daily reset only changes the count there and leaves the label to Refresh.
 */
#include "economy/store/DailyRVSkipCount.h"

#include "core/data/DataLoader.h"
#include "economy/ads/AdsUtils.h"
#include "engine/scene/ComponentRegistry.h"

namespace game {

void DailyRVSkipCount::Refresh() {
    const bool shown = AdsUtils::IsBasicNoAdsActive() && !AdsUtils::IsVIPNoAdsActive();
    if (gameObject()->activeSelf() != shown) gameObject()->SetActive(shown);
    if (!RVSkipText) return;
    const auto args = MakeLocArgs(AdsUtils::GetRVSkipCount());
    RVSkipText->SetText(DataLoader::Instance().GetLocalized("UI.Shop.FreeAdsRemaining", args));
}

void DailyRVSkipCount::OnDailyShopUpdate() {
    AdsUtils::ResetRVSkipCount();
}

STONECLAW_COMPONENT(DailyRVSkipCount, FIELD(RVSkipText));

} // namespace game
