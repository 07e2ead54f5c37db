/*
 * Each enable makes the element transparent and starts a delay, after which it fades in and
 * springs to its place. The tweens are tied to the game object, so disabling can stop them all
 * together.
 */
#include "ui/hud/AppearBumpWithDelay.h"

#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"

namespace game {

void AppearBumpWithDelay::OnEnable() {
    // The alpha is read once, since a later enable would find the zero or half-faded value left by
    // an earlier run.
    if (!init) {
        cg = engine::Ref<engine::CanvasGroup>(GetComponent<engine::CanvasGroup>());
        if (!cg) cg = engine::Ref<engine::CanvasGroup>(gameObject()->AddComponent<engine::CanvasGroup>());
        originalAlpha = cg->alpha();
        init = true;
    }
    cg->SetAlpha(0.0f);
    appeared_ = false;
    engine::Ref<AppearBumpWithDelay> self(this);
    engine::Tweens::DelayedCall(Delay, [self] {
        if (self) self->Appear();
    }).SetTarget(gameObject());
}

void AppearBumpWithDelay::Appear() {
    appeared_ = true;
    moving_ = true;
    engine::Transform* t = transform();
    // Read after the delay, so a move made meanwhile is kept. With y at 100 and an offset of -75,
    // it starts at 25 and settles at 100.
    originalPos = t->localPosition();
    engine::Ref<AppearBumpWithDelay> self(this);
    engine::Tweens::Value(0.0f, originalAlpha, 0.35f, [self](float a) {
        if (self && self->cg) self->cg->SetAlpha(a);
    }).SetTarget(gameObject());
    t->SetLocalPosition(originalPos + Offset);
    engine::Tweens::LocalMove(*t, originalPos, 0.5f)
        .SetEase(engine::Ease::OutBack)
        .SetTarget(gameObject())
        .OnComplete([self] {
            if (self) self->moving_ = false;
        });
}

void AppearBumpWithDelay::OnDisable() {
    engine::Tweens::KillTweensOf(gameObject());
    // A hide in mid-spring puts the element back at its place, so the next show does
    // not start from (and settle at) a point below it.
    if (moving_) transform()->SetLocalPosition(originalPos);
    moving_ = false;
    appeared_ = false;
}

STONECLAW_COMPONENT(AppearBumpWithDelay, FIELD(Delay), FIELD(Offset));

} // namespace game
