/*
 * Keeps item counts in one map that is loaded and repaired in Initialize and written back whole
 * after each change.
 */
#include "world/inventory/InventoryController.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "core/save/Database.h"
#include "core/save/SavedRange.h"
#include "engine/math/Saturating.h"

namespace game {

void InventoryController::Initialize() {
    items_ = Database::Instance().GetData(kSaveKey, std::make_shared<ItemMap>());
    // The other methods use items_ without a null check, so a stored null becomes an empty map.
    if (!items_) items_ = std::make_shared<ItemMap>();
    // A negative count (a damaged or edited save) is none.
    bool clamped = false;
    constexpr int32_t kMost = std::numeric_limits<int32_t>::max();
    for (auto& [id, amount] : *items_)
        clamped = ClampSaved(std::string(kSaveKey) + "[" + id + "]", amount, 0, kMost) || clamped;
    if (clamped) Save();
}

void InventoryController::AddItem(const std::string& id, int32_t amount) {
    // A saved count may be near the largest: the sum stops there.
    int32_t& held = (*items_)[id];
    held = engine::SaturatingAdd(held, amount);
    Save();
    // Reports the amount asked for, even where the sum stopped at the limit.
    onItemAdded.Invoke(id, amount);
}

int32_t InventoryController::RemoveItems(const std::string& id, int32_t amount) {
    auto it = items_->find(id);
    if (it == items_->end()) return 0;
    // Holding 3 and asking for 5 removes 3. An id held at 0 removes 0 but still raises the event
    // and saves.
    const int32_t removed = std::min(amount, it->second);
    it->second = engine::SaturatingSub(it->second, removed);
    onItemRemoved.Invoke(id, removed);
    Save();
    return removed;
}

int32_t InventoryController::GetAmount(std::string_view id) const {
    if (id.empty()) return 0;
    auto it = items_->find(std::string(id));
    return it == items_->end() ? 0 : it->second;
}

void InventoryController::Clear() {
    items_->clear();
    Save();
}

void InventoryController::Save() { Database::Instance().SetData(kSaveKey, items_, true); }

} // namespace game
