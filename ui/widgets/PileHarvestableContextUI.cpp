/*
 * Shows how full a harvestable pile is, by copying the pile controller's stack fraction to a
 * slider on each update while no world animation plays.
 */
#include "ui/widgets/PileHarvestableContextUI.h"

#include "camp/harvest/HarvestableRegenController.h"
#include "core/util/Shown.h"
#include "engine/scene/ComponentRegistry.h"

namespace game {

STONECLAW_COMPONENT_BASE(PileHarvestableContextUI, ContextUI, FIELD(Slider));

void PileHarvestableContextUI::Setup(engine::GameObject* attachedObject, engine::GameObject* pivotObject,
                                     const ContextUIMap& entry) {
    ContextUI::Setup(attachedObject, pivotObject, entry);
    // Looked up on every Setup, so a widget set up for another pile drops the previous one; an
    // object without the component leaves the handle null.
    harvestablePileController =
        attachedObject != nullptr ? attachedObject->GetComponent<HarvestablePileController>() : nullptr;
}

void PileHarvestableContextUI::UpdateContextUI() {
    const ContainerRead read = UpdateVisible();
    const bool show = !WorldAnimating();
    SetShown(read.Of(Container), show);
    // The slider is left alone while hidden and catches up on the first shown update.
    if (show && Slider && harvestablePileController) Slider->SetValue(harvestablePileController->GetStackPerc());
}

} // namespace game
