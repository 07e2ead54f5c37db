#pragma once
// The global tuning values: unlock levels, timers, prices, power weights,
// advert pacing, shared template and effect ids, and the language list. The
// asset is a document under content/config/; fields it does not set keep the
// defaults below. Nothing in the game writes it at run time.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/config/ConfigFields.h"
#include "core/config/ConfigValues.h"
#include "core/config/RarityInfo.h"
#include "core/data/AdventureRecords.h"
#include "core/data/CampRecords.h"
#include "core/data/ChestSpawnParameters.h"
#include "core/data/DataError.h"
#include "core/data/GameEnums.h"
#include "core/data/PerkData.h"
#include "core/localization/LanguageDefinition.h"

namespace game {

class GameConfig {
public:
    // Fixed ids used across the game.
    static constexpr std::string_view HCItemId = "hc_item";
    static constexpr std::string_view MeatItemId = "meat";
    static constexpr std::string_view Bone0ItemId = "bone_0";
    static constexpr std::string_view Bone1ItemId = "bone_1";
    static constexpr std::string_view DefaultDino = "dino_c_0";
    static constexpr std::string_view TrophyId = "trophy";
    static constexpr std::string_view RepeatedUpgradeVIPNoAdsId = "repeated_vip_no_ads_upgrade";
    static constexpr std::string_view VIPNoAdsId = "vip_no_ads";
    static constexpr std::string_view UpgradeVIPNoAdsId = "upgrade_vip_no_ads";
    static constexpr std::string_view BasicNoAdsId = "basic_no_ads";

    /// The resource name of the shipped asset, and its id among the configuration assets.
    static constexpr std::string_view kResourceName = "config/GameConfig";
    static constexpr std::string_view kAssetId = "GameConfig";

    std::string id = "GameConfig";

    // Unlock levels (player level at which a feature opens).
    int32_t UnlockMapSceneAt = 19;
    int32_t UnlockUpgradeTreeAt = 16;
    int32_t UnlockPlayerUpgradeAt = 5;
    int32_t UnlockDinoManagementAt = 5;
    int32_t UnlockStoreAtLevel = 0;
    int32_t UnlockDailyDevAt = 14;
    int32_t UnlockLeaderboardAt = 9;
    int32_t UnlockRVBoostAt = 11;
    int32_t UnlockPerksAt = 17;
    int32_t OrderHCSkipUnlockAt = 0;

    // Bosses and expeditions.
    int32_t BossTicketMaxAmount = 3;
    int32_t BossTicketRegenTime = 3600;
    int32_t ConcurrentExpeditionCount = 5;
    int32_t ExpeditionExpirationTime = 3600;
    int32_t ExpeditionSpawnTimer = 300;
    int32_t MaxDinosaurInExpeditions = 5;
    int32_t BoneExpeditionReward = 10;
    int32_t HCExpeditionReward = 10;
    int32_t MeatExpeditionRewardMult = 1;
    std::string ExpeditionOnboardingTargetId;
    std::vector<std::string> ExpeditionOnboardingPossibleDinos;
    std::vector<std::string> ExchangeableResources;
    std::string ExpeditionBotController; ///< template id
    int32_t HuntingGroundObjectiveRewardCount = 5;
    int32_t HuntingGroundObjectiveTargetCount = 20;

    // Slots and tasks.
    std::vector<int32_t> SquadSlotUnlockLevels;
    std::vector<int32_t> TaskSlotUnlockLevels;
    std::vector<TaskData> FillerTasks;

    // Advert-free time and prompts.
    int32_t NoAdsMeatMult = 5;
    int32_t NoAdsMinMeat = 100;
    int32_t AppRatingAtLevel = 0;
    int32_t AppRatingLevelInterval = 0;
    int32_t ShowNoAdsPopupAtLevel = 0;
    int32_t ShowNoAdsPopupEveryLevelUp = 0;
    int32_t ShowNoAdsPopupEveryInterAmount = 0;
    int32_t CouponStartTime = 43200;
    int32_t CouponDuration = 86400;
    int32_t HCReviveCost = 40;

    // Leaderboard and arena.
    int32_t LeaderboardDuration = 259200;
    int32_t LeaderboardBotCount = 9;
    std::vector<Rarity> LeaderboardRankIndexEggRarityRewards;
    int32_t SessionPlayingPerDay = 3;
    int32_t TrophyModePlayingPerDay = 1;
    Vector2Int BotMultiplayerRarityAdded{-1, 2}; ///< x inclusive, y exclusive
    Vector2Int BotMultiplayerStatRange{-3, 1};   ///< x inclusive, y exclusive
    int32_t PlayersInMultiplayer = 50;
    int32_t LastManStandingMaxAttempts = 3;
    int32_t LastManStandingRefreshPeriod = 21600;
    std::vector<MultiplayerRankReward> MultiplayerRankRewards;

    // Power weights.
    float PowerDamageMult = 100;
    float PowerAttackSpeedMult = 500;
    float PowerHPMult = 10;
    float PowerHarvestSpeedMult = 100;
    float PowerHarvestRadiusMult = 100;
    float PowerMovementSpeedMult = 200;
    float PowerLevelFromDinoKills = 2;
    float PowerLevelFromPlayerKills = 10;
    float HealHPPerPower = 50;

    // Skipping with gems or videos.
    int32_t OrderHCSkipMinCost = 20;
    int32_t OrderHCSkipCost = 60;
    float OrderHCSkipCostPerAmount = 0.065f;
    int32_t ConstructionHCSkipCost = 150;
    int32_t ConstructionHCSkipMinCost = 20;
    int32_t ConstructionHCSkipMaxSeconds = 10800;
    float ConstructionRVSkipSeconds = 300;

    // Rewarded-video offers and chests.
    float DynamicRVShowInitialDelay = 45;
    float DynamicRVShowDelayVIP = 240;
    float DynamicRVDelayBetweenOffers = 10;
    int32_t DynamicRVOfferMinLevel = 3;
    int32_t DynamicRVMinResourceAmount = 20;
    int32_t ChestRVMinResourceAmount = 30;
    float ChestRVSpawnTimer = 80;
    float ChestHarvestRVSpawnTimer = 60;
    float ChestRVVIPSpawnTimer = 240;
    int32_t HCChestEverySpawn = 4;
    int32_t HCChestEveryVIPSpawn = 3;
    int32_t HCChestCost = 40;
    int32_t FreeRVChestEverySpawn = 19;
    float RVChestDistanceFromPlayer = 6;
    std::vector<ChestChoiceReward> FirstChestDrops;
    std::vector<ChestChoiceReward> PossibleChestDrops;
    float ChanceForRVEggChoiceReward = 0;
    std::vector<game::ChestSpawnParameters> ChestSpawnParameters;

    // Boosts, eggs and dinosaurs.
    std::string RVBoostAttackPrefab;  ///< template id
    std::string RVBoostHarvestPrefab; ///< template id
    int32_t RVBoostHCCost = 40;
    float RVBoostSpawnTimer = 80;
    float RVBoostBoostDuration = 180;
    float RVBoostDistanceFromPlayer = 5;
    float ChanceToSpawnHCEgg = 0;
    float ChanceToSpawnDoubleEgg = 0;
    std::vector<game::RarityInfo> RarityInfo; ///< one per Rarity, in order
    int32_t MaxBabyDinoSpawnCount = 0;
    Vector2 BabyDinoSpawnDistanceFromCenter;
    std::string DinoOutlineMaterial;              ///< material id
    std::string DinoCorruptedMaterial;            ///< material id
    std::vector<std::shared_ptr<PerkData>> Perks; ///< authored as the ids of the perk assets
    std::string GreyscaleMaterial;                ///< material id

    // Adverts.
    float StartAdFreeGameplayTime = 300;
    float SessionAdFreeGameplayTime = 300;
    float AdFreeGameplayInterval = 60;
    float TimerBannerSessionAdFree = 60;
    float FirstBannerSeconds = 300;
    int32_t FreeDailyRVVideoCount = 3;
    bool ShowInterstitialOnReturningSession = false;
    bool ShowInterT1 = false;
    bool ShowInterT2 = false;
    bool ShowInterT3 = false;

    // Appearance, input and presentation.
    std::vector<std::string> Bodies; ///< template ids
    std::vector<std::string> Hairs;  ///< template ids
    std::vector<std::string> Heads;  ///< template ids
    float TapAndHoldDelay = 0.15f;
    std::string FlashMaterial;                 ///< material id
    std::vector<LanguageDefinition> Languages; ///< the first is the default
    LayerMask HarvestableLayer;
    LayerMask EnemyLayer;
    LayerMask EnvironmentWallLayer;
    int32_t AppNotifRequestLevel = 0;
    float CameraZoomPerRadiusUnit = 0;
    float CameraOrthoSizeBasic = 0;
    float CameraOrthoSizeAccelerating = 0;
    float CameraOrthoSizeSpeedboost = 0;
    float CameraZoomMult = 0;
    float CameraForwardOffset = 0;
    std::string PlayerMountedPrefab;
    std::string PlayerNotMountedPrefab;
    float SinkResourcesActivationDelay = 0;
    float SinkResourceAddStackDelay = 0;
    float CollectOfflineResourceEverySec = 0;
    float OrderContextUIProxDistanceSqr = 0;
    std::string ArrowIndicatorPrefab;
    std::string HighlightVFX;
    std::string BuildingSmokeVFX;
    std::string BuildingConstructionVFX;
    std::string BuildingConstructionDoneVFX;
    std::string HighlightSFX;
    std::string HelloSFX;
    std::string ContructionSFX;

    /// The entry of RarityInfo for that rarity. A rarity the list does not
    /// reach logs an error and gives an empty entry.
    const game::RarityInfo& GetRarityInfo(Rarity rarity) const;
    /// Gems for skipping `remainingTime` seconds: ConstructionHCSkipCost per
    /// ConstructionHCSkipMaxSeconds, at least ConstructionHCSkipMinCost, rounded halves to even.
    int32_t GetHCSkipCost(float remainingTime) const;
    /// The reward of an arena rank (1 is the first entry), clamped into the
    /// list. An empty list logs an error and gives an empty reward.
    const MultiplayerRankReward& GetMultiplayerRankReward(int32_t rank) const;

    /// Reads the document `text` of the resource `source`. Faults (invalid
    /// JSON, wrong type, unknown fields, wrong kinds, missing perk assets, an
    /// incomplete rarity or language list) go to `faults`.
    static std::shared_ptr<GameConfig> Parse(std::string_view text, std::string_view source,
                                             DataFaults& faults);
    /// Loads the asset from the packaged resource `resourceName`; a missing
    /// resource is a fault.
    static std::shared_ptr<GameConfig> Load(std::string_view resourceName, DataFaults& faults);

    /// The asset in use: the one set with SetCurrent, else the one the loaded
    /// scene lists (StaticScriptable), else the shipped asset of the registry
    /// (id "GameConfig", loaded at the first use; throws DataError when broken).
    /// Read many times a frame: the two cached answers are looked at in place (see
    /// CurrentSlots), only a miss calls out.
    static const GameConfig& Current();
    static void SetCurrent(std::shared_ptr<const GameConfig> config);
    /// Forgets SetCurrent's asset and the loaded shipped asset, so the next use loads it again.
    static void ResetCurrent();

private:
    /// Current() the long way: makes the slots, fills the listed asset's cache, falls back
    /// to the shipped asset.
    static const GameConfig& CurrentUncached();
};
STONECLAW_CONFIG_FIELDS(GameConfig);

namespace detail {
/// The two places Current() finds its answer, in its order: SetCurrent's slot and the
/// StaticScriptable cache of the listed asset. Each is pointed at once its state exists
/// and stays put for the life of the process (a reset empties the slot in place), so a
/// reader that finds an asset in one gets exactly what the long way would return.
struct CurrentSlots {
    static constinit inline const std::shared_ptr<const GameConfig>* override = nullptr;
    static constinit inline const std::shared_ptr<GameConfig>* listed = nullptr;
};
} // namespace detail

inline const GameConfig& GameConfig::Current() {
    const auto* override = detail::CurrentSlots::override;
    if (override != nullptr && *override) return **override;
    const auto* listed = detail::CurrentSlots::listed;
    if (override != nullptr && listed != nullptr && *listed) return **listed;
    return CurrentUncached();
}

} // namespace game
