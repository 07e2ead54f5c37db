// The leaderboard in every state dump: `leaderboard` (the time left, whether the
// period has ended and its reward is due, the player's trophies and the
// profiles in rank order with their scores).
#include "app/StateDump.h"
#include "core/config/GameConfig.h"
#include "modes/leaderboard/LeaderboardController.h"
#include "world/inventory/InventoryController.h"

namespace app {
namespace {

engine::Json LeaderboardSection() {
    const game::LeaderboardController& board = game::LeaderboardController::Instance();
    const int32_t trophies = game::InventoryController::Instance().GetAmount(game::GameConfig::TrophyId);
    engine::Json profiles = engine::Json::array();
    for (const game::LeaderboardProfile& profile : board.GetActiveProfiles())
        profiles.push_back({{"rank", profile.rank},
                            {"name", profile.name},
                            {"player", profile.isPlayer},
                            {"score", profile.GetCurrentScore(trophies)},
                            {"start", profile.botStartScore},
                            {"end", profile.botEndScore}});
    return {{"timeLeft", board.GetTimer()},
            {"ended", board.HasEnded()},
            {"rewardDue", board.RewardEnd()},
            {"trophies", trophies},
            {"profiles", std::move(profiles)}};
}

[[maybe_unused]] const bool kSections = [] {
    RegisterStateSection("leaderboard", LeaderboardSection);
    return true;
}();

} // namespace
} // namespace app
