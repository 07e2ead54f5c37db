#include "screens/store/StorePanelController.h"

#include "engine/scene/ComponentRegistry.h"

namespace game {

STONECLAW_COMPONENT(StorePanelController, FIELD(Container), FIELD(CloseButton));

void StorePanelController::ScrollToCategory(StoreCategory storeCategory, bool showCloseButton, int hierarchyIndex) {
    if (CloseButton && CloseButton->activeSelf() != showCloseButton) CloseButton->SetActive(showCloseButton);
    if (showCloseButton && hierarchyIndex >= 0) transform()->SetSiblingIndex(hierarchyIndex);
    scrolledCategory = storeCategory;
    Display();
}

} // namespace game
