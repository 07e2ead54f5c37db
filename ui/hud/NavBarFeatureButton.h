#pragma once
// The shape the bar's feature buttons share: each unlocks at a player level
// of its own, and while locked at scene start it listens to level-ups until
// the one that unlocks it, then shows its unlocked look and its dot. A feature
// button stays locked while its screen is not in the scene (Screen() gives
// none), so the bar never offers a screen that cannot open. Each button
// subscribes its own dot refreshes and drops every subscription when destroyed.
#include <cstdint>

#include "core/config/GameConfig.h"
#include "core/scene/IGamePanelController.h"
#include "engine/util/Event.h"
#include "ui/hud/NavBarButton.h"

namespace game {

class NavBarFeatureButton : public engine::ComponentT<NavBarFeatureButton, NavBarButton> {
public:
    /// The 0-based player level from which the button is unlocked.
    virtual int32_t UnlockLevel() const = 0;
    /// The panel the button shows when selected and closes when left; null while the scene
    /// has none.
    virtual IGamePanelController* Screen() const = 0;

    /// Its screen exists and the player's level has reached UnlockLevel.
    bool IsUnlocked() const override;
    void OnSelect(bool fromNavButton) override;
    void OnUnselect(bool fromNavButton) override;
    /// "Unlocks at level N" with the unlock level as the HUD shows it; "Locked" once that
    /// level is reached while the screen is still missing.
    void ShowLockMessage() override;

protected:
    void Start() override;
    void OnDestroy() override;

    /// Dot refreshes subscribed at scene start, locked or not.
    virtual void SubscribeAtStart() {}
    /// Dot refreshes subscribed once the button is unlocked (at scene start, or on the
    /// level-up that unlocks it).
    virtual void SubscribeOnceUnlocked() {}
    /// Drops whatever either of the two subscribed.
    virtual void UnsubscribeAll() {}
    /// Runs after the unlocked look is shown on the level-up that unlocks the button.
    virtual void OnUnlockedByLevelUp() {}

    /// Refreshes the dot on every raise of `event`, until UnsubscribeRefresh.
    template <class... Args> void SubscribeRefresh(engine::Event<Args...>& event) {
        event.Add(this, [this](Args...) { RefreshNotif(); });
    }
    template <class... Args> void UnsubscribeRefresh(engine::Event<Args...>& event) { event.Remove(this); }
    /// Refreshes the dot whenever an item is added to or removed from the inventory.
    void SubscribeInventoryRefresh();
    void UnsubscribeInventoryRefresh();
    /// A level threshold of the configuration (its constructor value without one).
    static int32_t ConfigLevel(int32_t GameConfig::*threshold);

private:
    void OnLevelUp();
    bool levelUpSubscribed_ = false;
};

} // namespace game
