#pragma once
// Shared game formulas: power (the single number that rates the player, a
// dinosaur or a squad), the stats a dinosaur adds, and stat texts. Formulas
// that read the player's state take it as arguments shaped like the classes
// that own it (PlayerStatController, DinoDataInstance, the dinosaur inventory).
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/data/AdventureRecords.h"
#include "core/data/CampRecords.h"
#include "core/data/DinoRecords.h"
#include "core/data/GameEnums.h"
#include "core/data/RewardMap.h"
#include "engine/loop/Routine.h"
#include "engine/object/Ref.h"

namespace engine {
class GameObject;
class Transform;
} // namespace engine

namespace game {

class GameUtils {
public:
    /// The stat's power weight x amount / 100 in single precision, rounded half to even.
    static int32_t StatToPower(PlayerStat stat, float amount);
    /// The sum of the six stats' powers, each rounded by itself.
    static int32_t GetTotalCharacterPower(float damage, float attackSpeed, float hp, float harvestSpeed,
                                          float harvestRadius, float movementSpeed);
    /// The same on a player-upgrade row.
    static int32_t GetTotalCharacterPower(const PlayerUpgrade& playerUpgrade);
    /// The same on a stat controller's calculated totals.
    template <class PlayerStatController>
    static int32_t GetTotalCharacterPower(const PlayerStatController& statController) {
        return GetTotalCharacterPower(
            statController.GetCalculatedDamage(), statController.GetCalculatedAttackSpeedPerc(),
            statController.GetCalculatedHp(), statController.GetCalculatedHarvestSpeedPerc(),
            statController.GetCalculatedHarvestRadiusPerc(), statController.GetCalculatedMovementSpeedPerc());
    }

    /// The power of the kind's adult stage without upgrades; 0 for null or a kind without stages.
    static int32_t GetBaseDinoPower(const DinoData* dinoData);
    /// The base power plus the power of every upgrade the owned dinosaur has
    /// unlocked (`IsUpgradeUnlocked(index)`); without an instance, no upgrade counts.
    template <class DinoDataInstance>
    static int32_t GetTotalDinoPower(const DinoData* dinoData, const DinoDataInstance* dinoInstance) {
        if (!dinoData) return 0;
        int32_t power = GetBaseDinoPower(dinoData);
        if (!dinoInstance) return power;
        for (size_t i = 0; i < dinoData->upgrades.size(); ++i)
            if (dinoInstance->IsUpgradeUnlocked(static_cast<int>(i)))
                power += StatToPower(dinoData->upgrades[i].stat.stat, dinoData->upgrades[i].stat.value);
        return power;
    }
    /// The player's power level plus the power of every squad member, each
    /// with its owned instance (`ownedInstance(id)` gives a pointer or null).
    template <class OwnedInstance>
    static int32_t GetTotalPlayerPower(int32_t playerPowerLevel,
                                       const std::vector<std::string>& squadMemberDinos,
                                       OwnedInstance&& ownedInstance) {
        int32_t power = playerPowerLevel;
        for (const std::string& id : squadMemberDinos)
            if (!id.empty()) power += GetTotalDinoPower(DataDino(id), ownedInstance(id));
        return power;
    }

    /// The first value of that stat among the kind's adult stats; 0 for an
    /// empty or unknown id, a kind without stages, or a stat it lacks.
    static float GetBaseDinoStat(std::string_view dinoId, PlayerStat playerStat);
    /// The base value plus every unlocked upgrade of that stat when the player
    /// owns the kind (`tryGetOwned(id)` gives the instance or null).
    template <class TryGetOwned>
    static float GetUpgradedDinoStat(std::string_view dinoId, PlayerStat playerStat,
                                     TryGetOwned&& tryGetOwned) {
        const DinoData* dino = dinoId.empty() ? nullptr : DataDino(dinoId);
        if (!dino) return 0;
        float value = GetBaseDinoStat(dinoId, playerStat);
        if (const auto* owned = tryGetOwned(dinoId))
            for (size_t i = 0; i < dino->upgrades.size(); ++i)
                if (dino->upgrades[i].stat.stat == playerStat &&
                    owned->IsUpgradeUnlocked(static_cast<int>(i)))
                    value += dino->upgrades[i].stat.value;
        return value;
    }
    /// Whether an adult owned dinosaur holds enough stacks for an upgrade it
    /// has not unlocked yet.
    template <class DinoDataInstance>
    static bool CanSpendStacksOnUpgrades(const DinoDataInstance* dinoInstance, const DinoData* dinoData) {
        if (!dinoInstance || !dinoData || !dinoInstance->IsMaxStage() || dinoInstance->stacks == 0)
            return false;
        for (size_t i = 0; i < dinoData->upgrades.size(); ++i)
            if (!dinoInstance->IsUpgradeUnlocked(static_cast<int>(i)) &&
                dinoData->upgrades[i].stackCost <= dinoInstance->stacks)
                return true;
        return false;
    }

    /// The localised name of the stat ("UI.PlayerStat." + its name).
    static std::string GetPlayerStatName(PlayerStat stat);
    /// The icon name of the stat (its name).
    static std::string GetPlayerStatIcon(PlayerStat stat);
    /// A percentage stat's text: "+" + the value in its shortest form + "%".
    static std::string PercentText(float value);
    /// The value the player would have at an upgrade row, as text: "max" for a null row
    /// (no further level); for Damage and Hp the row's amount plus `treeValue` and
    /// `mountValue`, each cut to an integer, shortened by ConversionUtils::ToAA (2 decimals);
    /// for the four percentage stats "+{0}%" of the row's percentage plus both values;
    /// "???" for any other value. `treeValue` is the upgrade tree's current value of
    /// GetTreeStat(stat), `mountValue` GetUpgradedDinoStat of the current mount.
    static std::string GetPlayerStatValueString(PlayerStat stat, const PlayerUpgrade* playerUpgrade,
                                                float treeValue, float mountValue);
    /// For Damage and Hp, `absFormat` filled with ToAA (2 decimals) of the value cut to an
    /// integer; for the others "+{0}%" of the value, whatever `absFormat` is.
    static std::string GetPlayerStatValueString(PlayerStat stat, float value, std::string_view absFormat);
    /// For WorkerCarry, PlayerHP and PlayerDamage the flat form above with `absFormat`; for
    /// the other tree stats "+{0}%" of the value.
    static std::string GetTreeStatValueString(UpgradeTreeStat stat, float value, std::string_view absFormat);
    /// The upgrade-tree stat that adds to a player stat (Damage -> PlayerDamage, ...).
    static UpgradeTreeStat GetTreeStat(PlayerStat stat);
    /// The player's profile as the localised "UI.Label.You" in green; a bot by its name.
    static std::string GetName(const LeaderboardProfile& profile);
    /// The sum over the exchangeable resources of the level's video chest of
    /// the larger of the entry's amount and ChestRVMinResourceAmount, rounded to
    /// a multiple of 10; 0 when the level has no row.
    static int32_t GetTotalChestResourceRVAmount(int32_t playerLevel);

    /// The value limited to the Rarity range (Common to Legendary).
    static Rarity ClampRarity(int rarityValue);

    // Rarity of the player's progress and random dinosaur rewards. The two members that
    // read the dinosaur inventory are defined in camp/dinos/GameUtilsDinos.cpp.
    /// The player's rarity level, 0 to 4, from how far the huntable kinds are completed,
    /// group by group of equal rarity in sheet order.
    static int GetAverageRarityMount();
    /// A kind of `rarity` the player may still get stacks of (not owned, or owned and not
    /// finished), falling back to the next two rarities and then to any legendary kind;
    /// the starter kind when there is none at all.
    static const DinoData* GetRandomDinoOfRarityWithUpgrades(Rarity rarity);
    /// The same for the average rarity plus `raritiesAboveAverage`, clamped.
    static const DinoData* GetRandomDinoOfRelativeRarity(int raritiesAboveAverage);
    /// `amount` uniform draws among the kinds of `rarity`, counted per kind in the order each
    /// kind was first drawn; the starter kind with `amount` when the rarity has no kind.
    static std::vector<RewardMap> GetRandomDinoRewardsOfRarity(Rarity rarity, int amount);
    /// Every entry whose id names a rarity replaced by that rarity's drawn dinosaurs; the
    /// other entries kept, in order.
    static std::vector<RewardMap> UnpackDinoRarityRewards(const std::vector<RewardMap>& packedRewards);
    /// The localised "UI.Label." + the rarity's name.
    static std::string GetRarityText(Rarity rarity);
    /// The texts joined by ", " with " & " before the last.
    static std::string GetRarityText(const std::vector<Rarity>& rarities);
    /// Pops a newly spawned object with a physics body up and sideways, spinning.
    static void AnimateSpawn(engine::GameObject* instance);
    /// Starts the focus animation of a UI element on the scene-independent routine host
    /// (defined with EnumFocusAnimateUI in world/camera/GameUtilsFocus.cpp: it waits for the camera).
    static void FocusAnimateUI(engine::Transform* transform, std::function<void()> callback);
    /// Once the screen has been free for a second: the element flies to the screen centre at
    /// twice its size, holds, and goes back, with input off meanwhile; then the callback.
    static engine::Routine EnumFocusAnimateUI(engine::Ref<engine::Transform> transform,
                                              std::function<void()> callback);

private:
    static const DinoData* DataDino(std::string_view id);
};

} // namespace game
