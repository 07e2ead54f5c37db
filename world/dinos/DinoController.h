#pragma once
// The model of every dinosaur figure (the mount, the camp's babies, the
// figures of panels and rewards): shows the growth stage by scaling the body,
// moving the eyes between a young and an old pose and blending the body's
// young shape; carries the rider's saddle and, on a mount, the animator the
// rider's locomotion drives.
#include <string>
#include <string_view>

#include "engine/anim/Animator.h"
#include "engine/math/Vector2.h"
#include "engine/object/ComponentT.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace game {

class NPCController;

class DinoController : public engine::ComponentT<DinoController> {
public:
    /// The figure's animator; the rider's locomotion drives it once mounted.
    engine::Ref<engine::Animator> MountAnimator;
    /// Where the rider's model sits.
    engine::Ref<engine::Transform> SaddleTransform;
    /// Body scale at growth 0 (x) and 1 (y).
    engine::Vector2 dinoMinMaxScale{1.0f, 1.0f};
    /// The body's renderer; its blend shape 0 is the young body.
    engine::Ref<engine::SkinnedMeshRenderer> meshRenderer;
    /// The body that is scaled.
    engine::Ref<engine::Transform> dinoTransform;
    engine::Ref<engine::Transform> eyeLeftYoung;
    engine::Ref<engine::Transform> eyeRightYoung;
    engine::Ref<engine::Transform> eyeLeftOld;
    engine::Ref<engine::Transform> eyeRightOld;
    /// The eyes; their meshes carry the expressions as named blend shapes.
    engine::Ref<engine::SkinnedMeshRenderer> eyeLeft;
    engine::Ref<engine::SkinnedMeshRenderer> eyeRight;
    /// The stage shown; -1 before the first.
    int cachedCurrentStage = -1;

    /// The body renderer.
    engine::SkinnedMeshRenderer* GetRenderer() const { return meshRenderer.Get(); }
    /// Becomes `npc`'s mount: its animator drives this figure, the figure stands grown
    /// under the character and the character's model sits on the saddle.
    void Init(NPCController& npc);
    /// Shows `stage` of `maxStages` (nothing below 2 stages); with `animate` and a stage
    /// already shown, grows to it over half a second. The number of stages shows the adult.
    void SetStage(int stage, int maxStages, bool animate);
    /// Poses the figure at growth t (0 young, 1 adult); nothing without dinoTransform.
    void SetGrowth(float t);
    /// Grows from the shown stage to `stage` over 0.5 s.
    void AnimateStage(int stage, int maxStages);
    /// Plays animator state `targetState` (a running state is reset first) and, when
    /// `targetBlendShape` is not blank, shows that eye expression.
    void SetAnimation(int targetState, std::string_view targetBlendShape);
    /// Clears every expression of both eyes, then shows `shapeName` unless it is "Neutral"
    /// or the eyes have no such shape.
    void SetEyeShape(std::string_view shapeName);
};

} // namespace game
