#pragma once
// Shakes an object around its rest position for a short time (harvestables
// when hit): each step moves it to a random point within Distance of the rest
// position, then it settles back.
#include "engine/loop/Routine.h"
#include "engine/math/Vector3.h"
#include "engine/object/ComponentT.h"
#include "engine/object/Ref.h"

namespace game {

class ObjectShake : public engine::ComponentT<ObjectShake> {
public:
    /// Local rest position, taken when the component starts.
    engine::Vector3 startPos;
    float timer = 0.0f;
    engine::Vector3 randomPos;
    /// Seconds of shaking (counted over the frames a step runs).
    float Time = 0.1f;
    /// Radius of the shake.
    float Distance = 0.1f;
    /// Seconds between two steps (0: every frame).
    float DelayBetweenShakes = 0.0f;

    /// Restarts the shake, when the object itself is active.
    void Shake();

protected:
    void Start() override;

private:
    static engine::Routine ShakeRoutine(engine::Ref<ObjectShake> self);
};

} // namespace game
