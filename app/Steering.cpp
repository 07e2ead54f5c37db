#include "app/Steering.h"

#include "engine/input/InputInjector.h"
#include "engine/math/Vector2.h"
#include "engine/object/Transform.h"
#include "world/player/PlayerController.h"

namespace app {
namespace {

// Where the finger goes down: the middle of the lower screen, clear of the HUD.
const engine::Vector2 kFinger(540, 700);
// How far the finger leans from there (any lean gives full speed).
constexpr float kLean = 150.0f;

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
    if (!down_) {
        // The press itself must land before the lean: the player takes the lean from
        // where the finger went down.
        engine::InputInjector::Press(kFinger);
        down_ = true;
        return;
    }
    const engine::Vector3 d = GroundOffset(target).normalized();
    engine::InputInjector::MoveTo(kFinger + engine::Vector2(d.x, d.z) * kLean);
}

void FingerSteer::Lift() {
    if (!down_) return;
    engine::InputInjector::Release();
    down_ = false;
}

float GroundDistanceTo(const engine::Vector3& target) { return GroundOffset(target).magnitude(); }

} // namespace app
