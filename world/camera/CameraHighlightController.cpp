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
bool DialogShows(const DialogPanelController* dialog) { return dialog != nullptr && dialog->IsActive(); }
bool DialogActive() { return DialogShows(DialogPanelController::Instance()); }
/// A sequence runs, a dialogue shows or a blocker is registered; `dialog` gives the dialogue
/// box and is asked only when the sequence does not run.
template <class DialogOf>
bool Busy(const CameraHighlightController& highlight, DialogOf dialog) {
    return highlight.isAnimating || DialogShows(dialog()) || highlight.AreThereBlockers();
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

bool CameraHighlightController::IsAnimating() const {
    return Busy(*this, [] { return DialogPanelController::Instance(); });
}

namespace {
// The three managers the world's answer reads, as Instance() gave them while all three were
// cached. Instance() then makes no search and reads only its handle and its cache, so while
// neither epoch has moved it gives these again; their flags are read whenever the kept answer
// below no longer holds.
struct KeptManagers {
    uint64_t handleEpoch = UINT64_MAX;  // a value the counter never reaches: nothing kept yet
    uint64_t singletonEpoch = 0;
    const CameraHighlightController* highlight = nullptr;
    const DialogPanelController* dialog = nullptr;
    const CircleLandController* circle = nullptr;
};
KeptManagers g_keptManagers;

// A manager is not cached: its Instance() searches (and may set it up), so every ask takes
// the road of the reads themselves, in their order.
[[gnu::noinline]] bool AskSearching() {
    const CameraHighlightController* highlight = CameraHighlightController::Instance();
    return (highlight != nullptr && highlight->IsAnimating()) || CircleLandController::IsCircleAnimating();
}

bool AskKept(const KeptManagers& kept) {
    if (kept.highlight != nullptr && Busy(*kept.highlight, [&kept] { return kept.dialog; })) return true;
    return kept.circle != nullptr && kept.circle->IsAnimating;
}

[[gnu::noinline]] bool AskRefreshing() {
    if (!CameraHighlightController::AreWorldManagersCached()) return AskSearching();
    g_keptManagers = KeptManagers{.handleEpoch = engine::detail::g_handleEpoch,
                                  .singletonEpoch = g_singletonEpoch,
                                  .highlight = CameraHighlightController::Instance(),
                                  .dialog = DialogPanelController::Instance(),
                                  .circle = CircleLandController::Instance()};
    return AskKept(g_keptManagers);
}

bool AskManagers() {
    const KeptManagers& kept = g_keptManagers;
    if (kept.handleEpoch != engine::detail::g_handleEpoch || kept.singletonEpoch != g_singletonEpoch) [[unlikely]]
        return AskRefreshing();
    return AskKept(kept);
}

// The managers' answer: none of its reads changes without moving the stamp.
KeptPauseAnswer g_keptAnswer;

bool Ask() { return g_keptAnswer.Get<&AskManagers, &CameraHighlightController::AreWorldManagersCached>(); }
} // namespace

bool CameraHighlightController::AreWorldManagersCached() {
    return CameraHighlightController::IsInstanceCached() && DialogPanelController::IsInstanceCached() &&
           CircleLandController::IsInstanceCached();
}

bool CameraHighlightController::IsWorldAnimating() {
    if (!keptWorld_.keep) [[likely]]
        return Ask();
    if (keptWorld_.answer < 0) keptWorld_.answer = Ask() ? 1 : 0;
    return keptWorld_.answer != 0;
}

void CameraHighlightController::KeepWorldAnimating(bool keep) { keptWorld_ = detail::KeptWorld{.keep = keep}; }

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
