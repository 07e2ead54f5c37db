/*
 * Runs the shake as a coroutine that offsets the object from the rest position saved in Start and
 * puts it back at the end.
 */
#include "fx/effects/ObjectShake.h"

#include "engine/loop/Time.h"
#include "engine/object/GameObject.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/util/Random.h"

namespace game {

STONECLAW_COMPONENT(ObjectShake, FIELD(Time), FIELD(Distance), FIELD(DelayBetweenShakes));

void ObjectShake::Start() { startPos = transform()->localPosition(); }

void ObjectShake::Shake() {
    if (!gameObject()->activeSelf()) return;
    // Two routines would fight over the position. The stopped one never reaches its final reset,
    // but the new one ends at the same startPos.
    StopAllCoroutines();
    StartCoroutine(ShakeRoutine(engine::Ref<ObjectShake>(this)));
}

engine::Routine ObjectShake::ShakeRoutine(engine::Ref<ObjectShake> self) {
    self->timer = 0.0f;
    // The object may be destroyed during a wait, so self is tested again after each one.
    while (self && self->timer < self->Time) {
        // Adds one frame per step and leaves out the delay: with frames of 0.03 s and a Time of
        // 0.1, four steps run whatever the delay.
        self->timer += engine::Time::deltaTime();
        self->randomPos = self->startPos + engine::Random::insideUnitSphere() * self->Distance;
        self->transform()->SetLocalPosition(self->randomPos);
        if (self->DelayBetweenShakes > 0.0f) {
            co_await engine::Wait::Seconds(self->DelayBetweenShakes);
        } else {
            co_await engine::Wait::NextFrame();
        }
    }
    if (self) self->transform()->SetLocalPosition(self->startPos);
}

} // namespace game
