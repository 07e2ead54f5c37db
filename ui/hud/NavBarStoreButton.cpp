#include "ui/hud/NavBarStoreButton.h"

#include "economy/ads/AdsUtils.h"
#include "economy/store/RoyalNoAdsPackController.h"
#include "engine/scene/ComponentRegistry.h"
#include "screens/store/StorePanelController.h"
#include "world/inventory/InventoryController.h"

namespace game {

IGamePanelController* NavBarStoreButton::Screen() const {
    return StorePanelController::Instance();
}

bool NavBarStoreButton::IsNotifActive() const {
    if (const StorePanelController* store = StorePanelController::Instance()) {
        const InventoryController& inventory = InventoryController::Instance();
        for (const engine::Ref<PackController>& pack : store->PackControllers) {
            const game::StoreData* row = pack ? pack->StoreData() : nullptr;
            if (row == nullptr || !row->requiresItemId || row->requiresItemId->empty()) continue;
            if (inventory.HasAmount(*row->requiresItemId, row->rewardAmount)) return true;
        }
    }
    if (RoyalNoAdsPackController::IsDailyCollected()) return false;
    return AdsUtils::IsVIPNoAdsActive();
}

void NavBarStoreButton::SubscribeAtStart() {
    SubscribeInventoryRefresh();
    SubscribeRefresh(*AdsUtils::onRVWatched);
}

void NavBarStoreButton::UnsubscribeAll() {
    UnsubscribeRefresh(*AdsUtils::onRVWatched);
    UnsubscribeInventoryRefresh();
}

STONECLAW_COMPONENT_BASE(NavBarStoreButton, NavBarFeatureButton);

} // namespace game
