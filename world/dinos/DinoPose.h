#pragma once
// What every dinosaur model does to show its growth and play a state: shared by
// the game's figures (DinoController) and the developer's model stepper
// (DinoControll), which name their parts differently.
#include "engine/anim/Animator.h"
#include "engine/math/Vector2.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace game {

/// The parts of a model that growth moves; any may be missing, and that part stays as it is.
struct DinoGrowthRig {
    /// Scaled uniformly between minMaxScale.x (young) and .y (adult).
    engine::Transform* body = nullptr;
    engine::Vector2 minMaxScale{1.0f, 1.0f};
    /// Its blend shape 0 is the young body.
    engine::SkinnedMeshRenderer* bodyMesh = nullptr;
    engine::Transform* eyeLeft = nullptr;
    engine::Transform* eyeRight = nullptr;
    /// Where each eye sits at growth 0 and at growth 1.
    engine::Transform* eyeLeftYoung = nullptr;
    engine::Transform* eyeLeftOld = nullptr;
    engine::Transform* eyeRightYoung = nullptr;
    engine::Transform* eyeRightOld = nullptr;

    /// The rig of a model's linked parts (each may be unset): the eyes are their renderers' objects.
    static DinoGrowthRig Of(const engine::Ref<engine::Transform>& body, engine::Vector2 minMaxScale,
                            const engine::Ref<engine::SkinnedMeshRenderer>& bodyMesh,
                            const engine::Ref<engine::SkinnedMeshRenderer>& eyeLeft,
                            const engine::Ref<engine::SkinnedMeshRenderer>& eyeRight,
                            const engine::Ref<engine::Transform>& eyeLeftYoung,
                            const engine::Ref<engine::Transform>& eyeLeftOld,
                            const engine::Ref<engine::Transform>& eyeRightYoung,
                            const engine::Ref<engine::Transform>& eyeRightOld) {
        return {body.Get(),
                minMaxScale,
                bodyMesh.Get(),
                eyeLeft ? eyeLeft->transform() : nullptr,
                eyeRight ? eyeRight->transform() : nullptr,
                eyeLeftYoung.Get(),
                eyeLeftOld.Get(),
                eyeRightYoung.Get(),
                eyeRightOld.Get()};
    }
};

/// Poses the rig at growth t: scale and eye places at t clamped to 0..1, eye turns and the
/// young body shape ((1 - t) x 100) at t itself. A body mesh without shapes keeps its one look.
void PoseDinoGrowth(const DinoGrowthRig& rig, float t);

/// Switches the model's animator to integer "State" `state`, firing "Reset" first while a
/// state runs (State neither 0 nor above 96).
void PlayDinoState(engine::Animator& animator, int state);

} // namespace game
