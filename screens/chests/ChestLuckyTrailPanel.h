#pragma once
// The lucky trail chest's panel: a ring of reward sockets; a trail of four
// lit sockets races round for three seconds, slows and stops, and the sockets
// it stops on are ticked. The player collects those for free, or every socket
// by a rewarded video (gems with a VIP ad-free stage, priced at the egg cost
// of the dinosaurs on the ring).
//
//   ChestLuckyTrailPanel::Instance()->Display();
#include <cstdint>
#include <vector>

#include "economy/chests/ChestRewardRolls.h"
#include "economy/rewards/RewardController.h"
#include "engine/loop/Routine.h"
#include "engine/scene/ContentRef.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/panels/GamePanelController.h"

namespace game {

class ChestLuckyTrailPanel : public GamePanelController<ChestLuckyTrailPanel> {
public:
    /// The sockets the trail covers at once.
    static constexpr int kTrailLength = 4;

    std::vector<ChestRewardSocket> ChestRewardSockets;
    engine::AssetRef<game::RewardController> RewardController;
    engine::Ref<engine::Button> CollectAllRVButton, CollectButton, CollectAllHCButton;
    engine::Ref<engine::Text> CollectAllHCCost;
    /// Indexes into ChestRewardSockets of the sockets the trail covers now, head first.
    std::vector<int> SelectedSockets;
    int32_t HCValue = 0;

    void Collect();
    void CollectAll();
    void CollectAllRV();
    void OnHCCollect();

    /// The trail at run value v (0 to 1): covers the sockets Covered names.
    void UpdateTrail(float v);
    /// The sockets a trail started at `start` covers at run value v on a ring of n, head
    /// first: four laps over the run, each socket at most once.
    static std::vector<int> Covered(float v, int start, int n);
    /// Where the trail started this display.
    int start() const { return start_; }
    /// The trail has stopped and the buttons show.
    bool IsSettled() const { return settled_; }

protected:
    void InitPanel() override;
    void DisplayInternal() override;

private:
    void Grant(const std::vector<RewardMap>& rewards, bool paid, bool all);
    void CollectAllPaid();
    std::vector<RewardMap> AllRewards() const;
    static engine::Routine Animate(engine::Ref<ChestLuckyTrailPanel> self);
    int start_ = 0;
    int lastRinging_ = -1;
    bool settled_ = false;
};

} // namespace game
