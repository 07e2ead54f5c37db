/*
 * Marks a building block that can take an order or whose area can be cleared. IsActive and
 * UpdateContextUI work out the two flags, OrderActive and ClearAreaActive, which decide whether
 * the widget shows and which markers are lit. The flags live on between calls, so each method may
 * read a value set by the other earlier.
 */
#include "ui/widgets/BuildingBlockContextUI.h"

#include <string>

#include "camp/buildings/BuildingBlockController.h"
#include "engine/scene/ComponentRegistry.h"
#include "ui/widgets/OrderLines.h"

namespace game {

void BuildingBlockContextUI::Setup(engine::GameObject* attachedObject, engine::GameObject* pivotObject,
                                   const ContextUIMap& entry) {
    OutOfViewContextUI::Setup(attachedObject, pivotObject, entry);
    BuildingBlockController =
        attachedObject ? attachedObject->GetComponent<game::BuildingBlockController>() : nullptr;
}

// Not a plain query: it also refreshes OrderActive, which the pointer and the markers read.
bool BuildingBlockContextUI::IsActive() {
    const game::BuildingBlockController* block = BuildingBlockController.Get();
    OrderActive = block != nullptr && !block->IsHidden() && !block->IsOrderFull() && block->IsUnlocked();
    return ClearAreaActive || OrderActive;
}

bool BuildingBlockContextUI::ShowContainer() {
    // IsActive comes last, so OrderActive keeps its old value while the base refuses or the circle
    // animates.
    return OutOfViewContextUI::ShowContainer() && !CircleAnimating() && IsActive();
}

// The caller's fade flag is ignored and OrderActive is passed in its place.
void BuildingBlockContextUI::UpdateOutOfViewIndicator(bool showContainer, bool, float magnitude) {
    OutOfViewContextUI::UpdateOutOfViewIndicator(showContainer, OrderActive, magnitude);
}

void BuildingBlockContextUI::UpdateContextUI() {
    OutOfViewContextUI::UpdateContextUI();
    game::BuildingBlockController* block = BuildingBlockController.Get();
    if (!IsAlive() || block == nullptr) return;
    // The count is the one stored on an earlier frame, so the first frame shows no marker.
    ClearAreaActive = Count > 0 && block->AreAllHarvestableInCircle();
    order_lines::SetShown(ClearAreaContainer, ClearAreaActive);
    const int32_t n = block->GetHarvestablesCount();
    // The text is rewritten on a change only. The new count reaches the clear-area test at the
    // next update.
    if (n != Count) {
        Count = n;
        if (Counter) Counter->SetText(std::to_string(n));
    }
    order_lines::SetShown(ClearAreaNotif, ClearAreaActive);
    order_lines::SetShown(OrderAreaNotif, OrderActive);
}

STONECLAW_COMPONENT_BASE(BuildingBlockContextUI, OutOfViewContextUI, FIELD(ClearAreaNotif), FIELD(OrderAreaNotif),
                         FIELD(Counter), FIELD(ClearAreaContainer));

} // namespace game
