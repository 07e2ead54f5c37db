#pragma once
// An exchange: a generic order of the player's level's exchange amount,
// paying the first sheet row's rewards (meat scaled to the player's meat
// multiplier) once a load of the camp; then it shows itself depleted until the
// next load offers it again. Its level never changes.
#include <vector>

#include "camp/buildings/GenericResourceBuildingController.h"
#include "core/data/RewardMap.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

namespace game {

class ExchangeOrderController
    : public engine::ComponentT<ExchangeOrderController, GenericResourceBuildingController> {
public:
    // ---- authored ----
    engine::Ref<engine::GameObject> ActiveContainer;
    engine::Ref<engine::GameObject> DepletedContainer;

    /// Paid this load already.
    bool depleted = false;

    /// The first sheet row's rewards, meat scaled as at creation.
    const std::vector<RewardMap>& Rewards() const { return rewards_; }
    /// The shared amount of the player's level record, no specific lines.
    void ResetOrder();

    void LoadSavedData() override;
    void UpgradeAnimation(bool justStarted) override;
    void CompleteUpgradeInternal() override;
    void CompleteUpgradeInternalVFX() override {}
    /// Also hidden once paid: the box stays away until the next load.
    bool IsHidden() const override;
    /// A level-up after the payment leaves the box away.
    void UpdateLevelUnlock() override;

protected:
    void Awake() override;

private:
    std::vector<RewardMap> rewards_;
};

} // namespace game
