#include "ui/hud/NavBarHuntingGroundButton.h"

#include <limits>

#include "core/data/DataLoader.h"
#include "core/util/Utils.h"
#include "engine/scene/ComponentRegistry.h"
#include "screens/modes/HuntingGroundScreens.h"
#include "world/player/PlayerLevelXPController.h"

namespace game {

int32_t NavBarHuntingGroundButton::UnlockLevel() const {
    const auto first = DataLoader::Instance().GetAllDinoUnlockFromLevels(0, 1);
    return first.empty() ? std::numeric_limits<int32_t>::max() : first.begin()->first;
}

IGamePanelController* NavBarHuntingGroundButton::Screen() const { return HuntingGroundsPanelController::Instance(); }

void NavBarHuntingGroundButton::OnSelect(bool fromNavButton) {
    NavBarFeatureButton::OnSelect(fromNavButton);
    cacheNotifActive = false;
    RefreshNotif();
}

void NavBarHuntingGroundButton::ShowLockMessage() {
    Utils::DisplayOverlayFloatingText(DataLoader::Instance().GetLocalized("UI.Text.UnlockDinoToHunt"),
                                      "floating_text");
}

void NavBarHuntingGroundButton::OnLevelUpNotif() {
    if (cacheNotifActive) return;
    const int32_t level = PlayerLevelXPController::Instance().level();
    cacheNotifActive = DataLoader::Instance()
                           .GetAllDinoUnlockFromLevels(0, std::numeric_limits<int32_t>::max())
                           .contains(level);
    if (cacheNotifActive) RefreshStates();
}

void NavBarHuntingGroundButton::SubscribeAtStart() {
    PlayerLevelXPController::Instance().onLevelUp.Add(this, &NavBarHuntingGroundButton::OnLevelUpNotif);
}

void NavBarHuntingGroundButton::UnsubscribeAll() {
    if (PlayerLevelXPController::HasInstance())
        PlayerLevelXPController::Instance().onLevelUp.Remove(this,
                                                             &NavBarHuntingGroundButton::OnLevelUpNotif);
}

STONECLAW_COMPONENT_BASE(NavBarHuntingGroundButton, NavBarFeatureButton);

} // namespace game
