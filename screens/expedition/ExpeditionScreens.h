#pragma once
// The expedition map's screens: the briefing of a pin or bot (target, dinosaurs in
// the area, rewards, Start), the reward of a won expedition, and the map's refresh
// countdown with its once-a-period video refresh.
#include <memory>
#include <vector>

#include "core/MonoBehaviourSingleton.h"
#include "core/data/AdventureRecords.h"
#include "economy/rewards/RewardController.h"
#include "engine/scene/ContentRef.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/panels/GamePanelController.h"

namespace game {

/// Destroys what a build made and forgets it.
void ClearRewardBuild(RewardControllerResults& results);

class ExpeditionPanelController : public GamePanelController<ExpeditionPanelController> {
public:
    engine::Ref<engine::Button> StartButton;
    engine::Ref<engine::Button> CloseButton;
    engine::Ref<engine::Transform> MainObjectiveParent;
    engine::Ref<engine::Transform> DinosaursInTheAreaParent;
    engine::Ref<engine::Transform> RewardParent;
    engine::AssetRef<game::RewardController> RewardController;

    /// The record shown; Start hands this very object to the level.
    void Display(std::shared_ptr<ExpeditionPinData> data);
    void OnStartExpedition();
    void UpdateTargetDino();
    void UpdatePossibleDinos();
    void UpdateRewards();

    const std::shared_ptr<ExpeditionPinData>& shown() const { return pinData_; }
    const game::RewardControllerResults& possibleDinos() const { return PossibleDinoControllerResults; }
    const game::RewardControllerResults& rewards() const { return rewardResults_; }

protected:
    void InitPanel() override;
    void CloseInternal() override { starting_ = false; }

private:
    using GamePanelController::Display;
    std::shared_ptr<game::ExpeditionPinData> pinData_;
    game::RewardControllerResults MainObjectiveControllerResults;
    game::RewardControllerResults PossibleDinoControllerResults;
    game::RewardControllerResults rewardResults_;
    bool starting_ = false;
};

class ExpeditionRewardPanelController : public GamePanelController<ExpeditionRewardPanelController> {
public:
    engine::Ref<engine::Button> CollectButton;
    engine::Ref<engine::Transform> RewardParent;
    engine::AssetRef<game::RewardController> RewardController;

    /// Shows the reward of the completed record, computed now; without a record nothing
    /// opens (an empty panel would stay registered).
    void Display(std::shared_ptr<ExpeditionPinData> completed);
    void OnCollect();
    const std::vector<RewardMap>& pending() const { return rewards; }

protected:
    void InitPanel() override;

private:
    using GamePanelController::Display;
    game::RewardControllerResults rewardResults_;
    std::vector<RewardMap> rewards;
};

class ExpeditionPinRefreshHUD : public MonoBehaviourSingleton<ExpeditionPinRefreshHUD> {
public:
    static constexpr const char* kRefreshConsumed = "is_refresh_consumed";

    engine::Ref<engine::GameObject> Container;
    engine::Ref<engine::Text> Timer;
    engine::Ref<engine::Button> RefreshRV;
    engine::Ref<engine::GameObject> RefreshContainer;

    void OnRVRefresh();
    void OnRVComplete();

protected:
    void AwakeSingleton() override;
    void Update() override;
};

} // namespace game
