#pragma once
// Reward entries authored on components ("GuaranteedResources": [{"id": "wood", "amount": 20}]).
#include "core/data/RewardMap.h"
#include "engine/scene/Fields.h"

namespace game {

STONECLAW_RECORD(RewardMap, FIELD(id), FIELD(amount));

} // namespace game
