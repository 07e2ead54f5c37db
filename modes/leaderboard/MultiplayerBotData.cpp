// A bot opponent of the arena and the leaderboard, drawn from the name list
// beside it (the record itself is shared through core/data).
#include <algorithm>

#include "core/config/GameConfig.h"
#include "core/data/AdventureRecords.h"
#include "core/data/DataLoader.h"
#include "core/data/GameUtils.h"
#include "engine/util/Random.h"
#include "modes/leaderboard/MultiplayerNames.h"

namespace game {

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
        DinoData = *engine::Random::Pick(kinds);

    for (PlayerStat stat : kAllPlayerStats) {
        int32_t level = currentStatLevel(stat) + engine::Random::Range(config.BotMultiplayerStatRange.x,
                                                                       config.BotMultiplayerStatRange.y);
        StatLevels[stat] = std::max(level, 0);
    }
}

} // namespace game
