#include "ui/hud/NavBarSquadButton.h"

#include "camp/dinos/DinoInventoryController.h"
#include "engine/scene/ComponentRegistry.h"
#include "modes/squad/PlayerSquadController.h"
#include "screens/squad/DinoSquadPanel.h"
#include "world/player/PlayerLevelXPController.h"

namespace game {

int32_t NavBarSquadButton::UnlockLevel() const {
    return PlayerSquadController::GetSlotUnlockLevel(0);
}

IGamePanelController* NavBarSquadButton::Screen() const { return DinoSquadPanel::Instance(); }

void NavBarSquadButton::OnUnselect(bool fromNavButton) {
    NavBarFeatureButton::OnUnselect(fromNavButton);
    if (SquadDinoListPanelController* list = SquadDinoListPanelController::Instance()) list->Close();
}

bool NavBarSquadButton::IsNotifActive() const {
    const PlayerSquadController& squad = PlayerSquadController::Instance();
    return squad.GetSquadMembersWithoutMountCount() > 0 && squad.CanAssignUnusedMount();
}

void NavBarSquadButton::SubscribeOnceUnlocked() {
    SubscribeRefresh(PlayerSquadController::Instance().onSquadChanged);
    SubscribeRefresh(DinoInventoryController::Instance().onDinoMaxStage);
    SubscribeRefresh(PlayerLevelXPController::Instance().onLevelUp);
}

void NavBarSquadButton::UnsubscribeAll() {
    if (PlayerSquadController::HasInstance())
        UnsubscribeRefresh(PlayerSquadController::Instance().onSquadChanged);
    if (DinoInventoryController::HasInstance())
        UnsubscribeRefresh(DinoInventoryController::Instance().onDinoMaxStage);
    if (PlayerLevelXPController::HasInstance())
        UnsubscribeRefresh(PlayerLevelXPController::Instance().onLevelUp);
}

STONECLAW_COMPONENT_BASE(NavBarSquadButton, NavBarFeatureButton);

} // namespace game
