/*
 * Moves a figure between random points, using thinkTime and isMoving as its state. The countdown
 * runs only while the figure stands; passing below zero it picks a goal, and the distance to that
 * goal then holds the countdown until arrival.
 */
#include "camp/dinos/BabyDinoCampController.h"

#include <algorithm>

#include "camp/CampFeedback.h"
#include "core/config/GameConfig.h"
#include "core/util/Utils.h"
#include "engine/anim/Animator.h"
#include "engine/loop/Time.h"
#include "engine/math/Quaternion.h"
#include "engine/object/GameObject.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/util/Random.h"
#include "world/dinos/DinoController.h"

namespace game {

engine::Vector3 BabyDinoCampController::RandomCampPoint() {
    engine::Vector3 direction{engine::Random::Range(-1.0f, 1.0f), 0.0f, engine::Random::Range(-1.0f, 1.0f)};
    // A draw too close to zero has no usable direction and yields the centre itself, the world
    // origin.
    direction = direction.magnitude() > 0.00001f ? direction.normalized() : engine::Vector3::zero();
    const engine::Vector2 range = GameConfig::Current().BabyDinoSpawnDistanceFromCenter;
    return direction * engine::Random::Range(range.x, range.y);
}

void BabyDinoCampController::Init(game::DinoController* figure, int layer) {
    dinoController = figure;
    gameObject()->SetLayerRecursively(layer);
}

engine::Animator* BabyDinoCampController::FigureAnimator() const {
    // The figure's own animator is the one a mount would drive.
    return gameObject()->GetComponentInChildren<engine::Animator>();
}

void BabyDinoCampController::Update() {
    const float dt = engine::Time::deltaTime();
    if (!isMoving) thinkTime -= dt;
    if (thinkTime < 0.0f) {
        gotoPosition = RandomCampPoint();
        thinkTime = engine::Random::Range(kMinThink, kMaxThink);
        didPlay = false;
    } else if (thinkTime < kGreetBelow && !didPlay) {
        // Off screen the greeting is skipped but still counts as done, so it is not made up for
        // later. With 8 seconds drawn, the figure stands 3 before this point.
        if (Utils::IsVisible(transform()->position())) {
            if (engine::Animator* animator = FigureAnimator()) animator->SetTrigger("Attack");
            camp::SpawnEffect(kGreetVFX, transform()->position());
        }
        didPlay = true;
    }
    const engine::Vector3 at = transform()->position();
    engine::Vector3 toGoal = gotoPosition - at;
    // Height is left out, so it neither delays arrival nor changes while walking.
    toGoal.y = 0.0f;
    const bool moving = toGoal.sqrMagnitude() > 1.0f;
    if (moving) {
        const float distance = toGoal.magnitude();
        // Capped at the remaining distance so a long frame cannot overshoot. The distance is above
        // 1 here, which keeps the divisions below valid.
        const float step = std::min(kSpeed * dt, distance);
        transform()->SetPosition(at + toGoal * (step / distance));
        transform()->SetRotation(engine::Quaternion::LookRotation(toGoal / distance));
    }
    if (moving != isMoving) {
        isMoving = moving;
        if (engine::Animator* animator = FigureAnimator()) animator->SetBool("Run", moving);
    }
}

STONECLAW_COMPONENT(BabyDinoCampController);

} // namespace game
