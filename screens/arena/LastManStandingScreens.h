#pragma once
// The camp's way into the arena: the building's widget (locked below the
// unlock level, idle or active while the rider stands at it), the entry panel
// (attempts, the countdown to the next, Enter or a video at 0) and the
// matchmaking panel that counts the players found and loads the arena.
#include <cstdint>
#include <vector>

#include "core/data/RewardMap.h"
#include "economy/rewards/RewardController.h"

#include "engine/loop/Routine.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"
#include "engine/scene/ContentRef.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/panels/GamePanelController.h"
#include "ui/widgets/ContextUI.h"

namespace game {

class LastManStandingBuildingController;

class LastManStandingContextUI : public engine::ComponentT<LastManStandingContextUI, ContextUI> {
public:
    engine::Ref<engine::GameObject> IdleContainer;
    engine::Ref<engine::GameObject> ActiveContainer;
    engine::Ref<engine::GameObject> LockedContainer;
    engine::Ref<engine::GameObject> UnlockedContainer;
    engine::Ref<engine::Text> UnlockLevelLabel;
    engine::Ref<engine::Button> OpenPanelButton;

    void Setup(engine::GameObject* attachedObject, engine::GameObject* pivotObject,
               const ContextUIMap& entry) override;
    void UpdateContextUI() override;
    void OpenPanel();

private:
    engine::Ref<LastManStandingBuildingController> controller_;
    bool bound_ = false;
};

class LastManStandingEntryPanel : public GamePanelController<LastManStandingEntryPanel> {
public:
    engine::Ref<engine::Button> EnterButton;
    engine::Ref<engine::Button> EnterRVButton;
    engine::Ref<engine::Button> CloseButton;
    engine::Ref<engine::Text> AttemptsLabel;
    engine::Ref<engine::Text> TimerLabel;
    engine::Ref<engine::Text> EnterLabel;
    engine::Ref<engine::GameObject> CountdownContainer;
    engine::AssetRef<game::RewardController> RewardController;
    /// One row per rank, rank 1 first; the trophy labels in the same order.
    std::vector<engine::Ref<engine::Transform>> RewardParents;
    std::vector<engine::Ref<engine::Text>> TrophyParents;

    void OnEnter();
    void OnEnterRV();
    void Enter();
    void Refresh();
    void RefreshButtonVisual();
    /// Builds each row's reward widgets and trophy count afresh.
    void RefreshRewards();
    /// A rank's rewards with meat scaled by the current level's multiplier (trophies not included).
    static std::vector<RewardMap> GetRewards(int32_t rank);
    const std::vector<RewardControllerResults>& rewardResults() const { return rewardResults_; }

protected:
    void InitPanel() override;
    void DisplayInternal() override;
    void Update() override;

private:
    float tick_ = 0.0f;
    std::vector<RewardControllerResults> rewardResults_;
};

class LastManStandingLoadingPanel : public GamePanelController<LastManStandingLoadingPanel> {
public:
    engine::Ref<engine::Text> PlayerCountLabel;

    /// Players found so far (1: the player alone).
    int32_t found() const { return found_; }
    static engine::Routine Count(engine::Ref<LastManStandingLoadingPanel> self);
    void LoadMapScene();

protected:
    void DisplayInternal() override;

private:
    int32_t found_ = 1;
    bool loading_ = false;
};

/// The camp's result of a match: "#N", Collect pays the rank's reward (trophies included)
/// through the reward panel. A rank of 0 is no result: no panel, nothing paid, the record
/// cleared.
class LastManStandingCompletePanel : public GamePanelController<LastManStandingCompletePanel> {
public:
    engine::Ref<engine::Text> RankLabel;
    engine::AssetRef<game::RewardController> RewardController;
    /// Where the rank's rewards are shown.
    engine::Ref<engine::Transform> RewardParent;
    engine::Ref<engine::Button> CollectButton;

    /// The rank's trophies first, then its rewards with meat scaled by the current level's multiplier.
    static std::vector<RewardMap> GetRewards(int32_t rank);
    void Collect();
    int32_t rank() const { return rank_; }
    const RewardControllerResults& rewardResults() const { return rewardResults_; }

protected:
    void InitPanel() override;
    void Start() override;

private:
    int32_t rank_ = 0;
    bool collected_ = false;
    RewardControllerResults rewardResults_;
};

} // namespace game
