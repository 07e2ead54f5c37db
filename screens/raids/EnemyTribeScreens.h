#pragma once
// The screens of an enemy tribe raid: the entrance panel in the camp (the
// tribe's name, its number of villagers, its reward, and Enter), the raid's
// counter of villagers still standing, and the win panel with the reward
// preview and the way back to the camp. The panels grant nothing: the camp
// pays a won raid.
#include <cstdint>
#include <string>

#include "economy/rewards/RewardController.h"
#include "engine/object/ComponentT.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"
#include "engine/scene/ContentRef.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/panels/GamePanelController.h"

namespace game {

class EnemyTribeEntrancePanel : public GamePanelController<EnemyTribeEntrancePanel> {
public:
    engine::Ref<engine::Button> CloseButton;
    engine::Ref<engine::Button> EnterButton;
    engine::Ref<engine::Text> VillagerCount;
    engine::Ref<engine::Text> TribeName;
    engine::AssetRef<game::RewardController> RewardController;
    engine::Ref<engine::Transform> RewardParent;

    using GamePanelController::Display;
    /// Opens the panel for a tribe of the sheet; an unknown tribe opens nothing.
    void Display(const std::string& id);
    /// Enter: covers the screen, then hands the tribe to the raid scene and loads it.
    /// Acts once per opening, so a second tap during the fade starts nothing more.
    void OnLoadScene();

    const std::string& id() const { return id_; }
    const RewardControllerResults& rewardResults() const { return results_; }

protected:
    void InitPanel() override;
    void DisplayInternal() override;

private:
    void BuildRewards();

    std::string id_;
    game::RewardControllerResults results_;
    bool entered_ = false;
};

class EnemyTribeHUD : public engine::ComponentT<EnemyTribeHUD> {
public:
    engine::Ref<engine::Text> EnemyCount;

    int32_t unitsToKill() const { return unitsToKill_; }

protected:
    void Start() override;
    void Update() override;

private:
    int32_t unitsToKill_ = 0;
    int32_t shown_ = -1;
};

class EnemyTribeWinPanel : public GamePanelController<EnemyTribeWinPanel> {
public:
    engine::Ref<engine::Transform> RewardContainer;
    engine::AssetRef<game::RewardController> RewardController;
    engine::Ref<engine::Button> ContinueButton;
    /// The victory rig: drawn by its own camera into the panel's picture.
    engine::PrefabRef RenderPrefab;

    /// Covers the screen, saves and loads the camp; once per opening.
    void Continue();

    engine::GameObject* render() const { return render_.Get(); }
    const RewardControllerResults& generatedRewards() const { return generatedRewards_; }

protected:
    void AwakeSingleton() override;
    void DisplayInternal() override;
    void CloseInternal() override;

private:
    game::RewardControllerResults generatedRewards_;
    engine::Ref<engine::GameObject> render_;
    bool continued_ = false;
};

} // namespace game
