#pragma once
// The store panel. Anywhere the player lacks gems (or meat) the game opens it
// scrolled to the matching packs; the packs themselves belong to the store's
// own screens.
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "ui/panels/GamePanelController.h"

namespace game {

class StorePanelController : public GamePanelController<StorePanelController> {
public:
    enum class StoreCategory { GemPack = 0, MeatPack = 1 };
    /// Where a category begins in the scrolling list.
    struct StoreCategoryMap {
        StoreCategory Category = StoreCategory::GemPack;
        engine::Ref<engine::GameObject> PivotScrollList;
    };

    engine::Ref<engine::GameObject> CloseButton;
    std::vector<StoreCategoryMap> StoreCategoryMaps;
    /// The category the list was last scrolled to.
    StoreCategory scrolledCategory = StoreCategory::GemPack;

    /// Opens the store (or keeps it open) at `storeCategory`; with showCloseButton the close
    /// button shows and the panel takes the sibling position hierarchyIndex (-1: none).
    void ScrollToCategory(StoreCategory storeCategory, bool showCloseButton, int hierarchyIndex);

protected:
    /// Listens to order_lines::onGemsShort: the scene's store opens at its gem packs.
    void InitPanel() override;
};

} // namespace game
