#pragma once
// The victory panel of a boss fight: the boss playing its death, its health
// at "0 / total", the final reward's preview, and Continue back to the camp,
// where the reward is granted.
#include "economy/rewards/RewardController.h"
#include "engine/object/Ref.h"
#include "engine/scene/ContentRef.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/panels/GamePanelController.h"

namespace game {

class BossWinPanelController : public GamePanelController<BossWinPanelController> {
public:
    engine::Ref<engine::Text> NameLabel;
    engine::Ref<engine::Text> ProgressLabel;
    engine::Ref<engine::GameObject> RewardContainer;
    engine::AssetRef<game::RewardController> RewardController;
    engine::Ref<engine::Button> ContinueButton;
    engine::PrefabRef RenderPrefab;

    /// Covers the screen, saves and loads the camp.
    void Continue();

    engine::GameObject* render() const { return render_.Get(); }
    const RewardControllerResults& generatedRewards() const { return generatedRewards_; }

protected:
    void AwakeSingleton() override;
    void DisplayInternal() override;
    void CloseInternal() override;

private:
    RewardControllerResults generatedRewards_;
    engine::Ref<engine::GameObject> render_;
    bool leaving_ = false;
};

} // namespace game
