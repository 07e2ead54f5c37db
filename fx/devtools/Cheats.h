#pragma once
// Developer shortcuts that change the player's state at once; the console's
// options page binds its buttons to them.
#include <array>
#include <cstdint>

namespace game {

class Cheats {
public:
    Cheats() = delete;

    /// The keys RemoveAllPerks clears: one a perk kind, the builder boss's among them.
    static constexpr std::array<const char*, 6> kPerkKeys = {
        "perk_purchased_BombPerkData",     "perk_purchased_BuilderBossPerkData",
        "perk_purchased_FirebreathPerkData", "perk_purchased_HealPerkData",
        "perk_purchased_StoneskinPerkData", "perk_purchased_PoisonPerkData"};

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
    /// Every perk key false (saved), then the active scene loads again by its name, so
    /// the perks' effects go with the old scene.
    static void RemoveAllPerks();
    /// Every tribe of the tribe table back before its first meeting: task index -1,
    /// progress 0 (through its controller when one is loaded, else in the save).
    static void ResetTribeProgress();
    /// Every loaded tribe under way finishes its current task (its reward panel shows);
    /// how many did.
    static int AdvanceTribeProgress();
    /// Tracks each shown task's missing amount, in order; an amount of 0 or less is not
    /// tracked, so a task already past its target cannot pull another of its kind back.
    static void CompleteVisibleTasks();
    /// One battle pass point.
    static void GiveBattlePassPoint();
    /// Every owned dinosaur's unlocked upgrades forgotten, in memory only (not saved).
    static void UndoAllDinoUpgrades();
    /// The largest 32-bit amount of soft currency.
    static void GainSC();
    /// Erases the save (the advert-free time too: nothing is saved after the wipe), turns
    /// saving off and quits.
    static void ResetProgress();
};

} // namespace game
