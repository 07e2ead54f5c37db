#pragma once
// Drives one young dinosaur figure wandering in the camp: it walks to a goal
// around the camp centre, stands, greets once with a heart when less than five
// seconds of standing remain, and picks the next goal when its standing time
// runs out (the first goal on its first frame).
#include "engine/math/Vector3.h"
#include "engine/object/ComponentT.h"
#include "engine/object/Ref.h"

namespace engine {
class Animator;
}

namespace game {

class DinoController;

class BabyDinoCampController : public engine::ComponentT<BabyDinoCampController> {
public:
    static constexpr float kSpeed = 1.5f;
    static constexpr float kMinThink = 5.0f;
    static constexpr float kMaxThink = 10.0f;
    /// Standing time left below which the figure greets.
    static constexpr float kGreetBelow = 5.0f;
    static constexpr const char* kGreetVFX = "heart_vfx";

    engine::Ref<game::DinoController> dinoController;
    /// Seconds of standing left before the next goal.
    float thinkTime = 0.0f;
    engine::Vector3 gotoPosition;
    bool isMoving = false;
    bool didPlay = false;

    /// Keeps the figure's model and moves the figure and its descendants to `layer`.
    void Init(game::DinoController* figure, int layer);
    /// A point around the camp centre at the configured distance: a random ground
    /// direction times a distance uniform in GameConfig's BabyDinoSpawnDistanceFromCenter.
    static engine::Vector3 RandomCampPoint();

protected:
    void Update() override;

private:
    engine::Animator* FigureAnimator() const;
};

} // namespace game
