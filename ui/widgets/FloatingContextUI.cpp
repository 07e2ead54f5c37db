/*
 * Gives free widgets a limited lifetime and animates damage numbers. Setup attaches the component
 * that ends the widget, while Start only launches tweens and returns. The two clocks are
 * independent, so DestroyAfter has to outlast the tweens for the whole animation to be seen.
 */
#include "ui/widgets/FloatingContextUI.h"

#include "core/lifetime/AutoDestroy.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/util/Random.h"

namespace game {

void FloatingContextUI::Setup(engine::GameObject* attachedObject, engine::GameObject* pivotObject,
                              const ContextUIMap& entry) {
    ContextUI::Setup(attachedObject, pivotObject, entry);
    if (DestroyAfter <= 0) return;
    auto* lifetime = gameObject()->AddComponent<AutoDestroy>();
    lifetime->destroyAfter = DestroyAfter;
    lifetime->checkForParticles = false;
}

void FloatingTextContextUI::SetText(const std::string& value) {
    if (text) text->SetText(value);
}

// With AnimationTime 0.3 the number grows for 0.3 s, rests 0.15 s and shrinks for 0.3 s, 0.75 s in
// all; spin and drift end at 0.6 s. The scale is read before it is zeroed, because it is the size
// the pop grows back to.
void DamageFloatingTextContextUI::Start() {
    engine::Transform* t = transform();
    const float time = AnimationTime;
    const engine::Vector3 scale = t->localScale();
    t->SetLocalScale(engine::Vector3::zero());
    engine::Tweens::Scale(*t, scale, time).SetEase(engine::Ease::OutBack).OnComplete([t, time] {
        engine::Tweens::Scale(*t, engine::Vector3::zero(), time).SetDelay(0.5f * time).SetEase(engine::Ease::InExpo);
    });

    // For r = 40 the widget turns about Y from 40 to -40 degrees at constant speed.
    const float r = engine::Random::Range(-90.0f, 90.0f);
    t->SetLocalRotation(engine::Quaternion::Euler({0, r, 0}));
    engine::Ref<engine::Transform> target = t;
    engine::Tweens::To([r] { return r; },
                       [target](float angle) {
                           if (target) target->SetLocalRotation(engine::Quaternion::Euler({0, angle, 0}));
                       },
                       -r, 2.0f * time)
        .SetEase(engine::Ease::Linear)
        .SetTarget(target);

    const float a = engine::Random::Range(-100.0f, 100.0f);
    const float b = engine::Random::Range(0.0f, 100.0f);
    const engine::Vector3 shifted = t->localPosition() + engine::Vector3(a, b, 0);
    t->SetLocalPosition(shifted);
    const float c = engine::Random::Range(0.0f, 100.0f);
    // The sign of r also picks the drift side: zero or more moves right by c, below zero moves
    // left.
    engine::Tweens::LocalMoveX(*t, r >= 0 ? shifted.x + c : shifted.x - c, 2.0f * time).SetEase(engine::Ease::Linear);
    engine::Tweens::LocalMoveY(*t, shifted.y - 25.0f, 2.0f * time).SetEase(engine::Ease::InBack);
}

STONECLAW_COMPONENT_BASE(FloatingContextUI, ContextUI, FIELD(DestroyAfter));

STONECLAW_COMPONENT_BASE(FloatingTextContextUI, FloatingContextUI, FIELD(text));

STONECLAW_COMPONENT_BASE(DamageFloatingTextContextUI, FloatingTextContextUI, FIELD(AnimationTime));

} // namespace game
