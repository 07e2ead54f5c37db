/*
 * Drives the arena's participant counter and gives the rest of the game null-tolerant calls to its
 * two banners. The HUD looks for a match until it can subscribe; after that, knock-outs push new
 * counts into the slider and the label through RefreshProgress. The free functions look the
 * singletons up at each call, so a scene without a banner or strip gets no display, a zero stay or
 * a null transform.
 */
#include "screens/modes/ArenaOverlays.h"

#include <algorithm>

#include "core/data/DataLoader.h"
#include "engine/util/Format.h"

#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "modes/arena/LastManStandingObjectiveController.h"

namespace game {

// Both counts cover bots alone, so one is added to each for the player: 3 bots left of 9 reads "4
// / 10".
std::string LastManStandingObjectiveHUD::RemainingLabel(int32_t current, int32_t total) {
    return engine::Format("{0} / {1}", current + 1, total + 1);
}

void LastManStandingObjectiveHUD::Start() { Update(); }

// The match can appear after this HUD, so binding is tried at each update. Bind returns true when
// it has just subscribed, and that one refresh fills the strip before the first knock-out; with
// the match already bound, the call is a lookup and a comparison.
void LastManStandingObjectiveHUD::Update() {
    if (match_.Bind(this, &LastManStandingObjectiveHUD::RefreshProgress)) RefreshProgress(nullptr, nullptr);
}

void LastManStandingObjectiveHUD::OnDestroy() { match_.Unbind(this, &LastManStandingObjectiveHUD::RefreshProgress); }

void LastManStandingObjectiveHUD::RefreshProgress(engine::GameObject* victim, engine::GameObject* killer) {
    (void)victim;
    (void)killer;
    const LastManStandingObjectiveController* match = match_.match();
    if (match == nullptr) return;
    const int32_t total = match->TotalEnemies();
    const int32_t current = match->CurrentEnemies();
    // No bot at the start: an empty bar rather than a division by zero.
    if (Progress) Progress->SetValue(total > 0 ? static_cast<float>(current) / static_cast<float>(total) : 0.0f);
    if (ProgressLabel) {
        const std::string counts = RemainingLabel(current, total);
        ProgressLabel->SetText(DataLoader::Instance().GetLocalized("UI.Label.Remaining", MakeLocArgs(counts)));
    }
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
STONECLAW_COMPONENT(LastManStandingObjectiveHUD, FIELD(Container), FIELD(Progress), FIELD(ProgressLabel));

} // namespace game
