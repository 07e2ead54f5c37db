#pragma once
// The HUD's own button to the player upgrade screen: hidden below the level
// that opens player upgrades, with a dot while some stat is affordable.
#include "engine/object/ComponentT.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "core/data/GameEnums.h"
#include "engine/ui/Button.h"

namespace game {

class UpgradeButtonHUD : public engine::ComponentT<UpgradeButtonHUD> {
public:
    engine::Ref<engine::Button> Button;
    engine::Ref<engine::GameObject> Notif;

    void OnLevelUp();
    /// Some stat can be bought (only from the unlock level).
    void RefreshNotif();
    static bool IsUnlocked();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnPress();
    void OnItem(const std::string&, int32_t) { RefreshNotif(); }
    void OnStat(game::PlayerStat) { RefreshNotif(); }
    bool levelUpSubscribed_ = false;
    bool subscribed_ = false;
};

} // namespace game
