#include "core/data/AdventureRecords.h"

#include <algorithm>

#include "core/config/GameConfig.h"
#include "core/data/DataLoader.h"
#include "core/data/GameUtils.h"
#include "engine/util/Random.h"
#include "modes/leaderboard/MultiplayerNames.h"

namespace game {

ChestChoiceReward ChestChoiceReward::Duplicate() const {
    ChestChoiceReward copy;
    copy.Name = Name;
    copy.Description = Description;
    copy.RarityColor = RarityColor;
    copy.PurchaseMethod = PurchaseMethod;
    copy.Price = Price;
    copy.ChoiceReward = RewardMap(ChoiceReward.id, ChoiceReward.amount);
    return copy;
}

MultiplayerBotData::MultiplayerBotData(Rarity averageRarityMount,
                                       const std::function<int32_t(PlayerStat)>& currentStatLevel) {
    const GameConfig& config = GameConfig::Current();
    Name = MultiplayerNames::Instance().Generate();

    int offset =
        engine::Random::Range(config.BotMultiplayerRarityAdded.x, config.BotMultiplayerRarityAdded.y);
    Rarity rarity = GameUtils::ClampRarity(static_cast<int>(averageRarityMount) + offset);
    auto kinds = DataLoader::Instance().GetDinoRarity(rarity);
    // Content holds kinds of every rarity; without one the bot keeps an empty kind.
    if (!kinds.empty())
        DinoData = *kinds[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(kinds.size())))];

    for (PlayerStat stat : kAllPlayerStats) {
        int32_t level = currentStatLevel(stat) + engine::Random::Range(config.BotMultiplayerStatRange.x,
                                                                       config.BotMultiplayerStatRange.y);
        StatLevels[stat] = std::max(level, 0);
    }
}

const FieldTable<MultiplayerRankReward>& ConfigFields<MultiplayerRankReward>::Table() {
    static const FieldTable<MultiplayerRankReward> table = {
        Field("Trophies", &MultiplayerRankReward::Trophies),
        Field("Rewards", &MultiplayerRankReward::Rewards)};
    return table;
}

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

} // namespace game
