/*
 * Carries a chest mini-game's take to the reward panel: straight away, after a rewarded video, or
 * after a gem charge that turns into a visit to the store when the gems are short. The video and
 * gem steps only run the callback they are given, so that callback has to reach Grant itself.
 */
#include "screens/chests/MinigameTakes.h"

#include "core/config/GameConfig.h"
#include "economy/ads/AdsUtils.h"
#include "economy/analytics/AnalyticsManager.h"
#include "screens/rewards/RewardPanelController.h"
#include "screens/store/StorePanelController.h"
#include "world/inventory/InventoryController.h"

namespace game::minigame_takes {

void Grant(const std::vector<RewardMap>& rewards, bool canDouble, bool dooberRewards, RewardPayload payload,
           bool paid, float delay) {
    // The paid form is called without looking up a panel instance; the unpaid form does nothing
    // when there is no instance.
    if (paid) {
        RewardPanelController::RewardPaid(rewards, canDouble, nullptr, delay, dooberRewards, "default",
                                          std::move(payload));
        return;
    }
    if (RewardPanelController* panel = RewardPanelController::Instance())
        panel->Reward(rewards, canDouble, nullptr, delay, dooberRewards, "default", std::move(payload));
}

void Video(const std::string& placement, std::function<void()> take) {
    AdsUtils::ShowRewardedAd(placement, std::move(take), nullptr, true);
}

bool Gems(int32_t price, std::string_view offerName, const engine::Transform& panel,
          const std::function<void()>& take) {
    InventoryController& inventory = InventoryController::Instance();
    const std::string gems(GameConfig::HCItemId);
    if (inventory.HasAmount(gems, price)) {
        // The charge comes before the take, so a take that runs from here has been paid for.
        inventory.RemoveItems(gems, price);
        if (auto analytics = AnalyticsManager::Asset()) analytics->SendHCSpent(std::string(offerName), price);
        if (take) take();
        return true;
    }
    // A panel at sibling index 4 passes 5, the place right after it.
    if (StorePanelController* store = StorePanelController::Instance())
        store->ScrollToCategory(StorePanelController::StoreCategory::GemPack, true, panel.GetSiblingIndex() + 1);
    return false;
}

void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (object && object->activeSelf() != shown) object->SetActive(shown);
}

void Show(const engine::Ref<engine::Button>& button, bool shown) {
    if (button) Show(engine::Ref<engine::GameObject>(button->gameObject()), shown);
}

RewardPayload ReplaceMaxGacha() {
    RewardPayload payload;
    payload.replace_max_gacha = "bone_1";
    return payload;
}

} // namespace game::minigame_takes
