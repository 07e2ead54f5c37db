#include "world/camera/CameraHighlightController.h"
#include "engine/scene/ComponentRegistry.h"

#include <memory>

#include "core/scene/SceneAttachment.h"
#include "core/scene/SceneCache.h"
#include "core/util/Utils.h"
#include "engine/math/Mathf.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "ui/panels/DialogPanelController.h"
#include "world/camera/CameraController.h"

namespace game {

namespace {
bool DialogActive() {
    DialogPanelController* dialog = DialogPanelController::Instance();
    return dialog != nullptr && dialog->IsActive();
}
bool AnyPanelOpen() { return SceneCache::Instance().IsAnyPanelOpen(); }

/// Size and rig position of one end of a flight.
struct CameraPose {
    float size = 0.0f;
    engine::Vector3 position;
};

CameraPose CurrentPose() {
    CameraController* rig = CameraController::Instance();
    if (rig == nullptr) return {};
    return {rig->GetSize(), rig->transform()->position()};
}

/// Tweens the rig and its size from one pose to another over `seconds` (ease-in-out quartic).
engine::Tween Fly(const void* target, CameraPose from, CameraPose to, float seconds) {
    return engine::Tweens::Value(0.0f, 1.0f, seconds,
                                 [from, to](float v) {
                                     CameraController* rig = CameraController::Instance();
                                     if (rig == nullptr) return;
                                     const float t = engine::Mathf::Clamp01(v);
                                     rig->SetSize(engine::Mathf::Lerp(from.size, to.size, t));
                                     rig->transform()->SetPosition(engine::Vector3::Lerp(from.position, to.position, t));
                                 })
        .SetEase(engine::Ease::InOutQuart)
        .SetTarget(target);
}
} // namespace

bool CameraHighlightController::IsAnimating() const { return isAnimating || DialogActive() || !blockers.empty(); }

void CameraHighlightController::Highlight(HighlightableObject* highlightable, float scale) {
    if (!engine::Object::IsValid(highlightable)) return;
    scaleZoomTime = scale;
    if (highlightable->PunchScaleOnHighlight) {
        engine::Transform* t = highlightable->transform();
        const engine::Vector3 rest = t->localScale();
        t->SetLocalScale(engine::Vector3::zero());
        engine::Tweens::Scale(*t, rest, kPunchSeconds).SetEase(engine::Ease::OutBack);
    }
    queueHighlightable.emplace_back(highlightable);
    if (!engine::RoutineScheduler::Instance().IsRunning(sequence_)) {
        sequence_ = SceneAttachment::AttachCoroutine(Sequence(engine::Ref<CameraHighlightController>(this)));
    }
}

void CameraHighlightController::Highlight(engine::GameObject* object, float scale) {
    if (!engine::Object::IsValid(object)) return;
    Highlight(object->GetComponent<HighlightableObject>(), scale);
}

void CameraHighlightController::MoveTo(engine::Transform* target, const engine::Vector3& offset) {
    if (!engine::Object::IsValid(target)) return;
    CameraController* rig = CameraController::Instance();
    if (rig == nullptr) return;
    const engine::Vector3 from = rig->transform()->position();
    const engine::Vector3 to{target->position().x + offset.x, from.y, target->position().z + offset.z};
    isMovingTo = true;
    Utils::SetInputState(false);
    engine::Ref<CameraHighlightController> self(this);
    engine::Tweens::Value(0.0f, 1.0f, kMoveToSeconds,
                          [from, to](float v) {
                              if (CameraController* r = CameraController::Instance()) {
                                  r->transform()->SetPosition(engine::Vector3::Lerp(from, to, v));
                              }
                          })
        .SetEase(engine::Ease::InOutQuart)
        .SetTarget(this)
        .OnComplete([self] {
            if (self) self->isMovingTo = false;
            Utils::SetInputState(true);
        });
}

void CameraHighlightController::OnDestroy() {
    engine::Tweens::KillTweensOf(this);
    engine::Tweens::KillTweensOf(gameObject());
    if (SceneAttachment::HasInstance() && sequence_) SceneAttachment::StopOneCoroutine(sequence_);
    sequence_ = {};
}

engine::Routine CameraHighlightController::Sequence(engine::Ref<CameraHighlightController> self) {
    self->isAnimating = true;
    const CameraPose start = CurrentPose();
    CameraPose last = start;

    co_await engine::Wait::While([self] { return self && (AnyPanelOpen() || self->AreThereBlockers()); });
    if (!self) co_return;
    Utils::SetInputState(false);

    while (self && !self->queueHighlightable.empty()) {
        co_await engine::Wait::NextFrame();
        co_await engine::Wait::While(
            [self] { return self && (DialogActive() || AnyPanelOpen() || self->AreThereBlockers()); });
        if (!self) co_return;
        if (self->queueHighlightable.empty()) break;

        engine::Ref<HighlightableObject> shown = self->queueHighlightable.front();
        if (!shown) {
            self->queueHighlightable.pop_front();
            continue;
        }
        const float s = self->scaleZoomTime;
        shown->HighLightStart();
        const CameraPose to{shown->CameraZoom, shown->transform()->position()};
        last = to;
        auto arrived = std::make_shared<bool>(false);
        Fly(self.Get(), CurrentPose(), to, 1.0f / s).OnComplete([shown, arrived] {
            if (shown) {
                shown->TriggerHighlightAction();
                shown->Highlight();
                if (DialogPanelController* dialog = DialogPanelController::Instance()) dialog->PlayDialog(shown->DialogId);
            }
            *arrived = true;
        });
        co_await engine::Wait::Until([self, arrived] { return !self || (*arrived && !DialogActive()); });
        if (!self) co_return;
        if (shown) {
            co_await engine::Wait::Seconds(shown->ZoomDuration / s);
            if (!self) co_return;
            if (shown) shown->HighlightCompleted();
        }
        auto& queue = self->queueHighlightable;
        if (!queue.empty() && queue.front() == shown) queue.pop_front();
    }
    if (!self) co_return;

    const float s = self->scaleZoomTime;
    auto back = std::make_shared<bool>(false);
    Fly(self.Get(), last, start, 1.0f / s).OnComplete([back] {
        Utils::SetInputState(true);
        *back = true;
    });
    co_await engine::Wait::Until([self, back] { return !self || *back; });
    if (!self) co_return;
    co_await engine::Wait::Seconds(1.0f / s);
    if (!self) co_return;
    self->sequence_ = {};
    self->isAnimating = false;
}

STONECLAW_COMPONENT(CameraHighlightController, FIELD(scaleZoomTime));

} // namespace game
