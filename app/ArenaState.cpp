// The arena in every state dump: `arena` (the attempts and their refresh time;
// in a match the placement, bots left, the circle, the rider's power and the
// nearest bots with their state and target).
#include <algorithm>
#include <vector>

#include "app/StateDump.h"
#include "core/scene/SceneCache.h"
#include "modes/arena/LastManStandingAttempts.h"
#include "modes/arena/LastManStandingBuildingController.h"
#include "modes/arena/LastManStandingObjectiveController.h"
#include "modes/arena/MultiplayerBotAIController.h"
#include "modes/arena/MultiplayerBotStatController.h"
#include "world/characters/HPController.h"
#include "world/land/CircleLandController.h"
#include "world/player/PlayerController.h"
#include "world/stats/PlayerStatController.h"

namespace app {
namespace {

const char* StateName(game::MultiplayerBotAIController::State state) {
    switch (state) {
    case game::MultiplayerBotAIController::State::Attacking: return "attacking";
    case game::MultiplayerBotAIController::State::Flee: return "fleeing";
    default: return "roaming";
    }
}

engine::Json ArenaSection() {
    namespace attempts = game::LastManStandingAttempts;
    const int64_t now = attempts::NowUnix();
    engine::Json out = {{"attempts", attempts::Attempts()},
                        {"maxAttempts", attempts::MaxAttempts()},
                        {"refreshIn", attempts::RefreshTime() < 0 ? -1 : attempts::RefreshTime() - now}};
    if (const auto* building = game::LastManStandingBuildingController::Instance())
        out["building"] = {{"locked", building->IsLocked()}, {"inside", building->IsPlayerInside()}};
    if (const auto& result = game::SceneCache::Instance().ActiveMultiplayer) out["rank"] = result->PlayerRank;
    const auto* match = game::LastManStandingObjectiveController::Instance();
    if (match == nullptr) return out;
    out["active"] = match->IsActive();
    out["botsLeft"] = match->CurrentEnemies();
    out["botsAtStart"] = match->TotalEnemies();
    if (const auto* circle = game::CircleLandController::Instance()) out["circle"] = circle->GetDiameter();
    const game::PlayerController* player = game::PlayerController::Instance();
    engine::Vector3 from;
    if (player != nullptr) {
        from = player->transform()->position();
        if (const auto* stats = player->GetComponent<game::PlayerStatController>()) out["power"] = stats->PowerLevel;
    }
    std::vector<const game::MultiplayerBotStatController*> bots;
    for (const auto& bot : match->Enemies())
        if (bot) bots.push_back(bot.Get());
    std::stable_sort(bots.begin(), bots.end(), [&from](const auto* a, const auto* b) {
        return (a->transform()->position() - from).sqrMagnitude() < (b->transform()->position() - from).sqrMagnitude();
    });
    engine::Json nearest = engine::Json::array();
    for (size_t i = 0; i < bots.size() && i < 5; ++i) {
        const auto* bot = bots[i];
        engine::Json entry = {{"name", bot->MultiplayerBotData().Name},
                              {"mount", bot->MultiplayerBotData().DinoData.id},
                              {"power", bot->PowerLevel},
                              {"distance", (bot->transform()->position() - from).magnitude()}};
        if (const auto* ai = bot->GetComponent<game::MultiplayerBotAIController>()) {
            entry["state"] = StateName(ai->CurrentState());
            const game::HPController* target = ai->TargetHPController();
            entry["target"] = target ? target->gameObject()->name() : std::string();
        }
        nearest.push_back(std::move(entry));
    }
    out["nearest"] = std::move(nearest);
    return out;
}

[[maybe_unused]] const bool kSections = [] {
    RegisterStateSection("arena", ArenaSection);
    return true;
}();

} // namespace
} // namespace app
