/*
 * Applies a growth value to a rig's body scale, eyes and first blend shape, and switches an
 * animator between numbered states. PoseDinoGrowth passes PoseEye both the clamped and the raw
 * value, since position and scale use one and rotation the other.
 */
#include "world/dinos/DinoPose.h"

#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"

namespace game {
namespace {

void PoseEye(engine::Transform* eye, const engine::Transform* young, const engine::Transform* old, float a, float t) {
    if (eye == nullptr || young == nullptr || old == nullptr) return;
    eye->SetPosition(engine::Vector3::Lerp(young->position(), old->position(), a));
    eye->SetLocalScale(engine::Vector3::Lerp(young->localScale(), old->localScale(), a));
    eye->SetRotation(engine::Quaternion::Slerp(young->rotation(), old->rotation(), t));
}

} // namespace

void PoseDinoGrowth(const DinoGrowthRig& rig, float t) {
    const float a = engine::Mathf::Clamp01(t);
    if (rig.body != nullptr) {
        // With a range of 0.4 to 1, growth 0.5 gives a scale of 0.7.
        const float scale = rig.minMaxScale.x + a * (rig.minMaxScale.y - rig.minMaxScale.x);
        rig.body->SetLocalScale(engine::Vector3{scale, scale, scale});
    }
    PoseEye(rig.eyeLeft, rig.eyeLeftYoung, rig.eyeLeftOld, a, t);
    PoseEye(rig.eyeRight, rig.eyeRightYoung, rig.eyeRightOld, a, t);
    if (rig.bodyMesh != nullptr && rig.bodyMesh->blendShapeCount() > 0)
        rig.bodyMesh->SetBlendShapeWeight(0, (1.0f - t) * 100.0f);
}

void PlayDinoState(engine::Animator& animator, int state) {
    static const int stateId = engine::Animator::StringToHash("State");
    static const int resetId = engine::Animator::StringToHash("Reset");
    // Read before SetInteger overwrites it; going from 3 to 5 fires Reset, going from 0 to 5 does
    // not.
    const int running = animator.GetInteger(stateId);
    if (running != 0 && running <= 96) animator.SetTrigger(resetId);
    animator.SetInteger(stateId, state);
}

} // namespace game
