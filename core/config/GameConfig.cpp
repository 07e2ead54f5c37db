#include "core/config/GameConfig.h"

#include <algorithm>

#include "core/ProcessLocal.h"
#include "core/ScriptableAssets.h"
#include "core/StaticScriptable.h"
#include "core/config/GameConfigFields.h"
#include "engine/io/Resources.h"
#include "engine/util/Debug.h"

namespace game {
namespace {

/// An asset put in place by SetCurrent (tests, the data check).
std::shared_ptr<const GameConfig>& OverrideSlot() {
    static ProcessLocal<std::shared_ptr<const GameConfig>> current{"GameConfig::SetCurrent"};
    return *current;
}

/// The shipped asset in the registry of configuration assets, so that scenes
/// listing "GameConfig" and Current() share one object.
bool RegisterShippedAsset() {
    return ScriptableAssets::Register(std::string(GameConfig::kAssetId), [] {
        DataFaults faults(DataFaults::Mode::Throw);
        return ScriptableAsset::Of(GameConfig::Load(GameConfig::kResourceName, faults));
    });
}

[[maybe_unused]] const bool kRegistered = RegisterShippedAsset();

constexpr size_t kRarityCount = 5;

} // namespace

const RarityInfo& GameConfig::GetRarityInfo(Rarity rarity) const {
    auto index = static_cast<size_t>(rarity);
    if (static_cast<int>(rarity) >= 0 && index < RarityInfo.size()) return RarityInfo[index];
    static const game::RarityInfo empty;
    engine::Debug::LogError("GameConfig: no RarityInfo for rarity " +
                            std::to_string(static_cast<int>(rarity)));
    return empty;
}

const MultiplayerRankReward& GameConfig::GetMultiplayerRankReward(int32_t rank) const {
    if (MultiplayerRankRewards.empty()) {
        static const MultiplayerRankReward empty;
        engine::Debug::LogError("GameConfig: MultiplayerRankRewards is empty");
        return empty;
    }
    int64_t last = static_cast<int64_t>(MultiplayerRankRewards.size()) - 1;
    int64_t index = std::clamp<int64_t>(static_cast<int64_t>(rank) - 1, 0, last);
    return MultiplayerRankRewards[static_cast<size_t>(index)];
}

std::shared_ptr<GameConfig> GameConfig::Parse(std::string_view text, std::string_view source,
                                              DataFaults& faults) {
    auto doc = ParseConfigDocument(text, source, "GameConfig", faults);
    if (!doc) return nullptr;
    auto config = std::make_shared<GameConfig>();
    if (auto id = doc->find("id"); id != doc->end()) config->id = id->get<std::string>();
    FieldContext ctx{std::string(source), faults, ""};
    ReadObject(*config, *doc, ctx, {"type", "id"});
    // The game indexes these lists by rarity and takes the first language as the default.
    if (config->RarityInfo.size() != kRarityCount)
        ctx.Member("RarityInfo")
            .Fault("expected one entry per rarity (5), found " + std::to_string(config->RarityInfo.size()));
    if (config->Languages.empty()) ctx.Member("Languages").Fault("at least one language must be defined");
    return config;
}

std::shared_ptr<GameConfig> GameConfig::Load(std::string_view resourceName, DataFaults& faults) {
    auto text = engine::Resources::LoadText(resourceName);
    if (!text) {
        faults.Report({std::string(resourceName), 0, "", "", "the configuration asset is missing"});
        return nullptr;
    }
    return Parse(*text, resourceName, faults);
}

const GameConfig& GameConfig::Current() {
    if (const auto& override = OverrideSlot()) return *override;
    if (auto listed = StaticScriptable<GameConfig>::Instance()) return *listed;
    auto shipped = ScriptableAssets::Find(kAssetId).As<GameConfig>();
    if (!shipped)
        throw DataError({std::string(kResourceName), 0, "", "", "the configuration asset is not registered"});
    return *shipped;
}

void GameConfig::SetCurrent(std::shared_ptr<const GameConfig> config) {
    OverrideSlot() = std::move(config);
}

void GameConfig::ResetCurrent() {
    OverrideSlot().reset();
    RegisterShippedAsset(); // drops the asset made so far: the next use loads it again
}

} // namespace game
