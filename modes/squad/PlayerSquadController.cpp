#include "modes/squad/PlayerSquadController.h"

#include "world/config/WorldConfig.h"

#include "core/config/GameConfig.h"
#include "world/player/PlayerLevelXPController.h"

namespace game {

int32_t PlayerSquadController::GetSlotUnlockLevel(int32_t index) {
    const std::shared_ptr<const GameConfig> config = WorldConfig();
    const auto& levels = config->SquadSlotUnlockLevels;
    if (index < 0 || index >= static_cast<int32_t>(levels.size())) return kLockedSlotLevel;
    return levels[static_cast<size_t>(index)];
}

bool PlayerSquadController::IsSlotUnlocked(int32_t index) {
    return PlayerLevelXPController::Instance().level() >= GetSlotUnlockLevel(index);
}

} // namespace game
