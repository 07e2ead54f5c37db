/*
 * Ties a bar button to a feature screen and a level threshold. Start subscribes a locked button to
 * level-ups, and OnLevelUp switches it to its unlocked subscriptions once IsUnlocked holds.
 * Selecting and deselecting display and close the screen, and OnDestroy undoes the subscriptions.
 */
#include "ui/hud/NavBarFeatureButton.h"

#include "core/StaticScriptable.h"
#include "core/data/DataLoader.h"
#include "core/util/Utils.h"
#include "engine/scene/ComponentRegistry.h"
#include "world/inventory/InventoryController.h"
#include "world/player/PlayerLevelXPController.h"

namespace game {

bool NavBarFeatureButton::IsUnlocked() const {
    // The screen is looked up on each call, so a button without one stays locked at any level.
    return Screen() != nullptr && PlayerLevelXPController::Instance().level() >= UnlockLevel();
}

void NavBarFeatureButton::OnSelect(bool fromNavButton) {
    (void)fromNavButton;
    if (IGamePanelController* screen = Screen()) screen->Display();
}

void NavBarFeatureButton::OnUnselect(bool fromNavButton) {
    (void)fromNavButton;
    if (IGamePanelController* screen = Screen()) screen->Close();
}

void NavBarFeatureButton::ShowLockMessage() {
    // Past its level without its screen, the level would be a false promise.
    if (Screen() == nullptr && PlayerLevelXPController::Instance().level() >= UnlockLevel()) {
        Utils::DisplayOverlayFloatingText(DataLoader::Instance().GetLocalized("UI.Label.Locked"), "floating_text");
        return;
    }
    ShowLevelLockMessage(UnlockLevel());
}

void NavBarFeatureButton::Start() {
    if (!IsUnlocked()) {
        PlayerLevelXPController::Instance().onLevelUp.Add(this, &NavBarFeatureButton::OnLevelUp);
        levelUpSubscribed_ = true;
    }
    SubscribeAtStart();
    // The flag doubles as "locked at start": such a button gets these subscriptions from OnLevelUp
    // instead, so they are made once.
    if (!levelUpSubscribed_) SubscribeOnceUnlocked();
}

void NavBarFeatureButton::OnLevelUp() {
    if (!levelUpSubscribed_ || !IsUnlocked()) return;
    PlayerLevelXPController::Instance().onLevelUp.Remove(this, &NavBarFeatureButton::OnLevelUp);
    // Cleared before the calls below, so a later level-up cannot subscribe a second time.
    levelUpSubscribed_ = false;
    SubscribeOnceUnlocked();
    // The look changes first, so OnUnlockedByLevelUp finds the button already shown as unlocked.
    RefreshStates();
    OnUnlockedByLevelUp();
}

void NavBarFeatureButton::SubscribeInventoryRefresh() {
    InventoryController& inventory = InventoryController::Instance();
    SubscribeRefresh(inventory.onItemAdded);
    SubscribeRefresh(inventory.onItemRemoved);
}

void NavBarFeatureButton::UnsubscribeInventoryRefresh() {
    if (!InventoryController::HasInstance()) return;
    InventoryController& inventory = InventoryController::Instance();
    UnsubscribeRefresh(inventory.onItemAdded);
    UnsubscribeRefresh(inventory.onItemRemoved);
}

// Takes a pointer to a GameConfig member, so a subclass names only its threshold; without a config
// asset, the value comes from a default-constructed GameConfig.
int32_t NavBarFeatureButton::ConfigLevel(int32_t GameConfig::*threshold) {
    const std::shared_ptr<GameConfig> config = StaticScriptable<GameConfig>::Instance();
    return config ? (*config).*threshold : GameConfig().*threshold;
}

void NavBarFeatureButton::OnDestroy() {
    // A new run of the game may have dropped the level manager already: nothing to leave then.
    if (levelUpSubscribed_ && PlayerLevelXPController::HasInstance())
        PlayerLevelXPController::Instance().onLevelUp.Remove(this, &NavBarFeatureButton::OnLevelUp);
    levelUpSubscribed_ = false;
    // Runs even if the button never unlocked, so overrides must cope with subscriptions that were
    // never made.
    UnsubscribeAll();
}

STONECLAW_COMPONENT_BASE(NavBarFeatureButton, NavBarButton);

} // namespace game
