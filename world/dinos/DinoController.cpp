#include "world/dinos/DinoController.h"

#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/tween/Tweens.h"

namespace game {
namespace {

void PoseEye(const engine::Ref<engine::Transform>& eye, const engine::Ref<engine::Transform>& young,
             const engine::Ref<engine::Transform>& old, float a, float t) {
    if (!eye || !young || !old) return;
    eye->SetPosition(engine::Vector3::Lerp(young->position(), old->position(), a));
    eye->SetLocalScale(engine::Vector3::Lerp(young->localScale(), old->localScale(), a));
    eye->SetRotation(engine::Quaternion::Slerp(young->rotation(), old->rotation(), t));
}

} // namespace

void DinoController::SetStage(int stage, int maxStages, bool animate) {
    if (maxStages < 2) return;
    if (animate && cachedCurrentStage != -1) {
        AnimateStage(stage, maxStages);
        return;
    }
    SetGrowth(engine::Mathf::Clamp01(static_cast<float>(stage) / static_cast<float>(maxStages - 1)));
    cachedCurrentStage = stage;
}

void DinoController::SetGrowth(float t) {
    if (!dinoTransform) return;
    transform()->SetLocalScale(engine::Vector3::one());
    const float a = engine::Mathf::Clamp01(t);
    const float scale = dinoMinMaxScale.x + a * (dinoMinMaxScale.y - dinoMinMaxScale.x);
    dinoTransform->SetLocalScale(engine::Vector3{scale, scale, scale});
    PoseEye(eyeLeft, eyeLeftYoung, eyeLeftOld, a, t);
    PoseEye(eyeRight, eyeRightYoung, eyeRightOld, a, t);
    if (meshRenderer) meshRenderer->SetBlendShapeWeight(0, (1.0f - t) * 100.0f);
}

void DinoController::AnimateStage(int stage, int maxStages) {
    if (stage == cachedCurrentStage) return;
    engine::Ref<DinoController> self(this);
    const int from = cachedCurrentStage;
    engine::Tweens::Value(
        0.0f, 1.0f, 0.5f,
        [self, from, stage, maxStages](float v) {
            if (!self) return;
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

STONECLAW_COMPONENT(DinoController, FIELD(dinoMinMaxScale), FIELD(meshRenderer), FIELD(dinoTransform),
                    FIELD(eyeLeftYoung), FIELD(eyeRightYoung), FIELD(eyeLeftOld), FIELD(eyeRightOld),
                    FIELD(eyeLeft), FIELD(eyeRight));

} // namespace game
