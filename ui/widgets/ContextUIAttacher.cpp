/*
 * Gets a widget for its own object from ContextUIController and keeps a handle to it, so that
 * attaching again does nothing until the widget is detached or destroyed.
 */
#include "ui/widgets/ContextUIAttacher.h"

#include "engine/scene/ComponentRegistry.h"
#include "ui/widgets/ContextUIController.h"

namespace game {

void ContextUIAttacher::Start() {
    if (AutoAttach) AttachContextUI();
}

void ContextUIAttacher::AttachContextUI() {
    if (contextUI_ || ContextUIId.empty()) return;
    ContextUIController* manager = ContextUIController::Instance();
    if (manager == nullptr) return;
    // Attached widgets always start in the back layer.
    contextUI_ = manager->AddContext(gameObject(), Pivot.Get(), ContextUIId, true);
    if (ContextUI* widget = contextUI_.Get()) {
        // The base Setup leaves offset alone, so a reused widget may carry its last owner's; it is
        // replaced before Refresh can place the widget.
        widget->offset = Offset;
        widget->Refresh();
    }
}

void ContextUIAttacher::DeattachContextUI() {
    if (!contextUI_ || ContextUIId.empty()) return;
    if (ContextUIController* manager = ContextUIController::Instance()) manager->RemoveContext(gameObject());
    contextUI_.Reset();
}

STONECLAW_COMPONENT(ContextUIAttacher, FIELD(ContextUIId), FIELD(Offset), FIELD(Pivot), FIELD(AutoAttach));

} // namespace game
