#pragma once
// Field bindings of the records that configuration documents hold.
#include "core/config/ConfigFields.h"
#include "core/config/GameConfig.h"

namespace game {

STONECLAW_CONFIG_FIELDS(RewardMap);
STONECLAW_CONFIG_FIELDS(TaskData);
STONECLAW_CONFIG_FIELDS(MultiplayerRankReward);
STONECLAW_CONFIG_FIELDS(ChestChoiceReward);
STONECLAW_CONFIG_FIELDS(ChestSpawnParameters);
STONECLAW_CONFIG_FIELDS(RarityInfo);
STONECLAW_CONFIG_FIELDS(LanguageDefinition);
STONECLAW_CONFIG_FIELDS(GameConfig);

/// Parses a document's text and checks its "type" (and that "id", when
/// present, is a text). Gives null after reporting a fault.
std::optional<nlohmann::json> ParseConfigDocument(std::string_view text, std::string_view source,
                                                  std::string_view expectedType, DataFaults& faults);

} // namespace game
