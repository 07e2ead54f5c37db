// The arena in every state dump: `arena` (the attempts and their refresh time;
// in a match the placement, bots left, the circle, the rider's power, the
// nearest bots with their state and target, and the HUDs: the remaining strip,
// the feed's rows, the ranking).
#include <algorithm>
#include <vector>

#include "app/StateDump.h"
#include "core/scene/SceneCache.h"
#include "engine/object/Find.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "modes/arena/LastManStandingAttempts.h"
#include "modes/arena/LastManStandingBuildingController.h"
#include "modes/arena/LastManStandingObjectiveController.h"
#include "modes/arena/MultiplayerBotAIController.h"
#include "modes/arena/MultiplayerBotStatController.h"
#include "screens/modes/ArenaMatchHUDs.h"
#include "screens/modes/ArenaOverlays.h"
#include "world/characters/HPController.h"
#include "world/land/CircleLandController.h"
#include "world/player/PlayerController.h"
#include "world/stats/PlayerStatController.h"

namespace app {
namespace {

// Every state without a case of its own reads as "roaming", so a state added to the enum needs a
// case here to be told apart.
const char* StateName(game::MultiplayerBotAIController::State state) {
    switch (state) {
    case game::MultiplayerBotAIController::State::Attacking: return "attacking";
    case game::MultiplayerBotAIController::State::Flee: return "fleeing";
    default: return "roaming";
    }
}

// What the match's HUDs show: the remaining strip, the feed's rows on screen, the ranking.
engine::Json HudSection() {
    // "remaining" and "bar" are left out when the strip or its widget is missing, while "feed" and
    // "ranking" are always present, if only as empty lists.
    engine::Json hud = engine::Json::object();
    if (const auto* strip = game::LastManStandingObjectiveHUD::Instance()) {
        if (strip->ProgressLabel) hud["remaining"] = strip->ProgressLabel->text();
        if (strip->Progress) hud["bar"] = strip->Progress->value();
    }
    engine::Json feed = engine::Json::array();
    // activeInHierarchy also drops rows hidden through a parent. The killer comes first: "A x B"
    // means A eliminated B.
    for (const auto* row : engine::FindObjectsOfType<game::LastManStandingEliminationComponent>())
        if (row->gameObject()->activeInHierarchy() && row->KillerName && row->VictimName)
            feed.push_back(row->KillerName->text() + " x " + row->VictimName->text());
    hud["feed"] = std::move(feed);
    engine::Json ranking = engine::Json::array();
    // activeSelf looks at the row's own flag alone, so unlike the feed, a hidden parent does not
    // remove a row from the ranking.
    if (const auto* board = engine::FindObjectOfType<game::LastManStandingLeaderboardHUD>())
        for (const auto& row : board->Components)
            if (row && row->gameObject()->activeSelf() && row->NameLabel && row->PowerLabel)
                ranking.push_back(row->NameLabel->text() + " " + row->PowerLabel->text());
    hud["ranking"] = std::move(ranking);
    return hud;
}

// Builds the answer in two layers: the attempts come first and are always there, then the match's
// keys are added only if a match controller exists.
engine::Json ArenaSection() {
    namespace attempts = game::LastManStandingAttempts;
    const int64_t now = attempts::NowUnix();
    // A negative refresh time means none is set and goes out as -1. Otherwise it is the distance
    // from now: a refresh time of 1000 at 940 gives 60.
    engine::Json out = {{"attempts", attempts::Attempts()},
                        {"maxAttempts", attempts::MaxAttempts()},
                        {"refreshIn", attempts::RefreshTime() < 0 ? -1 : attempts::RefreshTime() - now}};
    if (const auto* building = game::LastManStandingBuildingController::Instance())
        out["building"] = {{"locked", building->IsLocked()}, {"inside", building->IsPlayerInside()}};
    // Read before the match test, so the rank can appear even when no match controller exists.
    if (const auto& result = game::SceneCache::Instance().ActiveMultiplayer) out["rank"] = result->PlayerRank;
    const auto* match = game::LastManStandingObjectiveController::Instance();
    if (match == nullptr) return out;
    out["active"] = match->IsActive();
    out["botsLeft"] = match->CurrentEnemies();
    out["botsAtStart"] = match->TotalEnemies();
    if (const auto* circle = game::CircleLandController::Instance()) out["circle"] = circle->GetDiameter();
    const game::PlayerController* player = game::PlayerController::Instance();
    engine::Vector3 from;
    // Without a player "from" keeps its default value, and the sorting and distances below are
    // measured from there.
    if (player != nullptr) {
        from = player->transform()->position();
        if (const auto* stats = player->GetComponent<game::PlayerStatController>()) out["power"] = stats->PowerLevel;
    }
    std::vector<const game::MultiplayerBotStatController*> bots;
    // The raw pointers serve only this call: they are gathered, sorted and read before it returns,
    // and must not be kept. Empty references are dropped here, so the comparison can dereference
    // freely.
    for (const auto& bot : match->Enemies())
        if (bot) bots.push_back(bot.Get());
    // Squared distances order the bots just as real ones do (25 and 36 for 5 and 6 away) and spare
    // the root. The stable sort keeps bots at equal distance in the order of Enemies().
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
        // A missing "target" key means the bot has no AI component; an empty string means it has
        // one but no target.
        if (const auto* ai = bot->GetComponent<game::MultiplayerBotAIController>()) {
            entry["state"] = StateName(ai->CurrentState());
            const game::HPController* target = ai->TargetHPController();
            entry["target"] = target ? target->gameObject()->name() : std::string();
        }
        nearest.push_back(std::move(entry));
    }
    out["nearest"] = std::move(nearest);
    out["hud"] = HudSection();
    return out;
}

// Registered during static initialisation, before any dump can ask for the section.
[[maybe_unused]] const bool kSections = [] {
    RegisterStateSection("arena", ArenaSection);
    return true;
}();

} // namespace
} // namespace app
