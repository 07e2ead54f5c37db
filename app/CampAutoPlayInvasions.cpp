// The default run's player and the camp's invasions: while an invasion locks
// resources inside its circle, the player walks into the circle and bites the
// nearest invader (the band sets on a player inside the circle) until the last
// one falls; the egg it drops is the hatching step's. A fight that drags on is
// left for a minute of camp work, then taken up again.
#include <string>

#include "app/CampAutoPlay.h"
#include "app/Steering.h"
#include "modes/invasion/InvasionSpawner.h"
#include "modes/invasion/NPCInvasionControllers.h"
#include "world/characters/HPController.h"

namespace app {
namespace {

// Seconds of fighting before the player leaves an invasion for a while, and how long.
constexpr double kInvasionLimit = 180.0;
constexpr double kInvasionPause = 60.0;

game::NPCInvasionEnemyController* NearestInvader(const game::InvasionSpawner& spawner, engine::Vector3 from) {
    game::NPCInvasionEnemyController* nearest = nullptr;
    float best = 0.0f;
    for (const auto& enemy : spawner.Enemies()) {
        if (!enemy || enemy->GetHPController() == nullptr || enemy->GetHPController()->IsDead()) continue;
        engine::Vector3 d = enemy->transform()->position() - from;
        d.y = 0.0f;
        if (nearest == nullptr || d.sqrMagnitude() < best) {
            nearest = enemy.Get();
            best = d.sqrMagnitude();
        }
    }
    return nearest;
}

std::string At(engine::Vector3 p) {
    char text[64];
    std::snprintf(text, sizeof text, "(%.1f, %.1f)", static_cast<double>(p.x), static_cast<double>(p.z));
    return text;
}

} // namespace

bool CampAutoPlay::StartInvasionFight() {
    const game::InvasionSpawner* spawner = game::InvasionSpawner::Instance();
    if (Now() < invasionNextTry_ || spawner == nullptr || !spawner->IsActive() ||
        spawner->LockedCount() == 0 || NearestInvader(*spawner, PlayerPosition()) == nullptr)
        return false;
    Say("fights the invasion at " + At(spawner->SpawnCenter()) + ": " +
        std::to_string(spawner->Enemies().size()) + " invaders lock " +
        std::to_string(spawner->LockedCount()) + " resources");
    Enter(Step::Invasion);
    return true;
}

void CampAutoPlay::TickInvasion() {
    const game::InvasionSpawner* spawner = game::InvasionSpawner::Instance();
    game::NPCInvasionEnemyController* invader =
        spawner != nullptr && spawner->IsActive() ? NearestInvader(*spawner, PlayerPosition()) : nullptr;
    if (invader == nullptr) {
        LiftFinger();
        if (spawner != nullptr && !spawner->IsActive()) Say("clears the invasion");
        Enter(Step::Decide);
        return;
    }
    if (SinceStep() > kInvasionLimit) {
        LiftFinger();
        Say("leaves the invasion for now");
        invasionNextTry_ = Now() + kInvasionPause;
        Enter(Step::Decide);
        return;
    }
    // The rider bites whatever is in reach: walking into the nearest invader is the fight.
    finger_.Aim(invader->transform()->position());
}

} // namespace app
