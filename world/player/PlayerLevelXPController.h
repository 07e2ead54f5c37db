#pragma once
// The player's level (0-based; shown as level + 1) and the experience gathered
// toward the next one. Each level's threshold and level-bound tuning come from
// the level sheet. Created on first use; the level only grows.
#include <cstdint>

#include "core/Singleton.h"
#include "core/data/CampRecords.h"
#include "engine/math/Vector3.h"
#include "engine/util/Event.h"

namespace game {

class PlayerLevelXPController : public Singleton<PlayerLevelXPController> {
public:
    static constexpr const char* kLevelKey = "player_level";
    static constexpr const char* kXPKey = "player_currentXP";
    static constexpr const char* kSentFirstLevelKey = "sent_first_level";
    /// Icons flown to the level badge by an experience burst.
    static constexpr int kBurstIconCount = 10;

    using OnLevelUp = engine::Event<>;
    using OnXPUp = engine::Event<>;

    /// Raised once per level gained, after the new level is saved.
    OnLevelUp onLevelUp;
    /// Raised when experience grows without reaching the threshold.
    OnXPUp onXPUp;

    int32_t level() const { return level_; }
    int32_t currentXP() const { return currentXP_; }
    /// The level sheet row of the current level (an empty row when the sheet lacks it).
    const game::LevelXPData& LevelXPData() const;
    /// The sheet has no row for the next level.
    bool isMax() const { return isMax_; }

    /// Adds experience; overflow carries across as many levels as it fills. Nothing at
    /// the maximum level.
    void AddXP(int32_t amount);
    /// Sets level and experience without saving or raising anything.
    void Override(int32_t level, int32_t xp);
    /// Flies experience icons from a screen point (or a world point) to the level badge.
    void BurstXPIcons(const engine::Vector3& position, float AnimationTime);
    void BurstXPIconsFromWorld(const engine::Vector3& fromWorldPos, float AnimationTime);

protected:
    void Initialize() override;

private:
    void FetchRow();

    int32_t level_ = 0;
    int32_t currentXP_ = 0;
    const game::LevelXPData* row_ = nullptr;
    bool isMax_ = false;
};

} // namespace game
