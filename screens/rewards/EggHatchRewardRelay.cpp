/*
 * Listens for hatch rewards from Awake until OnDestroy and passes each to the reward panel as one
 * that may be doubled.
 */
#include "screens/rewards/EggHatchRewardRelay.h"

#include "engine/scene/ComponentRegistry.h"
#include "screens/rewards/RewardPanelController.h"

namespace game {

void EggHatchRewardRelay::Awake() {
    DroppedEggController::onHatchReward().Add(this, &EggHatchRewardRelay::OnHatchReward);
}

void EggHatchRewardRelay::OnDestroy() {
    DroppedEggController::onHatchReward().Remove(this, &EggHatchRewardRelay::OnHatchReward);
}

void EggHatchRewardRelay::OnHatchReward(const DroppedEggController::HatchReward& reward) {
    RewardPanelController* panel = RewardPanelController::Instance();
    // Without a panel no Continue button can run the callback, so it runs here at once.
    if (panel == nullptr) {
        if (reward.onContinue) reward.onContinue();
        return;
    }
    panel->Reward(reward.rewards, true, reward.onContinue, reward.delay, false, reward.chestId);
}

STONECLAW_COMPONENT(EggHatchRewardRelay);

} // namespace game
