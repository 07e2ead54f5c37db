/*
 * Sells chest openings whose drops depend on a saved position in a cycle of store rows. Gems or
 * money, a daily video and key items are separate ways in, but the video and key handlers both
 * call OnPurchaseResult, so their openings move the cycle just as bought ones do.
 * RewardChestReward picks a row per opening, saves the new position and grants all drops together.
 * UpdateUI derives the buttons and labels from the saved values and the inventory, and runs again
 * when the key item's amount changes.
 */
#include "economy/store/EggGachaPackController.h"

#include "camp/tasks/TaskController.h"
#include "core/data/DataLoader.h"
#include "core/save/Database.h"
#include "core/util/Utils.h"
#include "economy/ads/AdsUtils.h"
#include "economy/store/DailyRVPacks.h"
#include "economy/store/HCPackController.h"
#include "engine/scene/ComponentRegistry.h"
#include "world/inventory/InventoryController.h"

namespace game {

void EggGachaPackController::AwakeInit() {
    PackController::AwakeInit();
    allStoreData = DataLoader::Instance().GetAllStoreData(IapId);
    if (RVButton) {
        // Removing the handler before adding it keeps a repeated AwakeInit from registering it
        // twice, which would run it twice per click.
        RVButton->onClick.Remove(this, &EggGachaPackController::OnRVButton);
        RVButton->onClick.Add(this, &EggGachaPackController::OnRVButton);
    }
    if (KeyButtonSpend) {
        KeyButtonSpend->onClick.Remove(this, &EggGachaPackController::OnKeyButton);
        KeyButtonSpend->onClick.Add(this, &EggGachaPackController::OnKeyButton);
    }
    if (KeyIcon && !KeyItem().empty())
        if (const ItemData* item = DataLoader::Instance().GetItemData(KeyItem()))
            KeyIcon->sprite = Utils::GetIcon(item->image);
}

void EggGachaPackController::OnEnable() {
    if (!InventoryController::HasInstance()) return;
    InventoryController& inventory = InventoryController::Instance();
    inventory.onItemAdded.Add(this, &EggGachaPackController::OnItemChanged);
    inventory.onItemRemoved.Add(this, &EggGachaPackController::OnItemChanged);
}

void EggGachaPackController::OnDisable() {
    if (!InventoryController::HasInstance()) return;
    InventoryController& inventory = InventoryController::Instance();
    inventory.onItemAdded.Remove(this, &EggGachaPackController::OnItemChanged);
    inventory.onItemRemoved.Remove(this, &EggGachaPackController::OnItemChanged);
}

void EggGachaPackController::OnItemChanged(const std::string& id, int32_t amount) {
    (void)amount;
    // Other items are ignored. The arguments false and 0 ask for a redraw without reporting a
    // purchase.
    if (!KeyItem().empty() && id == KeyItem()) UpdateUI(false, 0);
}

int32_t EggGachaPackController::CyclePosition() const {
    return Database::Instance().GetData(HCPackController::PurchasedPrefix + IapId, int32_t{0});
}

int32_t EggGachaPackController::LastTierOpenCount() const {
    // Takes the last row as the end of the cycle, so the rows must stand in ascending openCount
    // order.
    return allStoreData.empty() ? 0 : allStoreData.back()->openCount;
}

std::string EggGachaPackController::KeyItem() const {
    return storeData_ && storeData_->requiresItemId ? *storeData_->requiresItemId : std::string();
}

// For this card rewardAmount is a price in keys, not an amount given to the player.
int32_t EggGachaPackController::KeyCost() const { return storeData_ ? storeData_->rewardAmount : 0; }

bool EggGachaPackController::IsRVShown() const {
    return CanRV && Database::Instance().GetData(DailyRVPackController::RVActivePrefix + IapId, true) &&
           AdsUtils::IsRVFeatureAvailable();
}

void EggGachaPackController::RefreshRVButton() {
    if (RVButton) RVButton->gameObject()->SetActive(IsRVShown());
}

void EggGachaPackController::OnRVButton() {
    // Checked again on the click, because the flag or the video feature may have changed since the
    // button was last drawn.
    if (!IsRVShown()) return;
    engine::Ref<EggGachaPackController> self(this);
    AdsUtils::ShowRewardedAd(
        DailyRVPackController::RVActivePrefix + IapId,
        [self] {
            if (self) self->OnRVComplete();
        },
        nullptr, true);
}

void EggGachaPackController::OnRVComplete() {
    // The daily take is used up before the chest is granted, so the button is already hidden when
    // the reward handling starts.
    Database::Instance().SetData(DailyRVPackController::RVActivePrefix + IapId, false, true);
    RefreshRVButton();
    OnPurchaseResult(true, 1);
}

void EggGachaPackController::OnKeyButton() {
    const int32_t cost = KeyCost();
    InventoryController& inventory = InventoryController::Instance();
    // A key cost below one would divide by nothing: such a pack opens no chest by keys.
    if (!KeyItem().empty() && cost >= 1 &&
        inventory.HasAmount(KeyItem(), cost)) {
        const int32_t held = inventory.GetAmount(KeyItem());
        // One click spends as many keys as make whole openings: with 7 held and a cost of 3, n is
        // 2, 6 keys go and 1 stays. HasAmount has passed, so n is at least 1.
        const int32_t n = static_cast<int32_t>(static_cast<double>(held) / cost);
        inventory.RemoveItems(KeyItem(), n * cost);
        OnPurchaseResult(true, n);
        return;
    }
    onNotEnoughGems.Invoke();
}

void EggGachaPackController::OnPurchaseResult(bool purchased, int32_t quantity) {
    // The chest comes first, so the cycle position is already moved on when the base class handles
    // the result. A quantity below 1 still opens one chest.
    if (purchased) RewardChestReward(std::max(1, quantity));
    PackController::OnPurchaseResult(purchased, quantity);
}

void EggGachaPackController::RewardChestReward(int32_t quantity) {
    if (allStoreData.empty()) return;
    int32_t c = CyclePosition();
    const int32_t last = LastTierOpenCount();
    std::vector<RewardMap> rewards;
    for (int32_t k = 1; k <= quantity; ++k) {
        int32_t n = c + k;
        // Positions run from 0 to last, so a full cycle is last + 1 openings. With last = 10 and c
        // = 9, the first opening has n = 10 and gets the last tier; the second has n = 11, which
        // becomes 0 and gets the first row.
        if (n > last) n -= last + 1;
        const game::StoreData* selected = allStoreData.front();
        for (size_t i = 1; i < allStoreData.size(); ++i) {
            const game::StoreData* row = allStoreData[i];
            // Walks up to the highest tier reached. With openCounts 0, 5 and 10, n = 7 moves to
            // the row of 5 and stops there, while n = 10 goes on to the row of 10.
            if (n >= row->openCount && n > selected->openCount) selected = row;
        }
        rewards.insert(rewards.end(), selected->rarityDrop.begin(), selected->rarityDrop.end());
    }
    RewardPayload payload;
    // Left unset when no replacement is configured, so the reward builder does not receive an
    // empty item id.
    if (!ReplaceMaxGachaWith.empty()) payload.replace_max_gacha = ReplaceMaxGachaWith;
    // The stored position wraps as soon as it reaches last, one step earlier than n does. With
    // last = 10, c = 9 plus one opening gives 10, stored as -1; the label then shows 10 - (-1) =
    // 11 openings left, and the next opening has n = 0.
    c += quantity;
    // A negative last opening count (refused by `data check`) would never wrap.
    if (last >= 0)
        while (c >= last) c -= last + 1;
    // The new position and the pending chest land in the reward panel's one forced save.
    Database::Instance().SetData(HCPackController::PurchasedPrefix + IapId, c, true);
    GrantRewards(rewards, !AdsUtils::IsVIPNoAdsActive(), Chest3DId, payload);
    TaskController::Instance().Track(TaskType::Hatch, quantity, std::nullopt);
}

void EggGachaPackController::UpdateUI(bool purchased, int32_t quantity) {
    PackController::UpdateUI(purchased, quantity);
    const int32_t last = LastTierOpenCount();
    if (GuaranteedText) {
        const bool shown = allStoreData.size() > 1;
        GuaranteedText->gameObject()->SetActive(shown);
        if (shown && last > 0)
            GuaranteedText->SetText(
                DataLoader::Instance().GetLocalized(GuaranteedTextString, MakeLocArgs(last - CyclePosition())));
    }
    RefreshRVButton();
    if (KeyItem().empty()) {
        if (KeyButtonSpend) KeyButtonSpend->gameObject()->SetActive(false);
        if (PurchaseButton) PurchaseButton->gameObject()->SetActive(true);
        return;
    }
    const int32_t held = InventoryController::Instance().GetAmount(KeyItem());
    const bool has = held >= KeyCost();
    if (KeyNotif) KeyNotif->SetActive(has);
    // For a pack with a key item, one of the two buttons shows. Enough keys bring up the key
    // button; too few bring up the purchase button if the pack can be bought that way, otherwise
    // the key button stays and a click raises onNotEnoughGems.
    if (KeyButtonSpend) KeyButtonSpend->gameObject()->SetActive((has && IsHCPurcheasable) || !IsHCPurcheasable);
    if (PurchaseButton) PurchaseButton->gameObject()->SetActive(IsHCPurcheasable && !has);
    if (KeyTextCount) KeyTextCount->SetText(std::to_string(held) + "/" + std::to_string(KeyCost()));
}

void EggGachaPackController::OnDailyShopUpdate() {
    // Restores only the video take; the cycle position carries over from day to day.
    Database::Instance().SetData(DailyRVPackController::RVActivePrefix + IapId, true, true);
    RefreshRVButton();
}

STONECLAW_COMPONENT_BASE(EggGachaPackController, PackController, FIELD(Chest3DId), FIELD(CanRV),
                         FIELD(GuaranteedTextString), FIELD(GuaranteedText), FIELD(KeyTextCount), FIELD(RVButton),
                         FIELD(KeyButtonSpend), FIELD(KeyIcon), FIELD(KeyNotif), FIELD(ReplaceMaxGachaWith));

} // namespace game
