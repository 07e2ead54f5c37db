#pragma once
// The terrain kinds by name in scene and template documents ("Valley", "Snow", ...).
#include "core/data/GameEnums.h"
#include "engine/scene/EnumNames.h"

namespace game {

STONECLAW_ENUM(TerrainType, Valley, JungleValley, RockyValley, Snow, JungleSnow, RockySnow, Desert, RockyDesert);

} // namespace game
