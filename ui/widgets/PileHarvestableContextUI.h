#pragma once
// The world widget over a harvestable pile: how full the pile is.
#include "engine/object/Ref.h"
#include "engine/ui/Slider.h"
#include "ui/widgets/ContextUI.h"

namespace game {

class HarvestablePileController;

class PileHarvestableContextUI : public engine::ComponentT<PileHarvestableContextUI, ContextUI> {
public:
    engine::Ref<engine::Slider> Slider;
    engine::Ref<HarvestablePileController> harvestablePileController;

    void Setup(engine::GameObject* attachedObject, engine::GameObject* pivotObject, const ContextUIMap& entry) override;
    /// Hidden while a camera sequence or the circle's growth plays; else the fill fraction.
    void UpdateContextUI() override;
    /// The container's own active flag, as for every widget; final, for UpdateVisible.
    bool IsVisible() const final { return Showing(Container); }
};

} // namespace game
