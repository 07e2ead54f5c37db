#pragma once
// The multiplier chest's panel: one dinosaur (one rarity above the player's
// usual) and a needle sweeping over multiplier segments. The player takes the
// one dinosaur for free, or the dinosaur times the multiplier under the needle
// by a rewarded video (gems with a VIP ad-free stage).
//
//   ChestMultiplierPanel::Instance()->Display();
#include <cstdint>
#include <vector>

#include "core/data/RewardMap.h"
#include "economy/rewards/RewardController.h"
#include "engine/loop/Routine.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"
#include "engine/scene/ContentRef.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/panels/GamePanelController.h"

namespace game {

class ChestMultiplierPanel : public GamePanelController<ChestMultiplierPanel> {
public:
    /// Sweeps a second (one sweep every 1 / 1.8 s).
    static constexpr float kNeedleSpeed = 1.8f;
    /// Seconds the needle stands before a multiplied take.
    static constexpr float kHaltSeconds = 2.0f;

    engine::Ref<engine::Button> MultiplyFreeButton, MultiplyRVButton, MultiplyHCButton;
    engine::Ref<engine::Text> HCPriceLabel;
    engine::Ref<engine::Text> RVButtonMultiplierLabel, HCButtonMultiplierLabel;
    engine::Ref<engine::Transform> MovingNeedle;
    /// Where each segment begins, left to right, and the end of the bar last.
    std::vector<engine::Ref<engine::Transform>> NeedleThresholds;
    std::vector<engine::Ref<engine::Text>> MultiplierLabels;
    std::vector<float> Multipliers;
    engine::Ref<engine::Text> RewardNameLabel;
    engine::Ref<engine::Transform> RewardLayout;
    engine::AssetRef<game::RewardController> RewardController;

    int32_t hcPrice = 0;
    bool isStopped = true;
    int currentIndex = 0;
    RewardMap reward;
    RewardControllerResults generatedReward;

    void MultiplyRV();
    void MultiplyHC();
    void TakeOne();
    void TakeCurrentMultiplier();
    void Take(float multiplier);
    void RegenerateReward();
    void RefreshRVState();
    void RefreshMultipliers();
    /// The segment under the needle at world x: the last threshold at or left of it.
    int SegmentAt(float x) const;
    /// The multiplier of the segment under the needle.
    float CurrentMultiplier() const;

protected:
    void InitPanel() override;
    void DisplayInternal() override;
    void CloseInternal() override;

private:
    void Grant(float multiplier, bool paid);
    static engine::Routine Animate(engine::Ref<ChestMultiplierPanel> self);
    /// Counts displays, so a delayed take of an earlier display changes nothing.
    int64_t displaySerial_ = 0;
};

} // namespace game
