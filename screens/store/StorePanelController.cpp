#include "screens/store/StorePanelController.h"

#include "engine/scene/ComponentRegistry.h"
#include "ui/widgets/OrderLines.h"

namespace game {

STONECLAW_COMPONENT(StorePanelController, FIELD(Container), FIELD(CloseButton));

void StorePanelController::InitPanel() {
    GamePanelController::InitPanel();
    // Tied to this component: a destroyed store is never called.
    order_lines::onGemsShort().Add(this, [this] {
        if (Instance() == this) ScrollToCategory(StoreCategory::GemPack, false, -1);
    });
}

void StorePanelController::ScrollToCategory(StoreCategory storeCategory, bool showCloseButton, int hierarchyIndex) {
    if (CloseButton && CloseButton->activeSelf() != showCloseButton) CloseButton->SetActive(showCloseButton);
    if (showCloseButton && hierarchyIndex >= 0) transform()->SetSiblingIndex(hierarchyIndex);
    scrolledCategory = storeCategory;
    Display();
}

} // namespace game
