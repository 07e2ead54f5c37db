#include "world/camera/CameraHighlightController.h"
#include "engine/scene/ComponentRegistry.h"

#include <cstdint>
#include <memory>

#include "core/scene/SceneAttachment.h"
#include "core/scene/SceneCache.h"
#include "core/util/Utils.h"
#include "engine/math/Mathf.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "ui/panels/DialogPanelController.h"
#include "world/camera/CameraController.h"
#include "world/land/CircleLandController.h"

namespace game {

namespace {
bool DialogActive() {
    DialogPanelController* dialog = DialogPanelController::Instance();
    return dialog != nullptr && dialog->IsActive();
}
bool AnyPanelOpen() { return SceneCache::Instance().IsAnyPanelOpen(); }

CameraHighlightController::CameraPose CurrentPose() {
    CameraController* rig = CameraController::Instance();
    if (rig == nullptr) return {};
    return {rig->GetOrthographicSize(), rig->transform()->position()};
}

/// Tweens the rig and its size from one pose to another over `seconds` (ease-in-out quartic).
engine::Tween Fly(const void* target, CameraHighlightController::CameraPose from,
                 CameraHighlightController::CameraPose to, float seconds) {
    return engine::Tweens::Value(0.0f, 1.0f, seconds,
                                 [from, to](float v) {
                                     CameraController* rig = CameraController::Instance();
                                     if (rig == nullptr) return;
                                     const float t = engine::Mathf::Clamp01(v);
                                     rig->SetOrthographicSize(engine::Mathf::Lerp(from.size, to.size, t));
                                     rig->transform()->SetPosition(engine::Vector3::Lerp(from.position, to.position, t));
                                 })
        .SetEase(engine::Ease::InOutQuart)
        .SetTarget(target);
}
} // namespace

bool CameraHighlightController::IsAnimating() const { return isAnimating || DialogActive() || !blockers.empty(); }

namespace {
// The kept answer while KeepWorldAnimating holds: -1 not asked yet, else 0 or 1.
struct KeptWorld {
    bool keep = false;
    int8_t answer = -1;
};
KeptWorld g_keptWorld;
} // namespace

bool CameraHighlightController::IsWorldAnimating() {
    auto ask = [] {
        const CameraHighlightController* highlight = Instance();
        return (highlight != nullptr && highlight->IsAnimating()) || CircleLandController::IsCircleAnimating();
    };
    if (!g_keptWorld.keep) [[likely]]
        return ask();
    if (g_keptWorld.answer < 0) g_keptWorld.answer = ask() ? 1 : 0;
    return g_keptWorld.answer != 0;
}

void CameraHighlightController::KeepWorldAnimating(bool keep) { g_keptWorld = KeptWorld{.keep = keep}; }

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
                                  r->transform()->SetPosition(engine::Vector3::Lerp(from, to, engine::Mathf::Clamp01(v)));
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

engine::Routine CameraHighlightController::ShowHead(engine::Ref<CameraHighlightController> self,
                                                   std::shared_ptr<CameraPose> last) {
    engine::Ref<HighlightableObject> shown = self->queueHighlightable.front();
    if (shown) {
        const float s = self->scaleZoomTime;
        shown->HighLightStart();
        const CameraPose to{shown->CameraZoom, shown->transform()->position()};
        *last = to;
        auto arrived = std::make_shared<bool>(false);
        Fly(self.Get(), CurrentPose(), to, 1.0f / s).OnComplete([shown, arrived] {
            if (shown) {
                shown->TriggerHighlightAction();
                shown->Highlight();
                if (DialogPanelController* dialog = DialogPanelController::Instance()) dialog->PlayDialog(shown->DialogId);
            }
            *arrived = true;
        });
        // The predicate holds no owning capture: g++ 12 may destroy a co_await operand twice.
        const bool* hasArrived = arrived.get();
        engine::WaitAwaiter arrival =
            engine::Wait::Until([self, hasArrived] { return !self || (*hasArrived && !DialogActive()); });
        co_await arrival;
        if (self && shown) {
            // The latest Highlight call's speed factor holds for the running sequence.
            engine::WaitAwaiter hold = engine::Wait::Seconds(shown->ZoomDuration / self->scaleZoomTime);
            co_await hold;
            if (self && shown) shown->HighlightCompleted();
        }
    }
    // The head leaves the queue once shown (or found gone).
    if (self && !self->queueHighlightable.empty() && self->queueHighlightable.front() == shown) {
        self->queueHighlightable.pop_front();
    }
}

engine::Routine CameraHighlightController::Sequence(engine::Ref<CameraHighlightController> self) {
    self->isAnimating = true;
    // An object queued during the return flight would otherwise wait for some later highlight
    // (and its arrival action with it): such an object starts another round at once.
    do {
        co_await Round(self);
    } while (self && !self->queueHighlightable.empty());
    if (!self) co_return;
    self->sequence_ = {};
    self->isAnimating = false;
}

engine::Routine CameraHighlightController::Round(engine::Ref<CameraHighlightController> self) {
    auto start = std::make_shared<CameraPose>(CurrentPose());
    auto last = std::make_shared<CameraPose>(*start);

    co_await engine::Wait::While([self] { return self && (AnyPanelOpen() || self->AreThereBlockers()); });
    if (!self) co_return;
    Utils::SetInputState(false);

    while (self && !self->queueHighlightable.empty()) {
        co_await engine::Wait::NextFrame();
        co_await engine::Wait::While(
            [self] { return self && (DialogActive() || AnyPanelOpen() || self->AreThereBlockers()); });
        if (!self || self->queueHighlightable.empty()) break;
        co_await ShowHead(self, last);
    }
    if (!self) co_return;
    co_await ReturnFlight(self, *last, *start);
}

engine::Routine CameraHighlightController::ReturnFlight(engine::Ref<CameraHighlightController> self, CameraPose from,
                                                       CameraPose to) {
    const float s = self->scaleZoomTime;
    auto back = std::make_shared<bool>(false);
    Fly(self.Get(), from, to, 1.0f / s).OnComplete([back] {
        Utils::SetInputState(true);
        *back = true;
    });
    const bool* isBack = back.get();
    engine::WaitAwaiter landing = engine::Wait::Until([self, isBack] { return !self || *isBack; });
    co_await landing;
    if (!self) co_return;
    co_await engine::Wait::Seconds(1.0f / s);
}

STONECLAW_COMPONENT(CameraHighlightController, FIELD(scaleZoomTime));

} // namespace game
