#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/object/Transform.h"
#include "engine/object/World.h"
#include "engine/render/Camera.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIScreen.h"
#include "engine/util/Debug.h"

namespace engine {
namespace {

std::vector<Canvas*>& Registry() {
    static std::vector<Canvas*> canvases;
    return canvases;
}

// The factor a root canvas is laid out with: its enabled CanvasScaler's in a screen-space
// mode, else its own.
float FactorOf(const CanvasScaler* scaler, RenderMode mode, float own, Vector2 screen) {
    return scaler != nullptr && mode != RenderMode::WorldSpace ? scaler->ScaleFactorFor(screen) : own;
}

// Whether a root canvas already lies over the screen as Refresh lays it, each value compared
// as Refresh and the setters it calls compare it: then Refresh writes nothing.
bool LaidOut(const RectTransform& rt, const Transform& t, float s, const Vector3& centre, Vector2 size) {
    const Vector2 amin = rt.anchorMin(), amax = rt.anchorMax(), pivot = rt.pivot(), delta = rt.sizeDelta();
    const Vector3 scale = t.localScale();
    const Quaternion q = t.localRotation();
    const Vector3 at = t.position();
    return amin.x == 0.0f && amin.y == 0.0f && amax.x == 0.0f && amax.y == 0.0f && pivot.x == 0.5f &&
           pivot.y == 0.5f && scale.x == s && scale.y == s && scale.z == s && q.x == 0.0f && q.y == 0.0f &&
           q.z == 0.0f && at.x == centre.x && at.y == centre.y && at.z == centre.z && delta.x == size.x &&
           delta.y == size.y;
}

} // namespace

const std::vector<Canvas*>& detail::EnabledCanvases() { return Registry(); }

void detail::RefreshRootCanvases() {
    for (Canvas* c : Registry()) {
        if (c->isRootCanvas()) c->Refresh();
    }
}

void Canvas::OnEnable() {
    Registry().push_back(this);
    Refresh();
}

void Canvas::OnDisable() {
    auto& list = Registry();
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
}

std::vector<Canvas*> Canvas::allCanvases() {
    std::vector<Canvas*> out = Registry();
    std::sort(out.begin(), out.end(), [](Canvas* a, Canvas* b) { return a->GetInstanceID() < b->GetInstanceID(); });
    return out;
}

Canvas* Canvas::rootCanvas() const {
    if (rootStamp_ == detail::GetWorld().structureStamp && root_ != nullptr) return const_cast<Canvas*>(root_);
    return FindRoot();
}

// Out of line: the kept root is the answer nearly always, and the walk up would make every
// call pay for the registers it needs.
Canvas* Canvas::FindRoot() const {
    const uint64_t stamp = detail::GetWorld().structureStamp;
    const Canvas* root = this;
    for (Transform* t = transform()->parent(); t != nullptr; t = t->parent()) {
        auto* rt = t->gameObject()->GetComponent<RectTransform>();
        Canvas* c = rt ? rt->parts().canvas : t->gameObject()->GetComponent<Canvas>();
        if (c != nullptr && c->isActiveAndEnabled()) root = c;
    }
    root_ = root;
    rootStamp_ = stamp;
    return const_cast<Canvas*>(root);
}

bool Canvas::isRootCanvas() const { return rootCanvas() == this; }

RenderMode Canvas::renderMode() const {
    const Canvas* root = rootCanvas();
    return root->renderMode_;
}

void Canvas::SetRenderMode(RenderMode mode) {
    renderMode_ = mode;
    Refresh();
}

const Canvas::OwnParts& Canvas::ownParts() const {
    OwnParts& kept = ownParts_;
    if (kept.stamp != detail::GetWorld().structureStamp) {
        kept.rect = gameObject()->GetComponent<RectTransform>();
        auto* scaler = gameObject()->GetComponent<CanvasScaler>();
        kept.scaler = scaler != nullptr && scaler->isActiveAndEnabled() ? scaler : nullptr;
        kept.stamp = detail::GetWorld().structureStamp;
    }
    return kept;
}

float Canvas::scaleFactor() const {
    const Canvas* root = rootCanvas();
    if (root != this) return root->scaleFactor();
    return FactorOf(ownParts().scaler, renderMode_, scaleFactor_, detail::UIScreenSize());
}

void Canvas::SetScaleFactor(float factor) {
    if (!std::isfinite(factor) || factor <= 0.0f) {
        Debug::LogError("Canvas '" + gameObject()->name() + "': scale factor must be positive and finite");
        return;
    }
    scaleFactor_ = factor;
    Refresh();
}

RectTransform* Canvas::rectTransform() const {
    RectTransform* rt = ownParts().rect;
    return rt != nullptr ? rt : RectTransform::Of(gameObject());  // adding one moves the stamp on
}

void Canvas::Refresh() {
    // Nested canvases, asked at every end of frame, leave at the kept root, before the call
    // that tells whether the canvas is on.
    if (renderMode_ == RenderMode::WorldSpace || !isRootCanvas() || !isActiveAndEnabled()) return;
    Vector2 screen = detail::UIScreenSize();
    const OwnParts& own = ownParts();
    float s = FactorOf(own.scaler, renderMode_, scaleFactor_, screen);  // scaleFactor() of a root canvas
    RectTransform* rt = own.rect != nullptr ? own.rect : rectTransform();
    Transform* t = transform();
    const Vector2 size = screen / s;
    Vector3 centre{screen.x * 0.5f, screen.y * 0.5f, 0.0f};
    if (LaidOut(*rt, *t, s, centre, size)) return;  // most frames: it lies as it did
    rt->SetAnchors(Vector2::zero(), Vector2::zero());
    rt->SetPivot({0.5f, 0.5f});
    Vector3 scale = t->localScale();
    if (scale.x != s || scale.y != s || scale.z != s) t->SetLocalScale({s, s, s});
    Quaternion q = t->localRotation();
    if (q.x != 0.0f || q.y != 0.0f || q.z != 0.0f) t->SetLocalRotation(Quaternion::identity());
    Vector3 at = t->position();
    if (at.x != centre.x || at.y != centre.y || at.z != centre.z) t->SetPosition(centre);
    rt->SetSizeDelta(size);
}

STONECLAW_ENUM(RenderMode, ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace);

STONECLAW_COMPONENT(Canvas, PROPERTY(renderMode, SetRenderMode), PROPERTY(scaleFactor, SetScaleFactor),
                    PROPERTY(sortingOrder, SetSortingOrder), FIELD(pixelPerfect), FIELD(planeDistance),
                    FIELD(worldCamera));

} // namespace engine
