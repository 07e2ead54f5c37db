#pragma once
// The player's squad: the dinosaurs that fight beside the player. The slot
// unlock levels come from GameConfig.SquadSlotUnlockLevels.
#include <cstdint>

namespace game {

class PlayerSquadController {
public:
    /// Slots beyond the configured list unlock at this level (that is, never).
    static constexpr int32_t kLockedSlotLevel = 100;

    /// The configured unlock level of the slot, or 100 beyond the list.
    static int32_t GetSlotUnlockLevel(int32_t index);
    /// The player's level has reached the slot's unlock level.
    static bool IsSlotUnlocked(int32_t index);
};

} // namespace game
