#pragma once
// The strip of resources the player carries: one entry per item the sheet
// shows on the HUD, visible while the player holds some (gems always shown).
#include <set>
#include <string>
#include <unordered_map>

#include "core/MonoBehaviourSingleton.h"
#include "core/data/CampRecords.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {

/// One entry of the strip.
class InventoryItemComponent : public engine::ComponentT<InventoryItemComponent> {
public:
    engine::Ref<engine::Image> Icon;
    engine::Ref<engine::Text> AmountText;

    const game::ItemData* ItemData() const { return itemData_; }
    void Init(const game::ItemData& itemData);
    /// Shown while the player holds some and it is not hidden; gems always.
    void Refresh(bool forceHide);

private:
    const game::ItemData* itemData_ = nullptr;
};

class InventoryHUD : public MonoBehaviourSingleton<InventoryHUD> {
public:
    engine::Ref<engine::Transform> ParentContainer;
    /// Templates of an ordinary entry and of the gem entry.
    engine::Ref<InventoryItemComponent> InventoryItemComponentPrefab;
    engine::Ref<InventoryItemComponent> HCInventoryItemComponentPrefab;

    /// Hides, for good, every shown item whose id is not in `items` (gems excepted).
    void ShowOnly(const std::set<std::string>& items);
    /// The entry of an item, or null.
    InventoryItemComponent* Entry(const std::string& id) const;

protected:
    void AwakeSingleton() override;
    void OnDestroy() override;

private:
    void OnItemUpdated(const std::string& id, int32_t amount);

    std::unordered_map<std::string, engine::Ref<InventoryItemComponent>> itemComponents_;
    std::set<std::string> hiddenItems_;
};

/// Placed in scenes that show only some items.
class ShowOnlyInventoryItemsController : public engine::ComponentT<ShowOnlyInventoryItemsController> {
public:
    std::vector<std::string> ShowOnlyItems;

protected:
    void Start() override;
};

} // namespace game
