/*
 * Runs a timed ranking in which bot scores are computed from the clock rather than earned. The
 * profile list and end date live in the Database; each operation loads a copy, changes it and
 * saves the whole list back. A reset has to set the new end date before scores are updated,
 * because progress is derived from the time left.
 */
#include "modes/leaderboard/LeaderboardController.h"

#include <algorithm>
#include <string>

#include "core/config/GameConfig.h"
#include "core/save/Database.h"
#include "engine/util/Clock.h"
#include "engine/util/Random.h"
#include "modes/leaderboard/MultiplayerNames.h"
#include "world/inventory/InventoryController.h"

namespace game {

namespace {

// The player's score is read from the inventory whenever it is needed, so the saved profile holds
// no trophy count to keep in step.
int32_t PlayerTrophies() { return InventoryController::Instance().GetAmount(GameConfig::TrophyId); }

/// The winner's trophies bound the bots' scores; an empty rank table reads 0.
int32_t WinTrophies() {
    const auto& table = GameConfig::Current().MultiplayerRankRewards;
    return table.empty() ? 0 : table.front().Trophies;
}

} // namespace

void LeaderboardController::Initialize() { UpdateBotProfiles(); }

std::vector<LeaderboardProfile> LeaderboardController::GetActiveProfiles() const {
    auto saved = Database::Instance().GetData(kProfilesKey, std::shared_ptr<std::vector<LeaderboardProfile>>());
    // The caller gets a copy of the list; edits to it are lost unless passed to Save.
    return saved ? *saved : std::vector<LeaderboardProfile>{};
}

std::shared_ptr<LeaderboardProfile> LeaderboardController::GetPlayerProfile() const {
    for (const LeaderboardProfile& profile : GetActiveProfiles())
        if (profile.isPlayer) return std::make_shared<LeaderboardProfile>(profile);
    return nullptr;
}

int32_t LeaderboardController::GetTimer() const {
    const engine::DateTime now = engine::Clock::Now();
    // With no saved date the end falls a year in the past, which the clamp below turns into 0,
    // meaning ended.
    const engine::DateTime end = Database::Instance().GetData(kEndDateKey, now.AddYears(-1));
    // Fractions are cut, so 0.9 s left already reads as 0. The 64-bit step lets a very distant end
    // date be capped instead of overflowing.
    const auto seconds = static_cast<int64_t>((end - now).TotalSeconds());
    return static_cast<int32_t>(std::clamp<int64_t>(seconds, 0, INT32_MAX));
}

void LeaderboardController::UpdateBotProfiles() {
    const int32_t duration = GameConfig::Current().LeaderboardDuration;
    // A period of zero or less has ended as soon as it began.
    const double elapsed =
        duration > 0 ? 1.0 - static_cast<double>(GetTimer()) / static_cast<double>(duration) : 1.0;
    // The clamp matters at the start: for a duration of 604800 s the timer opens at 608400 because
    // of the extra hour, giving about -0.006. Bots therefore stay on their start scores for that
    // first hour.
    const auto t = static_cast<float>(std::clamp(elapsed, 0.0, 1.0));
    std::vector<LeaderboardProfile> profiles = GetActiveProfiles();
    // Linear from start to end, cut to a whole number: start 10, end 110 and t = 0.25 give 35. It
    // is recomputed from the two fixed scores, so repeated calls do not add up.
    for (LeaderboardProfile& profile : profiles)
        if (!profile.isPlayer)
            profile.botCurrentScore = static_cast<int32_t>(
                static_cast<float>(profile.botStartScore) +
                t * static_cast<float>(profile.botEndScore - profile.botStartScore));
    const int32_t trophies = PlayerTrophies();
    // Trophies are read once so that every comparison uses the same value. Ties keep their saved
    // order, which stops equal profiles from swapping places between updates.
    std::stable_sort(profiles.begin(), profiles.end(), [trophies](const auto& a, const auto& b) {
        return a.GetCurrentScore(trophies) > b.GetCurrentScore(trophies);
    });
    // Ranks count from 0, so the leader has rank 0.
    for (size_t i = 0; i < profiles.size(); ++i) profiles[i].rank = static_cast<int32_t>(i);
    Save(profiles);
}

void LeaderboardController::ResetLeaderboard() {
    InventoryController& inventory = InventoryController::Instance();
    inventory.RemoveItems(std::string(GameConfig::TrophyId), inventory.GetAmount(GameConfig::TrophyId));
    ResetTimer();
    ResetProfiles();
    // Must come last: ResetProfiles saves the list unsorted and unranked, and the new end date is
    // needed to bring the bots back to their start scores.
    UpdateBotProfiles();
}

// Whole days only: 129600 s, a day and a half, counts as 1.
int32_t LeaderboardController::Days() { return std::max(GameConfig::Current().LeaderboardDuration, 0) / 86400; }

void LeaderboardController::ResetTimer() {
    // A period of zero or less ends where it starts, without the opening grace hour.
    const engine::DateTime now = engine::Clock::Now();
    Database::Instance().SetData(
        kEndDateKey, GameConfig::Current().LeaderboardDuration > 0 ? now.AddDays(Days()).AddHours(1.0) : now, true);
}

void LeaderboardController::ResetProfiles() {
    const int32_t bots = std::max(GameConfig::Current().LeaderboardBotCount, 0);
    // Rounds down, so 9 bots split into 4 that start at 0 and 5 with a head start.
    const int32_t half = static_cast<int32_t>(static_cast<float>(bots) * 0.5f);
    std::vector<LeaderboardProfile> profiles;
    for (int32_t i = 0; i < half; ++i) profiles.push_back(CreateProfile(0, false));
    for (int32_t i = half; i < bots; ++i)
        profiles.push_back(CreateProfile(engine::Random::Range(2, WinTrophies()), false));
    // Added last, so on the first sort the player ranks behind any bot with an equal score.
    profiles.push_back(CreateProfile(0, true));
    Save(profiles);
}

LeaderboardProfile LeaderboardController::CreateProfile(int32_t startScore, bool isPlayer) const {
    LeaderboardProfile profile;
    profile.isPlayer = isPlayer;
    if (isPlayer) {
        profile.name = "You";
        return profile;
    }
    const GameConfig& config = GameConfig::Current();
    profile.name = MultiplayerNames::Instance().Generate();
    profile.botStartScore = startScore;
    const int32_t b = engine::Random::Range(1, config.SessionPlayingPerDay + 1);
    const int32_t c = engine::Random::Range(1, config.TrophyModePlayingPerDay + 1);
    const int32_t w = engine::Random::Range(3, WinTrophies());
    // The three draws are made once and hold for the whole period: 7 days with b = 2, c = 3 and w
    // = 5 end at 210.
    profile.botEndScore = Days() * b * c * w;
    return profile;
}

void LeaderboardController::Save(const std::vector<LeaderboardProfile>& profiles) {
    Database::Instance().SetData(kProfilesKey, std::make_shared<std::vector<LeaderboardProfile>>(profiles), true);
}

} // namespace game
