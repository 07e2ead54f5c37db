// `walk X Z`: the player walks to a point of the camp the way a player steers
// there, a finger held on the screen and moved like a joystick, re-aimed every
// frame (the camera turns and the rider has momentum, so a fixed drag rarely
// ends where it was meant to).
#include <cstdio>
#include <string>

#include "app/CommandTable.h"
#include "app/StateDump.h"
#include "engine/input/InputInjector.h"
#include "engine/loop/Engine.h"
#include "engine/loop/Time.h"
#include "engine/object/Transform.h"
#include "world/player/PlayerController.h"

namespace app {
namespace {

constexpr double kMaxWorld = 100'000.0;
constexpr double kMaxWalkSeconds = 120.0;
// Where the finger goes down: the middle of the lower screen, clear of the HUD.
const engine::Vector2 kFinger(540, 700);
// How far the finger leans from where it went down (any lean gives full speed).
constexpr float kLean = 150.0f;
// Progress under this over kStuckSeconds means something blocks the way.
constexpr float kStuckProgress = 0.1f;
constexpr double kStuckSeconds = 3.0;

engine::Vector3 Offset(const engine::Vector3& target) {
    engine::Vector3 d = target - game::PlayerController::Instance()->transform()->position();
    d.y = 0;
    return d;
}

std::string Where() {
    const engine::Vector3 p = game::PlayerController::Instance()->transform()->position();
    char text[64];
    std::snprintf(text, sizeof text, "(%.2f, %.2f)", static_cast<double>(p.x), static_cast<double>(p.z));
    return text;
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
            return ctx.Fail("walk: the player cannot move now: a highlight, the growing land circle or an open "
                            "panel holds it (\"show camera\" says which; wait or tap it away)");
        }
        if (engine::InputInjector::Busy()) return ctx.Fail("walk: a gesture is still playing");

        const engine::Vector3 target(static_cast<float>(*x), 0.0f, static_cast<float>(*z));
        const double start = engine::Time::unscaledTime();
        double checkpointAt = start;
        float checkpointDistance = Offset(target).magnitude();
        engine::InputInjector::Press(kFinger);
        engine::Engine::Step();
        std::string stopped;
        while (Offset(target).magnitude() > *reach) {
            const double now = engine::Time::unscaledTime();
            if (game::PlayerController::Instance() == nullptr) {
                stopped = "the player is gone";
                break;
            }
            if (now - start > kMaxWalkSeconds) {
                stopped = "still walking after " + std::to_string(static_cast<int>(kMaxWalkSeconds)) + " s";
                break;
            }
            if (now - checkpointAt >= kStuckSeconds) {
                if (checkpointDistance - Offset(target).magnitude() < kStuckProgress) {
                    stopped = "stuck: something blocks the way (an obstacle, the edge of the land circle, a "
                              "panel holding the player)";
                    break;
                }
                checkpointAt = now;
                checkpointDistance = Offset(target).magnitude();
            }
            const engine::Vector3 d = Offset(target).normalized();
            engine::InputInjector::MoveTo(kFinger + engine::Vector2(d.x, d.z) * kLean);
            engine::Engine::Step();
        }
        engine::InputInjector::Release();
        engine::Engine::Step();
        if (game::PlayerController::Instance() == nullptr) return ctx.Fail("walk: the player is gone");
        char distance[32];
        std::snprintf(distance, sizeof distance, "%.2f", static_cast<double>(Offset(target).magnitude()));
        if (!stopped.empty()) {
            return ctx.Fail("walk: " + stopped + "; the player is at " + Where() + ", " + distance + " from the target");
        }
        ctx.out << "walk: the player is at " << Where() << ", " << distance << " from the target\n";
        PrintClock(ctx.out);
        return true;
    }};

} // namespace
} // namespace app
