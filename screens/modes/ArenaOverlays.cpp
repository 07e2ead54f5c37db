#include "screens/modes/ArenaOverlays.h"

#include <algorithm>

#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "modes/arena/LastManStandingObjectiveController.h"

namespace game {

std::string LastManStandingObjectiveHUD::RemainingLabel(int32_t current, int32_t total) {
    return std::to_string(current + 1) + " / " + std::to_string(total + 1);
}

void LastManStandingObjectiveHUD::Refresh() {
    const LastManStandingObjectiveController* match = LastManStandingObjectiveController::Instance();
    if (match == nullptr) return;
    const int32_t total = match->TotalEnemies();
    const int32_t current = match->CurrentEnemies();
    if (RemainingText) RemainingText->SetText(RemainingLabel(current, total));
    // No bot at the start: an empty bar rather than a division by zero.
    if (RemainingBar)
        RemainingBar->SetFillAmount(total > 0 ? std::clamp(static_cast<float>(current) / static_cast<float>(total), 0.0f, 1.0f)
                                              : 0.0f);
}

void DisplayLastManStandingStartOverlay() {
    if (LastManStandingStartOverlay* overlay = LastManStandingStartOverlay::Instance()) overlay->Display();
}

void DisplayLastManStandingWinOverlay() {
    if (LastManStandingWinOverlay* overlay = LastManStandingWinOverlay::Instance()) overlay->Display();
}

float LastManStandingWinOverlayDuration() {
    const LastManStandingWinOverlay* overlay = LastManStandingWinOverlay::Instance();
    return overlay ? overlay->OverlayDuration : 0.0f;
}

engine::Transform* LastManStandingObjectiveHUDContainer() {
    LastManStandingObjectiveHUD* hud = LastManStandingObjectiveHUD::Instance();
    return hud && hud->Container ? hud->Container->transform() : nullptr;
}

STONECLAW_COMPONENT(LastManStandingStartOverlay, FIELD(PanelHideBanner), FIELD(AnimationTime),
                   FIELD(DisplayDelayTime), FIELD(Container), FIELD(OverlayDuration));
STONECLAW_COMPONENT(LastManStandingWinOverlay, FIELD(PanelHideBanner), FIELD(AnimationTime), FIELD(DisplayDelayTime),
                   FIELD(Container), FIELD(OverlayDuration));
STONECLAW_COMPONENT(LastManStandingObjectiveHUD, FIELD(Container), FIELD(RemainingText), FIELD(RemainingBar));

} // namespace game
