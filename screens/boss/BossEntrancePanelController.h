#pragma once
// The screen between the camp and a boss fight: the boss's name, portrait,
// health left (damage carries over between attempts), power, final reward,
// and the player's tickets with the time to the next one. Enter spends a
// ticket and loads the fight, once per opening.
#include <string>

#include "economy/rewards/RewardController.h"
#include "engine/object/Ref.h"
#include "engine/scene/ContentRef.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "ui/panels/GamePanelController.h"

namespace game {

class BossEntrancePanelController : public GamePanelController<BossEntrancePanelController> {
public:
    engine::Ref<engine::GameObject> NoTicketState;
    engine::Ref<engine::GameObject> TicketState;
    engine::Ref<engine::Text> BossName;
    engine::PrefabRef Dino3DRenderPrefab;
    engine::Ref<engine::Button> CloseButton;
    engine::Ref<engine::Button> EnterButton;
    engine::Ref<engine::Slider> HPSlider;
    engine::Ref<engine::Text> HPText;
    engine::Ref<engine::Text> PowerText;
    engine::Ref<engine::Text> CurrentTicketText;
    engine::Ref<engine::Text> TicketRegenTimer;
    engine::AssetRef<game::RewardController> RewardController;
    engine::Ref<engine::GameObject> RewardParent;

    /// Opens the panel for a boss of the boss sheet (another id opens nothing).
    void Display(const std::string& bossId);
    using GamePanelController<BossEntrancePanelController>::Display;
    /// The enter button: spends a ticket and loads the fight (once per opening).
    void OnLoadScene();
    void RefreshBossUI(int32_t currentHp, int32_t totalHp);
    void RefreshTickeUI();
    void BuildRewards();

    const std::string& id() const { return id_; }
    void SetId(const std::string& bossId) { id_ = bossId; }
    engine::GameObject* Render() const { return render_.Get(); }
    const game::RewardControllerResults& rewardResults() const { return rewards_; }
    bool entered() const { return entered_; }

protected:
    void InitPanel() override;
    void DisplayInternal() override;
    void CloseInternal() override;
    void Update() override;

private:
    std::string id_;
    game::RewardControllerResults rewards_;
    engine::Ref<engine::GameObject> render_;
    bool entered_ = false;
};

} // namespace game
