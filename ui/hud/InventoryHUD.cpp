/*
 * Builds one HUD entry for each item marked showOnHUD and keeps it in step with the inventory.
 * InventoryHUD creates the entries on waking, then listens for added and removed items and
 * refreshes the entry concerned. Each refresh reads the amount from InventoryController again, so
 * the event only says which item changed. ShowOnlyInventoryItemsController narrows the strip at
 * scene start through ShowOnly, whose hidden ids also hold for later refreshes.
 */
#include "ui/hud/InventoryHUD.h"

#include "core/config/GameConfig.h"
#include "core/data/DataLoader.h"
#include "core/util/ConversionUtils.h"
#include "core/util/Utils.h"
#include "engine/object/Lifetime.h"
#include "engine/scene/ComponentRegistry.h"
#include "world/inventory/InventoryController.h"

namespace game {

// Keeps a pointer to the caller's record, not a copy, so the record must outlive this entry.
void InventoryItemComponent::Init(const game::ItemData& itemData) {
    itemData_ = &itemData;
    if (Icon) Icon->sprite = Utils::GetIcon(itemData.image);
    Refresh(false);
}

void InventoryItemComponent::Refresh(bool forceHide) {
    if (itemData_ == nullptr) return;
    const int32_t amount = InventoryController::Instance().GetAmount(itemData_->id);
    // An ordinary item at 0 disappears, and at 5 it shows unless forceHide is set; the HCItemId
    // entry passes either way, even at 0.
    const bool shown = (amount > 0 && !forceHide) || itemData_->id == GameConfig::HCItemId;
    if (gameObject()->activeSelf() != shown) gameObject()->SetActive(shown);
    if (shown && AmountText) AmountText->SetText(ConversionUtils::ToAA(amount, 2));
}

void InventoryHUD::AwakeSingleton() {
    for (const auto& entry : DataLoader::Instance().ItemData) {
        const game::ItemData& item = entry.value;
        if (!item.showOnHUD) continue;
        // The HCItemId item has its own template; an item whose template is missing is skipped and
        // gets no entry.
        const InventoryItemComponent* prefab =
            item.id == GameConfig::HCItemId ? HCInventoryItemComponentPrefab.Get() : InventoryItemComponentPrefab.Get();
        if (prefab == nullptr || !ParentContainer) continue;
        InventoryItemComponent* created = engine::Instantiate(prefab, ParentContainer.Get(), false);
        if (created == nullptr) continue;
        created->gameObject()->SetName(item.id);
        created->Init(item);
        // The sheet's key must equal the item's id, because Entry and the hiddenItems_ test look
        // entries up by id.
        itemComponents_[entry.key] = created;
    }
    auto& inventory = InventoryController::Instance();
    inventory.onItemAdded.Add(this, &InventoryHUD::OnItemUpdated);
    inventory.onItemRemoved.Add(this, &InventoryHUD::OnItemUpdated);
}

void InventoryHUD::OnDestroy() {
    if (!InventoryController::HasInstance()) return;
    auto& inventory = InventoryController::Instance();
    inventory.onItemAdded.Remove(this, &InventoryHUD::OnItemUpdated);
    inventory.onItemRemoved.Remove(this, &InventoryHUD::OnItemUpdated);
}

InventoryItemComponent* InventoryHUD::Entry(const std::string& id) const {
    auto it = itemComponents_.find(id);
    return it == itemComponents_.end() ? nullptr : it->second.Get();
}

void InventoryHUD::OnItemUpdated(const std::string& id, int32_t amount) {
    (void)amount;
    if (InventoryItemComponent* entry = Entry(id)) entry->Refresh(hiddenItems_.contains(id));
}

// Ids are only ever added to hiddenItems_, so a second call narrows the strip further and cannot
// bring an item back.
void InventoryHUD::ShowOnly(const std::set<std::string>& items) {
    for (const auto& entry : DataLoader::Instance().ItemData) {
        if (entry.value.showOnHUD && !items.contains(entry.value.id)) hiddenItems_.insert(entry.value.id);
    }
    for (const auto& [id, entry] : itemComponents_) {
        if (entry) entry->Refresh(hiddenItems_.contains(id));
    }
}

void ShowOnlyInventoryItemsController::Start() {
    // An empty list leaves the strip as it is; passed on, it would hide every ordinary item.
    if (ShowOnlyItems.empty()) return;
    if (InventoryHUD* hud = InventoryHUD::Instance()) hud->ShowOnly({ShowOnlyItems.begin(), ShowOnlyItems.end()});
}

STONECLAW_COMPONENT(InventoryItemComponent, FIELD(Icon), FIELD(AmountText));
STONECLAW_COMPONENT(InventoryHUD, FIELD(ParentContainer), FIELD(InventoryItemComponentPrefab),
                   FIELD(HCInventoryItemComponentPrefab));
STONECLAW_COMPONENT(ShowOnlyInventoryItemsController, FIELD(ShowOnlyItems));

} // namespace game
