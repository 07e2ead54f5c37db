/*
 * Turns a stage number into a growth value and poses the figure with it, either at once or over a
 * short tween, and links figure and rider when it becomes a mount. SetStage picks between the two
 * ways; both end in SetGrowth, which hands the linked parts to PoseDinoGrowth. cachedCurrentStage
 * records the stage last reached and is the starting point of the next animation.
 */
#include "world/dinos/DinoController.h"

#include <algorithm>
#include <cctype>

#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/tween/Tweens.h"
#include "fx/effects/ToonMaterialFlasher.h"
#include "world/characters/NPCController.h"
#include "world/dinos/DinoPose.h"

namespace game {
namespace {

/// Sets a named shape on an eye that has it; an eye without it (or without a mesh) is left.
void SetEyeWeight(const engine::Ref<engine::SkinnedMeshRenderer>& eye, int index, float weight) {
    if (eye && index >= 0 && index < eye->blendShapeCount()) eye->SetBlendShapeWeight(index, weight);
}

} // namespace

void DinoController::Init(NPCController& npc) {
    npc.Animator = MountAnimator;
    engine::Transform* self = transform();
    self->SetParent(npc.transform(), false);
    self->SetLocalPosition(engine::Vector3::zero());
    self->SetLocalRotation(engine::Quaternion::identity());
    self->SetLocalScale(engine::Vector3::one());
    SetGrowth(1.0f);
    engine::Transform* rider = npc.RenderTransform.Get();
    // Without a rider model or a saddle the figure is still mounted and grown; the model just
    // keeps its parent.
    if (rider == nullptr || !SaddleTransform) return;
    rider->SetParent(SaddleTransform.Get(), true);
    rider->SetLocalPosition(engine::Vector3::zero());
    rider->SetLocalRotation(engine::Quaternion::identity());
}

void DinoController::SetStage(int stage, int maxStages, bool animate) {
    // Fewer than 2 stages would make the divisor maxStages - 1 zero or negative.
    if (maxStages < 2) return;
    if (animate && cachedCurrentStage != -1) {
        AnimateStage(stage, maxStages);
        return;
    }
    // Stages count from 0: stage 2 of 5 gives 2 / 4 = 0.5, and stage 5 gives 1.25, clamped to 1.
    SetGrowth(engine::Mathf::Clamp01(static_cast<float>(stage) / static_cast<float>(maxStages - 1)));
    cachedCurrentStage = stage;
}

void DinoController::SetGrowth(float t) {
    if (!dinoTransform) return;
    transform()->SetLocalScale(engine::Vector3::one());
    PoseDinoGrowth(DinoGrowthRig::Of(dinoTransform, dinoMinMaxScale, meshRenderer, eyeLeft, eyeRight, eyeLeftYoung,
                                     eyeLeftOld, eyeRightYoung, eyeRightOld),
                   t);
}

void DinoController::AnimateStage(int stage, int maxStages) {
    if (stage == cachedCurrentStage) return;
    ToonMaterialFlasher* flasher = GetComponent<ToonMaterialFlasher>();
    if (flasher == nullptr) flasher = gameObject()->AddComponent<ToonMaterialFlasher>();
    flasher->Flash(0.0f);
    engine::Ref<DinoController> self(this);
    // The cached stage changes at completion, so a call made during a growth starts from the old
    // stage again.
    const int from = cachedCurrentStage;
    engine::Tweens::Value(
        0.0f, 1.0f, 0.5f,
        [self, from, stage, maxStages](float v) {
            if (!self) return;
            // From stage 1 to 3 of 5, v = 0.5 shows stage 2, which is growth 0.5.
            const float shown =
                static_cast<float>(from) + engine::Mathf::Clamp01(v) * static_cast<float>(stage - from);
            self->SetGrowth(engine::Mathf::Clamp01(shown / static_cast<float>(maxStages - 1)));
        })
        .SetEase(engine::Ease::InOutExpo)
        .SetTarget(self)
        .OnComplete([self, stage] {
            if (self) self->cachedCurrentStage = stage;
        });
}

void DinoController::SetAnimation(int targetState, std::string_view targetBlendShape) {
    if (MountAnimator) PlayDinoState(*MountAnimator, targetState);
    // A blank name leaves the current expression in place.
    const bool blank = std::all_of(targetBlendShape.begin(), targetBlendShape.end(),
                                   [](unsigned char c) { return std::isspace(c) != 0; });
    if (!blank) SetEyeShape(targetBlendShape);
}

void DinoController::SetEyeShape(std::string_view shapeName) {
    // The left eye leads: its mesh resolves the name, and its weights decide which shapes are
    // cleared on both.
    if (!eyeLeft) return;
    const std::shared_ptr<engine::Mesh>& mesh = eyeLeft->sharedMesh();
    if (!mesh) return;
    for (int i = 0; i < eyeLeft->blendShapeCount(); ++i) {
        if (eyeLeft->GetBlendShapeWeight(i) <= 0.0f) continue;
        SetEyeWeight(eyeLeft, i, 0.0f);
        SetEyeWeight(eyeRight, i, 0.0f);
    }
    const int shape = mesh->GetBlendShapeIndex(shapeName);
    if (shape < 0 || shapeName == "Neutral") return;
    // The index comes from the left mesh; SetEyeWeight skips a right eye that lacks it.
    SetEyeWeight(eyeLeft, shape, 100.0f);
    SetEyeWeight(eyeRight, shape, 100.0f);
}

STONECLAW_COMPONENT(DinoController, FIELD(MountAnimator), FIELD(SaddleTransform), FIELD(dinoMinMaxScale),
                    FIELD(meshRenderer), FIELD(dinoTransform), FIELD(eyeLeftYoung), FIELD(eyeRightYoung),
                    FIELD(eyeLeftOld), FIELD(eyeRightOld), FIELD(eyeLeft), FIELD(eyeRight));

} // namespace game
