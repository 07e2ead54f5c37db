/*
 * Forwards each display call to the banner singleton of the current scene, and does nothing when
 * there is none.
 */
#include "screens/modes/ExpeditionOverlays.h"

#include "engine/scene/ComponentRegistry.h"

namespace game {

void DisplayExpeditionStartOverlay() {
    if (ExpeditionStartOverlay* overlay = ExpeditionStartOverlay::Instance()) overlay->Display();
}

void DisplayExpeditionEndOverlay() {
    if (ExpeditionEndOverlay* overlay = ExpeditionEndOverlay::Instance()) overlay->Display();
}

// Both banner classes are empty, so the fields listed here are inherited from TimedOverlay.
STONECLAW_COMPONENT(ExpeditionStartOverlay, FIELD(PanelHideBanner), FIELD(AnimationTime), FIELD(DisplayDelayTime),
                   FIELD(Container), FIELD(OverlayDuration));
STONECLAW_COMPONENT(ExpeditionEndOverlay, FIELD(PanelHideBanner), FIELD(AnimationTime), FIELD(DisplayDelayTime),
                   FIELD(Container), FIELD(OverlayDuration));

} // namespace game
