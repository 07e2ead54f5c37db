#include "app/Steering.h"

#include <algorithm>
#include <limits>

#include "core/util/Utils.h"
#include "engine/input/InputInjector.h"
#include "engine/loop/Time.h"
#include "engine/math/Vector2.h"
#include "engine/object/Transform.h"
#include "world/player/PlayerController.h"

namespace app {
namespace {

// Where the finger goes down: the middle of the lower screen, clear of the HUD.
const engine::Vector2 kFinger(540, 700);
// Where else it goes down when a widget covers that place (a building's widget follows its
// building and may stand there as long as the rider does): the open middle of the screen,
// nearest first, each far enough from the HUD's edges for a full lean.
const engine::Vector2 kOtherFingers[] = {{540, 500}, {540, 900}, {330, 700}, {750, 700}, {330, 500},
                                         {750, 500}, {330, 900}, {750, 900}, {540, 1100}, {330, 1100},
                                         {750, 1100}, {540, 1300}};
// How far the finger leans from there (any lean gives full speed).
constexpr float kLean = 150.0f;
// Moving less than this over a check means something is in the way.
constexpr double kCheckSeconds = 0.3;
constexpr float kLeastProgress = 0.15f;
// Seconds of the first sidestep; each one blocked in turn lasts twice as long, up to the last.
constexpr double kFirstDetour = 0.6;
constexpr double kLongestDetour = 3.0;
// Getting this much nearer the target between two blocks means the last obstacle is passed.
constexpr float kRealGain = 1.0f;

engine::Vector3 GroundOffset(const engine::Vector3& target) {
    if (game::PlayerController::Instance() == nullptr) return engine::Vector3::zero();
    engine::Vector3 d = target - PlayerPosition();
    d.y = 0;
    return d;
}

} // namespace

engine::Vector2 FingerPoint() {
    // A press on a widget is the widget's, not the camp's: the camera would never drag.
    if (!game::Utils::IsOnUI(kFinger)) return kFinger;
    for (const engine::Vector2& other : kOtherFingers)
        if (!game::Utils::IsOnUI(other)) return other;
    return kFinger;
}

FingerSteer::~FingerSteer() { Lift(); }

void FingerSteer::Aim(const engine::Vector3& target) {
    const double now = engine::Time::unscaledTime();
    const engine::Vector3 toward = GroundOffset(target).normalized();
    if (!down_) {
        // The press itself must land before the lean: the player takes the lean from
        // where the finger went down.
        press_ = FingerPoint();
        engine::InputInjector::Press(press_);
        down_ = true;
        checkAt_ = now + kCheckSeconds;
        checkFrom_ = PlayerPosition();
        detourUntil_ = 0.0;
        detourSeconds_ = kFirstDetour;
        lastBlockDistance_ = std::numeric_limits<float>::max();
        return;
    }
    if (now >= checkAt_) {
        engine::Vector3 moved = PlayerPosition() - checkFrom_;
        moved.y = 0;
        if (moved.magnitude() < kLeastProgress) {
            // Blocked during a sidestep, or again no nearer than at the last block (the
            // obstacle is wider on this side, or the rider slid back to the same corner):
            // the other way, and longer.
            const float distance = GroundOffset(target).magnitude();
            if (now < detourUntil_ || distance > lastBlockDistance_ - kRealGain) {
                side_ = -side_;
                detourSeconds_ = std::min(detourSeconds_ * 2, kLongestDetour);
            }
            lastBlockDistance_ = distance;
            detourUntil_ = now + detourSeconds_;
        }
        checkAt_ = now + kCheckSeconds;
        checkFrom_ = PlayerPosition();
    }
    const engine::Vector3 d = now < detourUntil_ ? engine::Vector3(-toward.z, 0.0f, toward.x) * side_ : toward;
    engine::InputInjector::MoveTo(press_ + engine::Vector2(d.x, d.z) * kLean);
}

void FingerSteer::Lift() {
    if (!down_) return;
    engine::InputInjector::Release();
    down_ = false;
}

engine::Vector3 PlayerPosition() {
    game::PlayerController* player = game::PlayerController::Instance();
    return player == nullptr ? engine::Vector3::zero() : player->transform()->position();
}

float GroundDistanceTo(const engine::Vector3& target) { return GroundOffset(target).magnitude(); }

} // namespace app
