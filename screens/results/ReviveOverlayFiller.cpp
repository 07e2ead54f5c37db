/*
 * Compares the revive overlay's open state with shown_ once a frame, and on a change switches the
 * section and calls the matching hook, so each opening and closing is reported once.
 */
#include "screens/results/ReviveOverlayFiller.h"

#include "engine/scene/ComponentRegistry.h"
#include "screens/results/ReviveOverlayController.h"

namespace game {

void ReviveOverlayFiller::Awake() {
    if (Section) Section->SetActive(false);
}

void ReviveOverlayFiller::LateUpdate() {
    const ReviveOverlayController* overlay = ReviveOverlayController::Instance();
    const bool open = overlay != nullptr && overlay->IsOpen();
    if (open == shown_) return;
    shown_ = open;
    if (Section) Section->SetActive(open);
    if (open) {
        OnOverlayShown();
    } else {
        OnOverlayHidden();
    }
}

void ReviveOverlayFiller::OnDestroy() {
    // Gives an opening already reported its matching close.
    if (shown_) OnOverlayHidden();
    shown_ = false;
}

STONECLAW_COMPONENT(ReviveOverlayFiller, FIELD(Section));

} // namespace game
