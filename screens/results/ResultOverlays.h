#pragma once
// Short full-screen overlays announcing an event of the camp (a dinosaur kind
// discovered, a mount tamed, a region discovered) and the defeat after the
// player gave up reviving.
#include "engine/object/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "screens/results/TimedOverlay.h"

namespace game {

class DefeatOverlayController : public GamePanelController<DefeatOverlayController> {
public:
    engine::Ref<engine::Button> CloseButton;

    using GamePanelController<DefeatOverlayController>::Display;
    /// Displays the overlay after `delay` seconds of game time.
    void Display(float delay);

protected:
    void AwakeSingleton() override;
};

class DinoDiscoveredOverlayController : public TimedOverlay<DinoDiscoveredOverlayController> {};

class MountTamedOverlayController : public TimedOverlay<MountTamedOverlayController> {
public:
    /// "{owned adult kinds}/{kinds}".
    engine::Ref<engine::Text> TamedCounter;

protected:
    /// Listens to PlayerMountSwapper::onMountTamed: the scene's overlay shows.
    void InitPanel() override;
    void FillContent() override;
};

class RegionDiscoveredOverlayController : public TimedOverlay<RegionDiscoveredOverlayController> {};

} // namespace game
