#pragma once
// Shows a hatched egg's reward on the scene's reward panel: eggs lie in the
// camp's world and ask for their reward through an event; this relay, on the
// camp's managers, hands it to the panel.
#include "camp/dinos/DroppedEggController.h"
#include "engine/object/ComponentT.h"

namespace game {

class EggHatchRewardRelay : public engine::ComponentT<EggHatchRewardRelay> {
protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnHatchReward(const DroppedEggController::HatchReward& reward);
};

} // namespace game
