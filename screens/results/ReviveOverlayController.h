#pragma once
// Opens three seconds after the player dies and offers to revive on the spot
// or to give up. The first revive of a life is free for VIP ad-free players
// and costs a video for everyone else; further revives of the same life cost
// gems. Giving up respawns in this scene (then the defeat overlay) or goes to
// another scene behind the loading cover, with an interstitial on the way.
#include <string>

#include "engine/object/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/panels/GamePanelController.h"

namespace game {

class PlayerController;

class ReviveOverlayController : public GamePanelController<ReviveOverlayController> {
public:
    static constexpr float kDisplayDelay = 3.0f;
    static constexpr const char* kPlacement = "revive";

    engine::Ref<engine::Button> RVRevive;
    engine::Ref<engine::Button> HCRevive;
    engine::Ref<engine::Button> FreeRevive;
    engine::Ref<engine::Button> ReturnToCamp;
    engine::Ref<engine::Text> HCCost;
    /// The scene giving up leads to.
    std::string RespawnAtScene = "Game_Scene";

    int reviveCount() const { return reviveCount_; }

    void OnRVRevive();
    void OnHCRevive();
    void OnRevive();
    void OnRespwan();

protected:
    void AwakeSingleton() override;
    void Start() override;
    void OnDestroy() override;
    void DisplayInternal() override;

private:
    void Watch(PlayerController& player);
    void OnPlayerDeath(PlayerController& player);
    void LoadRespawnScene();
    int reviveCount_ = 0;
    engine::Ref<PlayerController> watched_;
};

} // namespace game
