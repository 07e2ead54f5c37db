// `walk X Z`: the player walks to a point of the camp, steered the way a player
// steers there (app/Steering.h), and says where it stopped.
#include <cstdio>
#include <string>

#include "app/CommandTable.h"
#include "app/Covers.h"
#include "app/StateDump.h"
#include "app/Steering.h"
#include "engine/input/InputInjector.h"
#include "engine/loop/Engine.h"
#include "engine/loop/Time.h"
#include "engine/object/Transform.h"
#include "world/player/PlayerController.h"

namespace app {
namespace {

constexpr double kMaxWorld = 100'000.0;
constexpr double kMaxWalkSeconds = 120.0;
// Progress under this over kStuckSeconds means something blocks the way.
constexpr float kStuckProgress = 0.1f;
constexpr double kStuckSeconds = 3.0;
// The game may take control on the way (unlock animations, one after another, a growing
// circle): waited out up to this long, then named.
constexpr double kMaxHoldSeconds = 30.0;

std::string Where() {
    const engine::Vector3 p = game::PlayerController::Instance()->transform()->position();
    char text[64];
    std::snprintf(text, sizeof text, "(%.2f, %.2f)", static_cast<double>(p.x), static_cast<double>(p.z));
    return text;
}

/// Why a walk under way makes no progress, as specific as the screen tells.
std::string WhatBlocks() {
    if (std::string cover = CoverAt(FingerPoint()); !cover.empty()) return cover + " covers the screen where the finger steers";
    if (std::string holder = WhatHoldsThePlayer(); !holder.empty()) return holder;
    return "something blocks the way (an obstacle or the edge of the land circle)";
}

const CommandRegistration kWalk{
    "walk", "walk X Z [REACH]",
    "steer the player with a held finger to the ground point X, Z (world units) until within REACH (1)",
    [](CommandContext& ctx, CommandArgs args) {
        if (!ArgCount(ctx, "walk", args, 2, 3)) return false;
        auto x = NumberArg(ctx, "walk", "X", args[0], -kMaxWorld, kMaxWorld);
        if (!x) return false;
        auto z = NumberArg(ctx, "walk", "Z", args[1], -kMaxWorld, kMaxWorld);
        if (!z) return false;
        auto reach = args.size() > 2 ? NumberArg(ctx, "walk", "REACH", args[2], 0.1, kMaxWorld) : 1.0;
        if (!reach) return false;
        game::PlayerController* player = game::PlayerController::Instance();
        if (player == nullptr) return ctx.Fail("walk: no player in the loaded scenes (\"boot\" opens the camp)");
        if (player->DisableControl) {
            const std::string holder = WhatHoldsThePlayer();
            return ctx.Fail("walk: the player cannot move now: " +
                            (holder.empty() ? std::string("something holds it") : holder) +
                            " (wait, or answer it: \"buttons\" shows what can be pressed)");
        }
        if (const std::string cover = CoverAt(FingerPoint()); !cover.empty()) {
            return ctx.Fail("walk: " + cover + " covers the screen where the finger steers (answer it first: " +
                            "\"buttons\" shows what can be pressed)");
        }
        if (engine::InputInjector::Busy()) return ctx.Fail("walk: a gesture is still playing");

        const engine::Vector3 target(static_cast<float>(*x), 0.0f, static_cast<float>(*z));
        const double start = engine::Time::unscaledTime();
        double checkpointAt = start;
        float checkpointDistance = GroundDistanceTo(target);
        double heldSince = -1.0;
        std::string stopped;
        {
            FingerSteer finger;
            while (GroundDistanceTo(target) > *reach) {
                const double now = engine::Time::unscaledTime();
                if (game::PlayerController::Instance() == nullptr) {
                    stopped = "the player is gone";
                    break;
                }
                if (now - start > kMaxWalkSeconds) {
                    stopped = "still walking after " + std::to_string(static_cast<int>(kMaxWalkSeconds)) + " s";
                    break;
                }
                if (game::PlayerController::Instance()->DisableControl) {
                    // A finger held through a hold no longer steers once control returns (the
                    // camera drops the drag), so it lifts and goes down again afterwards, as a
                    // player's does; the time held is no lack of progress.
                    if (heldSince < 0.0) heldSince = now;
                    if (now - heldSince > kMaxHoldSeconds) {
                        const std::string holder = WhatHoldsThePlayer();
                        stopped = "held for " + std::to_string(static_cast<int>(kMaxHoldSeconds)) + " s: " +
                                  (holder.empty() ? std::string("something holds the player") : holder);
                        break;
                    }
                    finger.Lift();
                    checkpointAt = now;
                    checkpointDistance = GroundDistanceTo(target);
                    engine::Engine::Step();
                    continue;
                }
                heldSince = -1.0;
                if (now - checkpointAt >= kStuckSeconds) {
                    if (checkpointDistance - GroundDistanceTo(target) < kStuckProgress) {
                        stopped = "stuck: " + WhatBlocks();
                        break;
                    }
                    checkpointAt = now;
                    checkpointDistance = GroundDistanceTo(target);
                }
                finger.Aim(target);
                engine::Engine::Step();
            }
        }
        engine::Engine::Step();  // the lift lands
        if (game::PlayerController::Instance() == nullptr) return ctx.Fail("walk: the player is gone");
        char distance[32];
        std::snprintf(distance, sizeof distance, "%.2f", static_cast<double>(GroundDistanceTo(target)));
        if (!stopped.empty()) {
            return ctx.Fail("walk: " + stopped + "; the player is at " + Where() + ", " + distance + " from the target");
        }
        ctx.out << "walk: the player is at " << Where() << ", " << distance << " from the target\n";
        PrintClock(ctx.out);
        return true;
    }};

} // namespace
} // namespace app
