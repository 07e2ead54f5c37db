#pragma once
// The arena's leaderboard: the player's trophies against a few bot profiles over
// a period of days. Bots' scores slide from a start to an end score as the period
// runs out; a new period takes the trophies away and draws new bots.
#include <cstdint>
#include <memory>
#include <vector>

#include "core/Singleton.h"
#include "core/data/AdventureRecords.h"

namespace game {

class LeaderboardController : public Singleton<LeaderboardController> {
public:
    static constexpr const char* kProfilesKey = "leaderboard_profiles";
    static constexpr const char* kEndDateKey = "leaderboard_end_date";

    /// Bots' current scores brought up to date, then every profile sorted (stably) by score and ranked.
    void UpdateBotProfiles();
    /// The saved profiles, or an empty list.
    std::vector<LeaderboardProfile> GetActiveProfiles() const;
    /// The player's profile, or none.
    std::shared_ptr<LeaderboardProfile> GetPlayerProfile() const;
    /// Whole seconds until the period ends, never below 0 (0 when no period was started).
    int32_t GetTimer() const;
    bool HasEnded() const { return GetTimer() <= 0; }
    /// A period has run and ended: its reward is due.
    bool RewardEnd() const { return HasEnded() && !GetActiveProfiles().empty(); }
    /// A new period: no trophies, a new end date, new bots.
    void ResetLeaderboard();

protected:
    void Initialize() override;

private:
    static int32_t Days();
    void ResetTimer();
    void ResetProfiles();
    LeaderboardProfile CreateProfile(int32_t startScore, bool isPlayer) const;
    void Save(const std::vector<LeaderboardProfile>& profiles);
};

} // namespace game
