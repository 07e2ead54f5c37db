/*
 * Keeps a widget at the screen point of the world object it follows, and answers what widgets ask
 * of the scene as a whole. While a Pass is open, the Ask methods and TakeRigProjection store their
 * answers in the shared g_contextPass, where the header's inline readers find them. Setup stores
 * the handles, ReadHandles turns them into plain pointers for one handle epoch, and
 * UpdatePositioning projects the followed point through them.
 */
#include "ui/widgets/ContextUI.h"

#include <cstdint>
#include <optional>

#include "core/scene/SceneCache.h"
#include "engine/object/Lifetime.h"
#include "engine/scene/ComponentRegistry.h"
#include "world/camera/CameraController.h"
#include "world/camera/CameraHighlightController.h"
#include "world/land/CircleLandController.h"

namespace game {

namespace {
// The projection kept for the open pass, and outside a pass the one of the latest ask.
std::optional<engine::Camera::Projection> g_passProjection;
std::optional<engine::Camera::Projection> g_lastProjection;

// The returned pointer aims into the optional passed in, so it holds only until that optional is
// filled or reset again.
const engine::Camera::Projection* TakeProjection(std::optional<engine::Camera::Projection>& into) {
    CameraController* rig = CameraController::Instance();
    if (rig == nullptr || !rig->Camera) {
        into.reset();
        return nullptr;
    }
    return &into.emplace(*rig->Camera);
}

detail::ContextPassAnswers& Open() { return detail::g_contextPass; }

// Inside a pass the answer is kept for the rest of it.
bool Keep(int8_t& kept, bool answer) {
    if (Open().open) kept = answer ? 1 : 0;
    return answer;
}
} // namespace

ContextUI::Pass::Pass() {
    // Fresh answers also set open back to false, so the flag has to be raised after this line.
    Open() = detail::ContextPassAnswers{};
    g_passProjection.reset();
    Open().open = true;
    CameraHighlightController::KeepWorldAnimating(true);
}

ContextUI::Pass::~Pass() {
    CameraHighlightController::KeepWorldAnimating(false);
    // Drops the kept projection pointer together with the storage it aims into, so that
    // RigProjection takes a new one after the pass.
    Open() = detail::ContextPassAnswers{};
    g_passProjection.reset();
}

bool ContextUI::AskPanelOpen() { return Keep(Open().panelOpen, SceneCache::Instance().IsAnyPanelOpen()); }

bool ContextUI::AskHighlightAnimating() {
    const CameraHighlightController* highlight = CameraHighlightController::Instance();
    return Keep(Open().highlightAnimating, highlight != nullptr && highlight->IsAnimating());
}

bool ContextUI::AskHighlightBlocked() {
    const CameraHighlightController* highlight = CameraHighlightController::Instance();
    return Keep(Open().highlightBlocked, highlight != nullptr && highlight->AreThereBlockers());
}

bool ContextUI::AskCircleAnimating() { return Keep(Open().circleAnimating, CircleLandController::IsCircleAnimating()); }

const engine::Camera::Projection* ContextUI::TakeRigProjection() {
    detail::ContextPassAnswers& pass = Open();
    if (!pass.open) return TakeProjection(g_lastProjection);
    // Set even when no camera is found: null is then the answer for the whole pass, and the
    // widgets do not each look for the rig again.
    pass.projectionTaken = true;
    pass.projection = TakeProjection(g_passProjection);
    return pass.projection;
}

void ContextUI::Setup(engine::GameObject* attachedObject, engine::GameObject* pivotObject, const ContextUIMap& entry) {
    attached = attachedObject;
    pivot = pivotObject;
    data = entry;
    if (pivot) cachedPivotTransform = pivot->transform();
    else if (attached) cachedPivotTransform = attached->transform();
    else cachedPivotTransform.Reset();
    cachedTransform = transform();
    // New handles do not move the epoch, so without this Handles() could go on returning the
    // previous object's pointers.
    handles_.Forget();
}

void ContextUI::ReadHandles() const {
    handles_.attached = attached.Get();
    handles_.pivot = pivot.Get();
    handles_.followed = cachedPivotTransform.Get();
    handles_.own = cachedTransform.Get();
    handles_.epoch = engine::detail::g_handleEpoch;
}

void ContextUI::DestroyUnattached() { engine::Destroy(gameObject()); }

void ContextUI::UpdateContextUI() {
    if (!IsAttached()) return DestroyUnattached();
    if (IsVisible()) UpdatePositioning();
}

void ContextUI::UpdatePositioning() {
    const HandleReads& handles = Handles();
    engine::Transform* followed = handles.followed;
    engine::Transform* own = handles.own;
    if (followed == nullptr || own == nullptr) return;
    const engine::Camera::Projection* camera = RigProjection();
    if (camera == nullptr) return;
    // The camera moves in nearly every frame, so asking the memo here seldom pays; filling it
    // does, for the off-screen indicator that projects the same point next.
    const engine::Vector3& s = camera->Refill(followed->position() + offset, projected).screen;
    // A projected x of 500 with an overlapOffsetX of 30 puts the widget at 470; a negative offset
    // moves it right.
    own->SetPosition({s.x - overlapOffsetX, s.y, 0.0f});
}

STONECLAW_COMPONENT(ContextUI, FIELD(Container), FIELD(DontOverlap), FIELD(IgnoreOverlap),
                    FIELD(OverlapRectTransformCheck));

} // namespace game
