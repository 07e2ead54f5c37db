#include "app/Steering.h"

#include "engine/input/InputInjector.h"
#include "engine/loop/Time.h"
#include "engine/math/Vector2.h"
#include "engine/object/Transform.h"
#include "world/player/PlayerController.h"

namespace app {
namespace {

// Where the finger goes down: the middle of the lower screen, clear of the HUD.
const engine::Vector2 kFinger(540, 700);
// How far the finger leans from there (any lean gives full speed).
constexpr float kLean = 150.0f;
// Less headway than this over a check means something is in the way.
constexpr double kCheckSeconds = 1.0;
constexpr float kHeadway = 0.2f;
constexpr double kDetourSeconds = 1.0;

engine::Vector3 GroundOffset(const engine::Vector3& target) {
    game::PlayerController* player = game::PlayerController::Instance();
    if (player == nullptr) return engine::Vector3::zero();
    engine::Vector3 d = target - player->transform()->position();
    d.y = 0;
    return d;
}

} // namespace

FingerSteer::~FingerSteer() { Lift(); }

void FingerSteer::Aim(const engine::Vector3& target) {
    const double now = engine::Time::unscaledTime();
    const engine::Vector3 toward = GroundOffset(target).normalized();
    if (!down_) {
        // The press itself must land before the lean: the player takes the lean from
        // where the finger went down.
        engine::InputInjector::Press(kFinger);
        down_ = true;
        checkAt_ = now;
        checkDistance_ = GroundDistanceTo(target);
        detourUntil_ = 0.0;
        return;
    }
    if (sidesteps_ && now >= detourUntil_ && now - checkAt_ >= kCheckSeconds) {
        const float distance = GroundDistanceTo(target);
        if (checkDistance_ - distance < kHeadway) {
            detour_ = engine::Vector3(-toward.z, 0.0f, toward.x) * side_;
            side_ = -side_;
            detourUntil_ = now + kDetourSeconds;
        }
        checkAt_ = now + (now < detourUntil_ ? kDetourSeconds : 0.0);
        checkDistance_ = distance;
    }
    const engine::Vector3 d = now < detourUntil_ ? (detour_ + toward * 0.5f).normalized() : toward;
    engine::InputInjector::MoveTo(kFinger + engine::Vector2(d.x, d.z) * kLean);
}

void FingerSteer::Lift() {
    if (!down_) return;
    engine::InputInjector::Release();
    down_ = false;
}

float GroundDistanceTo(const engine::Vector3& target) { return GroundOffset(target).magnitude(); }

} // namespace app
