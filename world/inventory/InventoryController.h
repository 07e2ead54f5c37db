#pragma once
// The player's saved store of item amounts (meat, wood, gems "hc_item", boss
// tickets, ...). Created on first use and kept for the whole run; every change
// is written to the save store under "inventory". Ids are never removed: an
// item spent to zero stays at 0.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/Singleton.h"
#include "engine/util/Event.h"
#include "engine/util/OrderedMap.h"

namespace game {

class InventoryController : public Singleton<InventoryController> {
public:
    using ItemMap = engine::OrderedMap<std::string, int32_t>;
    /// The save key of the map.
    static constexpr const char* kSaveKey = "inventory";

    /// (item id, amount added).
    engine::Event<const std::string&, int32_t> onItemAdded;
    /// (item id, amount actually removed).
    engine::Event<const std::string&, int32_t> onItemRemoved;

    /// Adds amount (unchecked: a negative amount lowers the total), saves, then raises onItemAdded.
    void AddItem(const std::string& id, int32_t amount);
    /// Removes up to amount and returns what was removed; 0 and nothing else for an absent id.
    /// Raises onItemRemoved before saving.
    int32_t RemoveItems(const std::string& id, int32_t amount);
    /// 0 for an empty or absent id.
    int32_t GetAmount(std::string_view id) const;
    bool HasAmount(std::string_view id, int32_t amount) const { return GetAmount(id) >= amount; }
    /// Empties the map and saves; raises nothing.
    void Clear();
    /// A copy the caller owns.
    ItemMap Copy() const { return *items_; }
    /// Writes the whole map to the save store (persisted).
    void Save();

    /// The live map (read-only).
    const ItemMap& items() const { return *items_; }

protected:
    void Initialize() override;

private:
    std::shared_ptr<ItemMap> items_ = std::make_shared<ItemMap>();
};

} // namespace game
