/*
 * Pays out rewards and starts their icon bursts from a world point the caller gives. The pass
 * point and the items are granted through their own controllers, and neither grant depends on a
 * HUD being there to aim the icons at.
 */
#include "camp/buildings/BuildingRewards.h"

#include <algorithm>

#include "core/data/DataLoader.h"
#include "core/util/Utils.h"
#include "economy/offers/BattlePassController.h"
#include "economy/offers/SpecialOffersController.h"
#include "ui/hud/InventoryHUD.h"
#include "world/inventory/InventoryController.h"
#include "world/player/PlayerLevelXPController.h"

namespace game::camp {

namespace {
constexpr float kExperienceBurstSeconds = 0.5f;
constexpr float kItemBurstSeconds = 0.75f;
constexpr int32_t kMostItemIcons = 20;
constexpr const char* kBattlePassIcon = "battle_pass_icon";
} // namespace

void BurstExperience(const engine::Vector3& from) {
    PlayerLevelXPController::Instance().BurstXPIconsFromWorld(from, kExperienceBurstSeconds);
}

void GiveBattlePassPoint(const engine::Vector3& from) {
    BattlePassController& pass = BattlePassController::Instance();
    if (!pass.IsOngoing() || pass.IsMaxLevel()) return;
    const SpecialOffersController* offers = SpecialOffersController::Instance();
    // Without an offers controller or a label only the burst is skipped; the point below is still
    // given.
    if (SpecialOfferHUDLabel* label = offers ? offers->GetHudLabel(BattlePassController::kOfferId) : nullptr) {
        Utils::BurstIconsFromWorld(kBattlePassIcon, from, label->transform()->parent(), label->transform(), 1,
                                   kItemBurstSeconds, 1.0f, "");
    }
    pass.GivePoints(1);
}

void GiveReward(const RewardMap& reward, const engine::Vector3& from) {
    // The full amount is added before the item lookup, so an id without item data is still paid
    // and just shows no icons.
    InventoryController::Instance().AddItem(reward.id, reward.amount);
    const ItemData* item = DataLoader::Instance().GetItemData(reward.id);
    if (item == nullptr) return;
    InventoryHUD* hud = InventoryHUD::Instance();
    engine::Transform* target = hud != nullptr && item->showOnHUD ? hud->transform() : nullptr;
    engine::Transform* parent = hud != nullptr ? hud->transform()->parent() : nullptr;
    // Only the icon count is clamped: an amount of 250 adds 250 items but bursts 20 icons, and a
    // negative amount bursts none.
    Utils::BurstIconsFromWorld(item->image, from, parent, target, std::clamp(reward.amount, 0, kMostItemIcons),
                               kItemBurstSeconds, 1.0f, "");
}

} // namespace game::camp
