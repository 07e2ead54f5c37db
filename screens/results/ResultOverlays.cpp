/*
 * Gives the result overlays what their base classes leave open: the defeat overlay can open after
 * a delay, and the mount overlay opens on a taming and counts the grown kinds. TimedOverlay calls
 * FillContent on each display, so that counter is worked out afresh. The dinosaur and region
 * overlays are only registered here, as TimedOverlay supplies their behaviour.
 */
#include "screens/results/ResultOverlays.h"
#include "engine/scene/ComponentRegistry.h"

#include "camp/dinos/DinoInventoryController.h"
#include "core/data/DataLoader.h"
#include "engine/util/Format.h"
#include "world/player/PlayerMountSwapper.h"

namespace game {

void DefeatOverlayController::AwakeSingleton() {
    GamePanelController<DefeatOverlayController>::AwakeSingleton();
    if (CloseButton) CloseButton->onClick.Add(this, [this] { Close(); });
}

void DefeatOverlayController::Display(float delay) {
    // The overlay may be destroyed during the delay, so the call holds a Ref and tests it.
    engine::Ref<DefeatOverlayController> self(this);
    engine::Tweens::DelayedCall(delay, [self] {
        if (self) self->Display();
    }).SetTarget(this);
}

void MountTamedOverlayController::InitPanel() {
    TimedOverlay::InitPanel();
    // Tied to this component: a destroyed overlay is never called.
    PlayerMountSwapper::onMountTamed().Add(this, [this](const std::string&) {
        // Only the current instance reacts, so a second overlay of this type stays shut.
        if (Instance() == this) Display();
    });
}

void MountTamedOverlayController::FillContent() {
    if (!TamedCounter) return;
    int owned = 0;
    for (const auto& [id, dino] : DinoInventoryController::Instance().GetAllDinos()) {
        // Counts only kinds at their last stage: two such among three owned, with eight kinds in
        // the data, read "2/8".
        if (dino && dino->IsMaxStage()) ++owned;
    }
    const auto kinds = static_cast<int>(DataLoader::Instance().DinoData.size());
    TamedCounter->SetText(engine::Format("{0}/{1}", owned, kinds));
}

STONECLAW_COMPONENT(DefeatOverlayController, FIELD(PanelHideBanner), FIELD(AnimationTime), FIELD(DisplayDelayTime),
                   FIELD(Container), FIELD(CloseButton));
STONECLAW_COMPONENT(DinoDiscoveredOverlayController, FIELD(PanelHideBanner), FIELD(AnimationTime),
                   FIELD(DisplayDelayTime), FIELD(Container), FIELD(OverlayDuration));
STONECLAW_COMPONENT(MountTamedOverlayController, FIELD(PanelHideBanner), FIELD(AnimationTime), FIELD(DisplayDelayTime),
                   FIELD(Container), FIELD(OverlayDuration), FIELD(TamedCounter));
STONECLAW_COMPONENT(RegionDiscoveredOverlayController, FIELD(PanelHideBanner), FIELD(AnimationTime),
                   FIELD(DisplayDelayTime), FIELD(Container), FIELD(OverlayDuration));

} // namespace game
