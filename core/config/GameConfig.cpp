/*
 * Loads the global tuning values, answers a few lookups on them and decides which GameConfig
 * object is in use. Load fetches the resource text, Parse checks the document's outer shape and
 * passes its fields to ReadObject, which works from a field table. Current() reads the two
 * pointers in detail::CurrentSlots; CurrentUncached sets them and, when neither leads to an asset,
 * asks the registry for the shipped one. SetCurrent and ResetCurrent change the slot that comes
 * first in that order. Loading problems go to a DataFaults object, while the lookups log an error
 * and return an empty entry.
 */
#include "core/config/GameConfig.h"

#include <algorithm>

#include "core/ProcessLocal.h"
#include "core/ScriptableAssets.h"
#include "core/StaticScriptable.h"
#include "core/config/ConfigDocument.h"
#include "engine/io/Resources.h"
#include "engine/math/Mathf.h"
#include "engine/util/Debug.h"
#include "core/config/PerkLoading.h"

namespace game {
namespace {

/// An asset put in place by SetCurrent (tests, the data check).
std::shared_ptr<const GameConfig>& OverrideSlot() {
    // Made on the first call and then kept, so the address published on the next line stays valid
    // and SetCurrent only changes what the slot holds.
    static ProcessLocal<std::shared_ptr<const GameConfig>> current{"GameConfig::SetCurrent"};
    // Current() tests this pointer first. Until some call has got here, every read takes the long
    // way through CurrentUncached. Later calls store the same address again.
    detail::CurrentSlots::override = &*current;
    return *current;
}

/// The shipped asset in the registry of configuration assets, so that scenes
/// listing "GameConfig" and Current() share one object.
bool RegisterShippedAsset() {
    // The lambda is handed over, not run, so registering reads no resource; the asset is loaded
    // when it is first asked for.
    return ScriptableAssets::Register(std::string(GameConfig::kAssetId), [] {
        // In this mode a broken shipped asset raises an error at the point of use, because no
        // further fallback comes after it.
        DataFaults faults(DataFaults::Mode::Throw);
        return ScriptableAsset::Of(GameConfig::Load(GameConfig::kResourceName, faults));
    });
}

// The initialiser does the work: registration happens while the program's globals are set up, and
// the value itself is not read.
[[maybe_unused]] const bool kRegistered = RegisterShippedAsset();

// Parse holds the RarityInfo list to this length. The fault text there spells out the 5 as well,
// so both need changing when a rarity is added.
constexpr size_t kRarityCount = 5;

} // namespace

// Scales the full price linearly with the time left, then raises it to the minimum. With the
// defaults (150 per 10800 s, minimum 20), 5400 s gives 150 * 5400 / 10800 = 75, while 600 s gives
// about 8.3 and so costs 20. Zero or negative time also costs the minimum. There is no upper cap:
// 21600 s costs 300.
int32_t GameConfig::GetHCSkipCost(float remainingTime) const {
    // Kept at 1 or more, so a configured zero cannot divide by zero and a negative length cannot
    // flip the sign of the price.
    const float maxSeconds = static_cast<float>(std::max(ConstructionHCSkipMaxSeconds, 1));
    float cost = static_cast<float>(ConstructionHCSkipCost) * remainingTime / maxSeconds;
    // Applied before rounding; the minimum is a whole number, so rounding cannot bring the result
    // below it.
    if (cost < static_cast<float>(ConstructionHCSkipMinCost)) cost = static_cast<float>(ConstructionHCSkipMinCost);
    return engine::Mathf::RoundToInt(cost);
}

// The enum's number is the index into the list, so the entries must stay in the order of the
// Rarity values.
const RarityInfo& GameConfig::GetRarityInfo(Rarity rarity) const {
    auto index = static_cast<size_t>(rarity);
    // The sign is tested on the int because a negative value turned into size_t becomes a huge
    // index. The size test covers a list shorter than the enum, which Parse reports but does not
    // fill up.
    if (static_cast<int>(rarity) >= 0 && index < RarityInfo.size()) return RarityInfo[index];
    // Static because a reference to it leaves the function. The game:: prefix is needed since the
    // plain name means the member list in this scope.
    static const game::RarityInfo empty;
    engine::Debug::LogError("GameConfig: no RarityInfo for rarity " +
                            std::to_string(static_cast<int>(rarity)));
    return empty;
}

// Ranks count from 1, entries from 0. With ten entries, rank 1 gives index 0, rank 10 gives index
// 9, rank 50 also gives 9, and rank 0 or below gives 0, so ranks past the end share the last
// reward.
const MultiplayerRankReward& GameConfig::GetMultiplayerRankReward(int32_t rank) const {
    // An empty list must leave here: last would be -1 below, and std::clamp requires a low bound
    // that is not above the high one.
    if (MultiplayerRankRewards.empty()) {
        static const MultiplayerRankReward empty;
        engine::Debug::LogError("GameConfig: MultiplayerRankRewards is empty");
        return empty;
    }
    int64_t last = static_cast<int64_t>(MultiplayerRankRewards.size()) - 1;
    // The subtraction is done in 64 bits, so even the smallest int32_t rank does not overflow.
    int64_t index = std::clamp<int64_t>(static_cast<int64_t>(rank) - 1, 0, last);
    return MultiplayerRankRewards[static_cast<size_t>(index)];
}

// Null means the document was unusable as a whole. Faults in single fields or in the two list
// checks are reported and the config is still returned, unless reporting throws, so a caller that
// collects faults must look at them as well as at the pointer.
std::shared_ptr<GameConfig> GameConfig::Parse(std::string_view text, std::string_view source,
                                              DataFaults& faults) {
    auto doc = ParseConfigDocument(text, source, "GameConfig", faults);
    if (!doc) return nullptr;
    auto config = std::make_shared<GameConfig>();
    // ParseConfigDocument has already refused an id that is not a text, so the conversion cannot
    // fail on the type. Without an id the default from the header stays.
    if (auto id = doc->find("id"); id != doc->end()) config->id = id->get<std::string>();
    FieldContext ctx{std::string(source), faults, ""};
    // The names in braces are keys dealt with outside the field table: type was checked during
    // parsing and id has just been read. Members whose key is absent keep their header defaults.
    ReadObject(*config, *doc, ctx, {"type", "id"});
    // The game indexes these lists by rarity and takes the first language as the default.
    if (config->RarityInfo.size() != kRarityCount)
        ctx.Member("RarityInfo")
            .Fault("expected one entry per rarity (5), found " + std::to_string(config->RarityInfo.size()));
    // Both list checks come after the read because the lists start out empty: a document that
    // leaves the key out is caught just like one that gives an empty list.
    if (config->Languages.empty()) ctx.Member("Languages").Fault("at least one language must be defined");
    return config;
}

// Only fetches the text and leaves all checks on its content to Parse. The resource name also
// serves as the source named in the faults.
std::shared_ptr<GameConfig> GameConfig::Load(std::string_view resourceName, DataFaults& faults) {
    std::string reason;
    auto text = engine::Resources::LoadText(resourceName, &reason);
    if (!text) {
        // A failed read has two causes, so Exists is asked here to tell an asset that is absent
        // from one that is present but unreadable; only the second message carries the reason.
        faults.Report({std::string(resourceName), 0, "", "",
                       engine::Resources::Exists(resourceName) ? "the configuration asset cannot be read (" + reason + ")"
                                                               : "the configuration asset is missing"});
        return nullptr;
    }
    return Parse(*text, resourceName, faults);
}

// Follows the same order as Current() and sets the slot pointers on the way, so later calls can
// answer without coming here.
const GameConfig& GameConfig::CurrentUncached() {
    // The call also creates the slot and publishes its address. With an asset set, the function
    // returns before the listed pointer is filled in; that waits for a call made while the slot is
    // empty.
    if (const auto& override = OverrideSlot()) return *override;
    const auto& listed = StaticScriptable<GameConfig>::Instance();
    // Stored even if no asset is listed. Current() tests the content on each read, so an asset
    // that appears in the slot later is found without another call to this function.
    detail::CurrentSlots::listed = StaticScriptable<GameConfig>::KeptSlot();
    if (listed) return *listed;
    // The shipped asset has no slot of its own: as long as nothing is set or listed, each
    // Current() ends in this lookup.
    auto shipped = ScriptableAssets::Find(kAssetId).As<GameConfig>();
    if (!shipped)
        throw DataError({std::string(kResourceName), 0, "", "", "the configuration asset is not registered"});
    return *shipped;
}

// Current() looks into the slot on every read, so the new asset counts at once. Null empties the
// slot and lets the listed or shipped asset through again. A reference taken earlier still points
// at the former asset and lasts only while something owns it.
void GameConfig::SetCurrent(std::shared_ptr<const GameConfig> config) {
    OverrideSlot() = std::move(config);
}

// Empties the slot in place, so the pointer in CurrentSlots stays valid. The listed asset is not
// addressed here and still comes before the reloaded shipped one.
void GameConfig::ResetCurrent() {
    OverrideSlot().reset();
    RegisterShippedAsset(); // drops the asset made so far: the next use loads it again
}

namespace {

/// Perks are authored as the ids of their own assets, each read from "config/<id>".
FieldBinding<GameConfig> PerksField() {
    // Written by hand because the document holds a list of id texts while the member holds loaded
    // PerkData objects.
    return {"Perks", [](GameConfig& config, const nlohmann::json& value, const FieldContext& ctx) {
                std::vector<std::string> ids;
                ReadValue(ids, value, ctx);
                // Replaces the former list, so reading into a config that already has perks does
                // not append to it.
                config.Perks.clear();
                for (size_t i = 0; i < ids.size(); ++i) {
                    auto perk = LoadPerkData("config/" + ids[i], ctx.faults);
                    // A perk that did not load is left out, without a null in its place. Of three
                    // ids whose second fails, the third perk ends up at index 1, so positions in
                    // Perks need not match those in the document.
                    if (perk) config.Perks.push_back(std::move(perk));
                }
            }};
}

} // namespace

// A tuning value needs a line here as well as a member in the header; without it the key counts as
// unknown and the member keeps its default.
const FieldTable<GameConfig>& ConfigFields<GameConfig>::Table() {
    using G = GameConfig;
    // The texts are the document's spelling and must match it exactly, ContructionSFX included. A
    // member can be renamed in the code without touching any document as long as its text stays.
    static const FieldTable<G> table = {
        Field("UnlockMapSceneAt", &G::UnlockMapSceneAt),
        Field("UnlockUpgradeTreeAt", &G::UnlockUpgradeTreeAt),
        Field("UnlockPlayerUpgradeAt", &G::UnlockPlayerUpgradeAt),
        Field("UnlockDinoManagementAt", &G::UnlockDinoManagementAt),
        Field("UnlockStoreAtLevel", &G::UnlockStoreAtLevel),
        Field("UnlockDailyDevAt", &G::UnlockDailyDevAt),
        Field("UnlockLeaderboardAt", &G::UnlockLeaderboardAt),
        Field("UnlockRVBoostAt", &G::UnlockRVBoostAt),
        Field("UnlockPerksAt", &G::UnlockPerksAt),
        Field("OrderHCSkipUnlockAt", &G::OrderHCSkipUnlockAt),
        Field("BossTicketMaxAmount", &G::BossTicketMaxAmount),
        Field("BossTicketRegenTime", &G::BossTicketRegenTime),
        Field("ConcurrentExpeditionCount", &G::ConcurrentExpeditionCount),
        Field("ExpeditionExpirationTime", &G::ExpeditionExpirationTime),
        Field("ExpeditionSpawnTimer", &G::ExpeditionSpawnTimer),
        Field("MaxDinosaurInExpeditions", &G::MaxDinosaurInExpeditions),
        Field("BoneExpeditionReward", &G::BoneExpeditionReward),
        Field("HCExpeditionReward", &G::HCExpeditionReward),
        Field("MeatExpeditionRewardMult", &G::MeatExpeditionRewardMult),
        Field("ExpeditionOnboardingTargetId", &G::ExpeditionOnboardingTargetId),
        Field("ExpeditionOnboardingPossibleDinos", &G::ExpeditionOnboardingPossibleDinos),
        Field("ExchangeableResources", &G::ExchangeableResources),
        Field("ExpeditionBotController", &G::ExpeditionBotController),
        Field("HuntingGroundObjectiveRewardCount", &G::HuntingGroundObjectiveRewardCount),
        Field("HuntingGroundObjectiveTargetCount", &G::HuntingGroundObjectiveTargetCount),
        Field("SquadSlotUnlockLevels", &G::SquadSlotUnlockLevels),
        Field("TaskSlotUnlockLevels", &G::TaskSlotUnlockLevels),
        Field("FillerTasks", &G::FillerTasks),
        Field("NoAdsMeatMult", &G::NoAdsMeatMult),
        Field("NoAdsMinMeat", &G::NoAdsMinMeat),
        Field("AppRatingAtLevel", &G::AppRatingAtLevel),
        Field("AppRatingLevelInterval", &G::AppRatingLevelInterval),
        Field("ShowNoAdsPopupAtLevel", &G::ShowNoAdsPopupAtLevel),
        Field("ShowNoAdsPopupEveryLevelUp", &G::ShowNoAdsPopupEveryLevelUp),
        Field("ShowNoAdsPopupEveryInterAmount", &G::ShowNoAdsPopupEveryInterAmount),
        Field("CouponStartTime", &G::CouponStartTime),
        Field("CouponDuration", &G::CouponDuration),
        Field("HCReviveCost", &G::HCReviveCost),
        Field("LeaderboardDuration", &G::LeaderboardDuration),
        Field("LeaderboardBotCount", &G::LeaderboardBotCount),
        Field("LeaderboardRankIndexEggRarityRewards", &G::LeaderboardRankIndexEggRarityRewards),
        Field("SessionPlayingPerDay", &G::SessionPlayingPerDay),
        Field("TrophyModePlayingPerDay", &G::TrophyModePlayingPerDay),
        Field("BotMultiplayerRarityAdded", &G::BotMultiplayerRarityAdded),
        Field("BotMultiplayerStatRange", &G::BotMultiplayerStatRange),
        Field("PlayersInMultiplayer", &G::PlayersInMultiplayer),
        Field("LastManStandingMaxAttempts", &G::LastManStandingMaxAttempts),
        Field("LastManStandingRefreshPeriod", &G::LastManStandingRefreshPeriod),
        Field("MultiplayerRankRewards", &G::MultiplayerRankRewards),
        Field("PowerDamageMult", &G::PowerDamageMult),
        Field("PowerAttackSpeedMult", &G::PowerAttackSpeedMult),
        Field("PowerHPMult", &G::PowerHPMult),
        Field("PowerHarvestSpeedMult", &G::PowerHarvestSpeedMult),
        Field("PowerHarvestRadiusMult", &G::PowerHarvestRadiusMult),
        Field("PowerMovementSpeedMult", &G::PowerMovementSpeedMult),
        Field("PowerLevelFromDinoKills", &G::PowerLevelFromDinoKills),
        Field("PowerLevelFromPlayerKills", &G::PowerLevelFromPlayerKills),
        Field("HealHPPerPower", &G::HealHPPerPower),
        Field("OrderHCSkipMinCost", &G::OrderHCSkipMinCost),
        Field("OrderHCSkipCost", &G::OrderHCSkipCost),
        Field("OrderHCSkipCostPerAmount", &G::OrderHCSkipCostPerAmount),
        Field("ConstructionHCSkipCost", &G::ConstructionHCSkipCost),
        Field("ConstructionHCSkipMinCost", &G::ConstructionHCSkipMinCost),
        Field("ConstructionHCSkipMaxSeconds", &G::ConstructionHCSkipMaxSeconds),
        Field("ConstructionRVSkipSeconds", &G::ConstructionRVSkipSeconds),
        Field("DynamicRVShowInitialDelay", &G::DynamicRVShowInitialDelay),
        Field("DynamicRVShowDelayVIP", &G::DynamicRVShowDelayVIP),
        Field("DynamicRVDelayBetweenOffers", &G::DynamicRVDelayBetweenOffers),
        Field("DynamicRVOfferMinLevel", &G::DynamicRVOfferMinLevel),
        Field("DynamicRVMinResourceAmount", &G::DynamicRVMinResourceAmount),
        Field("ChestRVMinResourceAmount", &G::ChestRVMinResourceAmount),
        Field("ChestRVSpawnTimer", &G::ChestRVSpawnTimer),
        Field("ChestHarvestRVSpawnTimer", &G::ChestHarvestRVSpawnTimer),
        Field("ChestRVVIPSpawnTimer", &G::ChestRVVIPSpawnTimer),
        Field("HCChestEverySpawn", &G::HCChestEverySpawn),
        Field("HCChestEveryVIPSpawn", &G::HCChestEveryVIPSpawn),
        Field("HCChestCost", &G::HCChestCost),
        Field("FreeRVChestEverySpawn", &G::FreeRVChestEverySpawn),
        Field("RVChestDistanceFromPlayer", &G::RVChestDistanceFromPlayer),
        Field("FirstChestDrops", &G::FirstChestDrops),
        Field("PossibleChestDrops", &G::PossibleChestDrops),
        Field("ChanceForRVEggChoiceReward", &G::ChanceForRVEggChoiceReward),
        Field("ChestSpawnParameters", &G::ChestSpawnParameters),
        Field("RVBoostAttackPrefab", &G::RVBoostAttackPrefab),
        Field("RVBoostHarvestPrefab", &G::RVBoostHarvestPrefab),
        Field("RVBoostHCCost", &G::RVBoostHCCost),
        Field("RVBoostSpawnTimer", &G::RVBoostSpawnTimer),
        Field("RVBoostBoostDuration", &G::RVBoostBoostDuration),
        Field("RVBoostDistanceFromPlayer", &G::RVBoostDistanceFromPlayer),
        Field("ChanceToSpawnHCEgg", &G::ChanceToSpawnHCEgg),
        Field("ChanceToSpawnDoubleEgg", &G::ChanceToSpawnDoubleEgg),
        Field("RarityInfo", &G::RarityInfo),
        Field("MaxBabyDinoSpawnCount", &G::MaxBabyDinoSpawnCount),
        Field("BabyDinoSpawnDistanceFromCenter", &G::BabyDinoSpawnDistanceFromCenter),
        Field("DinoOutlineMaterial", &G::DinoOutlineMaterial),
        Field("DinoCorruptedMaterial", &G::DinoCorruptedMaterial),
        PerksField(),
        Field("GreyscaleMaterial", &G::GreyscaleMaterial),
        Field("StartAdFreeGameplayTime", &G::StartAdFreeGameplayTime),
        Field("SessionAdFreeGameplayTime", &G::SessionAdFreeGameplayTime),
        Field("AdFreeGameplayInterval", &G::AdFreeGameplayInterval),
        Field("TimerBannerSessionAdFree", &G::TimerBannerSessionAdFree),
        Field("FirstBannerSeconds", &G::FirstBannerSeconds),
        Field("FreeDailyRVVideoCount", &G::FreeDailyRVVideoCount),
        Field("ShowInterstitialOnReturningSession", &G::ShowInterstitialOnReturningSession),
        Field("ShowInterT1", &G::ShowInterT1),
        Field("ShowInterT2", &G::ShowInterT2),
        Field("ShowInterT3", &G::ShowInterT3),
        Field("Bodies", &G::Bodies),
        Field("Hairs", &G::Hairs),
        Field("Heads", &G::Heads),
        Field("TapAndHoldDelay", &G::TapAndHoldDelay),
        Field("FlashMaterial", &G::FlashMaterial),
        Field("Languages", &G::Languages),
        Field("HarvestableLayer", &G::HarvestableLayer),
        Field("EnemyLayer", &G::EnemyLayer),
        Field("EnvironmentWallLayer", &G::EnvironmentWallLayer),
        Field("AppNotifRequestLevel", &G::AppNotifRequestLevel),
        Field("CameraZoomPerRadiusUnit", &G::CameraZoomPerRadiusUnit),
        Field("CameraOrthoSizeBasic", &G::CameraOrthoSizeBasic),
        Field("CameraOrthoSizeAccelerating", &G::CameraOrthoSizeAccelerating),
        Field("CameraOrthoSizeSpeedboost", &G::CameraOrthoSizeSpeedboost),
        Field("CameraZoomMult", &G::CameraZoomMult),
        Field("CameraForwardOffset", &G::CameraForwardOffset),
        Field("PlayerMountedPrefab", &G::PlayerMountedPrefab),
        Field("PlayerNotMountedPrefab", &G::PlayerNotMountedPrefab),
        Field("SinkResourcesActivationDelay", &G::SinkResourcesActivationDelay),
        Field("SinkResourceAddStackDelay", &G::SinkResourceAddStackDelay),
        Field("CollectOfflineResourceEverySec", &G::CollectOfflineResourceEverySec),
        Field("OrderContextUIProxDistanceSqr", &G::OrderContextUIProxDistanceSqr),
        Field("ArrowIndicatorPrefab", &G::ArrowIndicatorPrefab),
        Field("HighlightVFX", &G::HighlightVFX),
        Field("BuildingSmokeVFX", &G::BuildingSmokeVFX),
        Field("BuildingConstructionVFX", &G::BuildingConstructionVFX),
        Field("BuildingConstructionDoneVFX", &G::BuildingConstructionDoneVFX),
        Field("HighlightSFX", &G::HighlightSFX),
        Field("HelloSFX", &G::HelloSFX),
        Field("ContructionSFX", &G::ContructionSFX),
    };
    return table;
}

} // namespace game
