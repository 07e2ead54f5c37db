#pragma once
// Developer shortcuts that change the player's state at once; the console's
// options page binds its buttons to them.
#include <cstdint>

namespace game {

class Cheats {
public:
    Cheats() = delete;

    /// Adds `amount` of every item kind the sheets show on the HUD.
    static void GetResources(int32_t amount);
    /// Removes up to `amount` of every item kind the sheets show on the HUD.
    static void LoseResources(int32_t amount);
    /// Adds 100 meat.
    static void GetMeat();
    /// Two stacks of every kind of the sheets, adding the kinds not owned.
    static void GiveDinoStacks();
    /// Every owned dinosaur back to stage 0, losing up to 100 stacks.
    static void DowngradeDinos();
    /// Every owned dinosaur not growing goes up one stage (not past its last), losing up to 100 stacks.
    static void UpgradeDinos();
    /// Exactly the experience missing to the next level (nothing at the last one); the icon
    /// burst only with a player.
    static void LevelUp();
    /// Completes the upgrade of every active building the player's level unlocks.
    static void UpgradeAllBuildings();
    /// The largest 32-bit amount of soft currency.
    static void GainSC();
    /// Erases the save (the advert-free time too: nothing is saved after the wipe), turns
    /// saving off and quits.
    static void ResetProgress();
};

} // namespace game
