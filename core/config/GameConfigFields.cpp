/*
 * Ties the keys of configuration documents to struct members and checks a document's outer shape
 * before its fields are read. A document first goes through ParseConfigDocument, which returns the
 * JSON object or reports one fault; a caller such as GameConfig::Parse then has the object read
 * field by field. Several of the smaller types are the elements of lists inside GameConfig, so
 * their tables come into play while its lists are read. The tables are constant once built and are
 * the only state kept here.
 */
#include "core/config/GameConfigFields.h"

#include "core/config/PerkLoading.h"

namespace game {

// Both keys are lower case, unlike the Id of ChestChoiceReward, so a document has to follow the
// spelling of the type it fills.
const FieldTable<RewardMap>& ConfigFields<RewardMap>::Table() {
    // Built on the first call and shared by all later ones; C++ makes this initialisation happen
    // once even if several threads arrive together.
    static const FieldTable<RewardMap> table = {Field("id", &RewardMap::id),
                                                Field("amount", &RewardMap::amount)};
    return table;
}

// Describes one element of GameConfig's FillerTasks.
const FieldTable<TaskData>& ConfigFields<TaskData>::Table() {
    static const FieldTable<TaskData> table = {
        Field("Type", &TaskData::Type), Field("Amount", &TaskData::Amount),
        Field("XpReward", &TaskData::XpReward), Field("Parameter", &TaskData::Parameter)};
    return table;
}

// An entry does not hold its rank: the place in MultiplayerRankRewards decides it, with the first
// entry for rank 1 and the last also serving the ranks beyond the list. Inserting or sorting
// entries in the document therefore moves rewards from one rank to another.
const FieldTable<MultiplayerRankReward>& ConfigFields<MultiplayerRankReward>::Table() {
    static const FieldTable<MultiplayerRankReward> table = {
        Field("Trophies", &MultiplayerRankReward::Trophies),
        Field("Rewards", &MultiplayerRankReward::Rewards)};
    return table;
}

// FirstChestDrops and PossibleChestDrops both hold this type, so a key added or renamed here
// changes what both lists accept.
const FieldTable<ChestChoiceReward>& ConfigFields<ChestChoiceReward>::Table() {
    using C = ChestChoiceReward;
    static const FieldTable<C> table = {
        Field("Id", &C::Id),
        Field("Name", &C::Name),
        Field("Description", &C::Description),
        Field("RarityColor", &C::RarityColor),
        Field("ChoiceReward", &C::ChoiceReward),
        Field("PurchaseMethod", &C::PurchaseMethod),
        Field("Price", &C::Price),
        Field("VipIdFallback", &C::VipIdFallback),
        Field("VIPOnly", &C::VIPOnly),
    };
    return table;
}

// Describes the elements of a GameConfig list that has the same name as this type, which is why
// the header writes the element type with the game:: prefix.
const FieldTable<ChestSpawnParameters>& ConfigFields<ChestSpawnParameters>::Table() {
    using C = ChestSpawnParameters;
    static const FieldTable<C> table = {Field("Prefab", &C::Prefab), Field("MinLevel", &C::MinLevel),
                                        Field("MaxLevel", &C::MaxLevel),
                                        Field("DropFrequency", &C::DropFrequency)};
    return table;
}

// An entry does not say which rarity it belongs to. GetRarityInfo uses the rarity's number as the
// index, so the rarity with value 2 reads the third entry, and the order of the list in the
// document carries the meaning. GameConfig::Parse reports a list that does not have exactly five
// entries.
const FieldTable<RarityInfo>& ConfigFields<RarityInfo>::Table() {
    using R = RarityInfo;
    static const FieldTable<R> table = {
        Field("BackingColor", &R::BackingColor), Field("EggSprite", &R::EggSprite),
        Field("BackingSprite", &R::BackingSprite), Field("HCEggCost", &R::HCEggCost)};
    return table;
}

// Order matters in the list that holds these: the first language is the default, so putting a new
// one at the top of the document changes the default.
const FieldTable<LanguageDefinition>& ConfigFields<LanguageDefinition>::Table() {
    using L = LanguageDefinition;
    static const FieldTable<L> table = {Field("Name", &L::Name), Field("SystemLanguage", &L::SystemLanguage),
                                        Field("Code", &L::Code)};
    return table;
}

namespace {

/// Perks are authored as the ids of their own assets, each read from "config/<id>".
FieldBinding<GameConfig> PerksField() {
    // The binding pairs the key with a function that gets the config to fill as an argument. It
    // captures nothing, so one binding serves every config that is read.
    return {"Perks", [](GameConfig& config, const nlohmann::json& value, const FieldContext& ctx) {
                // The ids are gathered in a local list first, because the member's element type is
                // a pointer to a loaded perk and cannot take the texts directly.
                std::vector<std::string> ids;
                ReadValue(ids, value, ctx);
                // Starts from an empty list, so the result depends only on this document and an
                // empty id list gives no perks.
                config.Perks.clear();
                for (size_t i = 0; i < ids.size(); ++i) {
                    // Reading a GameConfig thus loads further resources, one for each id; the id
                    // "speed" would be read from "config/speed". Their faults go to the same
                    // collector as those of the main document, so if that collector throws, one
                    // bad perk ends the whole load.
                    auto perk = LoadPerkData("config/" + ids[i], ctx.faults);
                    // Checked because the load can come back empty. Skipping such a perk keeps
                    // null pointers out of Perks, so code that walks the list need not test for
                    // them.
                    if (perk) config.Perks.push_back(std::move(perk));
                }
            }};
}

} // namespace

// The entries follow the order of the members in the header, which makes a forgotten one easier to
// spot. The member id has no entry because Parse reads it on its own.
const FieldTable<GameConfig>& ConfigFields<GameConfig>::Table() {
    using G = GameConfig;
    // Lists of structs such as FillerTasks, RarityInfo and Languages get a single line here; the
    // keys inside their elements belong to the tables of the element types, so a change to an
    // element's key is made there. PerksField() is the one entry with its own reading function.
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

// Checks from the outside in: valid JSON, then an object, then the type, then the id. It stops at
// the first failure, so a bad document yields one fault from here and an empty result. The
// remaining fields are not looked at; that is left to the caller. An empty expectedType accepts
// any type as long as it is a text.
std::optional<nlohmann::json> ParseConfigDocument(std::string_view text, std::string_view source,
                                                  std::string_view expectedType, DataFaults& faults) {
    // The arguments mean no callback and no exceptions: bad input comes back as a discarded value,
    // so it can be reported through faults like the other problems. Empty text counts as bad input
    // too.
    nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    // Must be tested before anything else, since a discarded value holds no data to look into.
    if (doc.is_discarded()) {
        faults.Report({std::string(source), 0, "", "", "the document is not valid JSON"});
        // Reached when reporting does not throw; the empty result tells the caller that there is
        // nothing to read fields from.
        return std::nullopt;
    }
    // A list such as [1, 2] or a bare number is valid JSON but has no keys, so it gets its own
    // message here and not a misleading one about the type.
    if (!doc.is_object()) {
        faults.Report({std::string(source), 0, "", "", "the document is not a JSON object"});
        return std::nullopt;
    }
    auto type = doc.find("type");
    // The order of the tests matters: the iterator is only followed once the key is known to
    // exist, and the comparison only runs when a type is expected. With "GameConfig" expected, a
    // document of type "PerkData" fails here, and so does one whose type is a number.
    if (type == doc.end() || !type->is_string() || (!expectedType.empty() && *type != expectedType)) {
        // With no expected type, only a missing or non-text type can lead here, which is what the
        // first message says. Otherwise the message names the type that was wanted, whether the
        // key was absent or different.
        faults.Report({std::string(source), 0, "", "type",
                       expectedType.empty() ? "the document names no type"
                                            : "expected the type \"" + std::string(expectedType) + "\""});
        return std::nullopt;
    }
    auto id = doc.find("id");
    // The id is optional, but if the key is there it must hold a text; a null value is refused as
    // well. GameConfig::Parse relies on this when it converts the id without a check of its own.
    if (id != doc.end() && !id->is_string()) {
        faults.Report({std::string(source), 0, "", "id", "expected a text"});
        return std::nullopt;
    }
    // The object still contains type and id, so a caller that matches keys against a field table
    // has to name these two as already handled, as GameConfig::Parse does.
    return doc;
}

} // namespace game
