/*
 * Times the HUD's video offers and picks which item appears next. Update counts showDelay down,
 * ChooseOffer shows one item, and showDelay then stays below zero until that item calls OnHide,
 * which starts the next pause. An item must therefore report its disappearance, or no further
 * offer comes.
 */
#include "screens/hudoffer/DynamicHUDRVController.h"

#include <algorithm>

#include "core/config/GameConfig.h"
#include "economy/ads/AdsUtils.h"
#include "engine/loop/Time.h"
#include "engine/scene/ComponentRegistry.h"
#include "screens/hudoffer/DynamicHUDRVItem.h"
#include "world/combat/CombatRules.h"
#include "world/player/PlayerLevelXPController.h"

namespace game {

void DynamicHUDRVController::AwakeSingleton() {
    MonoBehaviourSingleton::AwakeSingleton();
    const GameConfig& config = GameConfig::Current();
    // The flag is read before it is set below, so only the run's first controller uses the
    // configured delay.
    showDelay = *initialDelaySet ? 5.0f : config.DynamicRVShowInitialDelay;
    showDelay += NoAdsAddition();
    *initialDelaySet = true;
    for (DynamicRVItemMap& map : DynamicRVItemMaps) {
        // A count below one would make every item used up at once: the cycle would never end.
        map.ShowCount = std::max(1, map.ShowCount);
        if (!map.DynamicHUDRVItem) continue;
        map.DynamicHUDRVItem->Init(*this);
        // Deactivated directly and not through Hide, which would call OnHide and overwrite the
        // initial delay.
        map.DynamicHUDRVItem->gameObject()->SetActive(false);
    }
}

// The VIP delay takes precedence and the two additions are never summed.
float DynamicHUDRVController::NoAdsAddition() const {
    if (AdsUtils::IsVIPNoAdsActive()) return GameConfig::Current().DynamicRVShowDelayVIP;
    return AdsUtils::IsNoAdsActive() ? AddedDelayWhenNoAds : 0.0f;
}

void DynamicHUDRVController::Update() {
    if (!(showDelay > 0.0f)) return;
    // A player below the minimum level, or a world animation, freezes the delay without resetting
    // it.
    if (PlayerLevelXPController::Instance().level() < GameConfig::Current().DynamicRVOfferMinLevel) return;
    if (combat::IsWorldAnimating()) return;
    showDelay -= engine::Time::deltaTime();
    if (showDelay < 0.0f) ChooseOffer();
}

// With two showable items of ShowCount 2 and 1, the order is A, A, B; the next call finds both
// used up, resets the counts and shows A in the second round. An item that cannot show is passed
// over without using up its share. If none can show, the choice is retried after one second.
void DynamicHUDRVController::ChooseOffer() {
    for (int round = 0; round < 2; ++round) {
        bool anyCanShow = false;
        for (DynamicRVItemMap& map : DynamicRVItemMaps) {
            if (!map.DynamicHUDRVItem || !map.DynamicHUDRVItem->CanShow()) continue;
            anyCanShow = true;
            if (map.currentShowCount >= map.ShowCount) continue;
            ++map.currentShowCount;
            // Show may hide the item again at once and so set showDelay through OnHide, which is
            // why nothing here changes the delay afterwards.
            map.DynamicHUDRVItem->Show(map.ShowTime);
            return;
        }
        if (!anyCanShow) {
            showDelay = 1.0f;
            return;
        }
        // Every showable item has used its shows: a new cycle.
        for (DynamicRVItemMap& map : DynamicRVItemMaps)
            map.currentShowCount = 0;
    }
}

void DynamicHUDRVController::OnHide(DynamicHUDRVItem& item) {
    (void)item;
    showDelay = GameConfig::Current().DynamicRVDelayBetweenOffers + AddedDelay + NoAdsAddition();
}

DynamicHUDRVItem* DynamicHUDRVController::ShownItem() const {
    for (const DynamicRVItemMap& map : DynamicRVItemMaps)
        if (map.DynamicHUDRVItem && map.DynamicHUDRVItem->IsShown()) return map.DynamicHUDRVItem.Get();
    return nullptr;
}

STONECLAW_RECORD(DynamicRVItemMap, FIELD(ShowCount), FIELD(ShowTime), FIELD(DynamicHUDRVItem));
STONECLAW_COMPONENT(DynamicHUDRVController, FIELD(DynamicRVItemMaps), FIELD(AddedDelay),
                    FIELD(AddedDelayWhenNoAds));

} // namespace game
