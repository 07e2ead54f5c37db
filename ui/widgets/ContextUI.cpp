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
// The answers of the current pass: -1 not asked yet, else 0 or 1.
struct PassAnswers {
    bool open = false;
    int8_t panelOpen = -1;
    int8_t highlightAnimating = -1;
    int8_t highlightBlocked = -1;
    int8_t circleAnimating = -1;
    bool projectionTaken = false;
    std::optional<engine::Camera::Projection> projection;
};
PassAnswers g_pass;
// Outside a pass: the projection of the latest ask.
std::optional<engine::Camera::Projection> g_lastProjection;

const engine::Camera::Projection* TakeProjection(std::optional<engine::Camera::Projection>& into) {
    CameraController* rig = CameraController::Instance();
    if (rig == nullptr || !rig->Camera) {
        into.reset();
        return nullptr;
    }
    return &into.emplace(*rig->Camera);
}

template <class Ask>
bool Answer(int8_t& kept, Ask ask) {
    if (!g_pass.open) return ask();
    if (kept < 0) kept = ask() ? 1 : 0;
    return kept != 0;
}
} // namespace

ContextUI::Pass::Pass() {
    g_pass = PassAnswers{};
    g_pass.open = true;
    CameraHighlightController::KeepWorldAnimating(true);
}

ContextUI::Pass::~Pass() {
    CameraHighlightController::KeepWorldAnimating(false);
    g_pass = PassAnswers{};
}

bool ContextUI::AnyPanelOpen() {
    return Answer(g_pass.panelOpen, [] { return SceneCache::Instance().IsAnyPanelOpen(); });
}

bool ContextUI::HighlightAnimating() {
    return Answer(g_pass.highlightAnimating, [] {
        const CameraHighlightController* highlight = CameraHighlightController::Instance();
        return highlight != nullptr && highlight->IsAnimating();
    });
}

bool ContextUI::HighlightBlocked() {
    return Answer(g_pass.highlightBlocked, [] {
        const CameraHighlightController* highlight = CameraHighlightController::Instance();
        return highlight != nullptr && highlight->AreThereBlockers();
    });
}

bool ContextUI::CircleAnimating() {
    return Answer(g_pass.circleAnimating, [] { return CircleLandController::IsCircleAnimating(); });
}

const engine::Camera::Projection* ContextUI::RigProjection() {
    if (!g_pass.open) return TakeProjection(g_lastProjection);
    if (!g_pass.projectionTaken) {
        g_pass.projectionTaken = true;
        return TakeProjection(g_pass.projection);
    }
    return g_pass.projection ? &*g_pass.projection : nullptr;
}

void ContextUI::Setup(engine::GameObject* attachedObject, engine::GameObject* pivotObject, const ContextUIMap& entry) {
    attached = attachedObject;
    pivot = pivotObject;
    data = entry;
    if (pivot) cachedPivotTransform = pivot->transform();
    else if (attached) cachedPivotTransform = attached->transform();
    else cachedPivotTransform.Reset();
    cachedTransform = transform();
}

void ContextUI::UpdateContextUI() {
    if (!IsAttached()) {
        engine::Destroy(gameObject());
        return;
    }
    if (IsVisible()) UpdatePositioning();
}

void ContextUI::UpdatePositioning() {
    engine::Transform* followed = cachedPivotTransform.Get();
    engine::Transform* own = cachedTransform.Get();
    if (followed == nullptr || own == nullptr) return;
    const engine::Camera::Projection* camera = RigProjection();
    if (camera == nullptr) return;
    const engine::Vector3& s = camera->Project(followed->position() + offset, projected).screen;
    own->SetPosition({s.x - overlapOffsetX, s.y, 0.0f});
}

STONECLAW_COMPONENT(ContextUI, FIELD(Container), FIELD(DontOverlap), FIELD(IgnoreOverlap),
                    FIELD(OverlapRectTransformCheck));

} // namespace game
