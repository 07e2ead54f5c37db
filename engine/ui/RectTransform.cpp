/*
 * Keeps a UI element's anchored placement and its Transform's local x and y in agreement, in both
 * directions. Setters go through Change, which syncs, applies the new values and syncs again, then
 * re-places the children if the rectangle came out different. Sync compares the Transform with the
 * last written position to tell whether the Transform or the anchored position leads. Rectangles
 * of stretched elements depend on the whole parent chain, so they are kept under a global shapes
 * counter and the world's structure stamp. Component lookups are kept in the same spirit, each
 * with its own test of freshness.
 */
#include "engine/ui/RectTransform.h"

#include "engine/object/Access.h"
#include "engine/object/Transform.h"
#include "engine/object/World.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/Mask.h"

namespace engine {

// written_ is copied along with the placement, so a copy whose Transform has the same local x and
// y keeps its anchored position at the first sync instead of deriving it again.
RectTransform::RectTransform(const RectTransform& other)
    : ComponentT(other), anchorMin_(other.anchorMin_), anchorMax_(other.anchorMax_), pivot_(other.pivot_),
      sizeDelta_(other.sizeDelta_), anchoredPosition_(other.anchoredPosition_), written_(other.written_) {
    // The cache points at the original's components; the copy finds its own.
}

RectTransform* RectTransform::Of(GameObject* go) {
    if (go == nullptr) return nullptr;
    if (auto* rt = go->GetComponent<RectTransform>()) return rt;
    return go->AddComponent<RectTransform>();
}

RectTransform* RectTransform::parentRect() const {
    Transform* p = transform()->parent();
    return p ? p->gameObject()->GetComponent<RectTransform>() : nullptr;
}

Rect RectTransform::ParentRectValue() const {
    RectTransform* p = parentRect();
    return p ? p->rect() : Rect{};
}

Rect RectTransform::StretchedRectValue() const {
    // A stretched element's size follows its parent's, and so on up: the walk up is kept
    // while no shape and no parent changed anywhere.
    StretchedRect& kept = stretched_;
    const uint64_t stamp = detail::GetWorld().structureStamp;
    // The shapes counter starts at 1 and the kept value at 0, so the first call always works the
    // rectangle out.
    if (kept.shapes == detail::g_rectShapes && kept.stamp == stamp) return kept.rect;
    Vector2 size = SizeIn(ParentRectValue().size());
    kept.rect = {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
    kept.shapes = detail::g_rectShapes;
    kept.stamp = stamp;
    return kept.rect;
}

void RectTransform::Sync() const { SyncWithParentRect(ParentRectValue()); }

// Exact comparison with written_ decides which side leads. With the anchor point at 50 and an
// anchored x of 10, 60 is written; if a tween then puts the Transform at 75, the next sync makes
// the anchored x 25 and leaves the Transform alone. The initial NaN differs from everything, so a
// first sync takes this path too.
void RectTransform::SyncWithParentRect(const Rect& parentRect, Transform& own) const {
    Transform* t = &own;
    Vector3 local = t->localPosition();
    Vector2 ref = AnchorReference(parentRect);
    if (local.x != written_.x || local.y != written_.y) {
        // Someone placed the Transform directly: that is the placement now.
        anchoredPosition_ = Vector2(local.x - ref.x, local.y - ref.y);
        written_ = Vector2(local.x, local.y);
        return;
    }
    float x = ref.x + anchoredPosition_.x;
    float y = ref.y + anchoredPosition_.y;
    // Written only on a real difference, and with the Transform's own z, which the anchors do not
    // govern.
    if (x != local.x || y != local.y) t->SetLocalPosition({x, y, local.z});
    written_ = Vector2(x, y);
}

// Goes parent first, handing each child the rectangle it stands in. A child without a
// RectTransform ends the walk on its branch, so elements below it are not visited.
void RectTransform::SyncSubtree() const {
    Transform* t = transform();
    Rect own = rect();
    for (int i = 0, n = t->childCount(); i < n; ++i) {
        auto* child = t->GetChild(i)->gameObject()->GetComponent<RectTransform>();
        if (child == nullptr) continue;
        child->SyncWithParentRect(own);
        child->SyncSubtree();
    }
}

namespace {
bool SameRect(const Rect& a, const Rect& b) {
    return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}
} // namespace

// The first Sync must come before apply. Say 60 was written and the Transform now stands at 75:
// without it, setting a new anchored position would be undone by the last Sync, which would still
// see the difference and derive the position from 75.
template <class F>
void RectTransform::Change(bool resizes, F&& apply) {
    Sync();
    // Children take in any direct placement under the old rectangle before it changes.
    if (resizes) SyncSubtree();
    const Rect before = resizes ? rect() : Rect{};
    apply();
    // Raised before rect() is asked again, or this element and its stretched descendants would
    // answer with the rectangles kept from the old shape.
    if (resizes) ++detail::g_rectShapes;
    Sync();
    // The children were just placed in this same rectangle: an unchanged one moves none of them.
    if (resizes && !SameRect(before, rect())) SyncSubtree();
}

void RectTransform::SetAnchorMin(Vector2 v) {
    // An equal value must not reach Change: raising the shapes counter makes every stretched
    // element work its rectangle out again.
    if (v.x == anchorMin_.x && v.y == anchorMin_.y) return;
    Change(true, [&] { anchorMin_ = v; });
}

void RectTransform::SetAnchorMax(Vector2 v) {
    if (v.x == anchorMax_.x && v.y == anchorMax_.y) return;
    Change(true, [&] { anchorMax_ = v; });
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    if (min.x == anchorMin_.x && min.y == anchorMin_.y && max.x == anchorMax_.x && max.y == anchorMax_.y) return;
    // Both corners change in one step, so the children are not placed in a rectangle made of one
    // new and one old anchor.
    Change(true, [&] {
        anchorMin_ = min;
        anchorMax_ = max;
    });
}

void RectTransform::SetPivot(Vector2 v) {
    if (v.x == pivot_.x && v.y == pivot_.y) return;
    Change(true, [&] { pivot_ = v; });
}

void RectTransform::SetSizeDelta(Vector2 v) {
    if (v.x == sizeDelta_.x && v.y == sizeDelta_.y) return;
    Change(true, [&] { sizeDelta_ = v; });
}

Vector2 RectTransform::anchoredPosition() const {
    Sync();
    return anchoredPosition_;
}

void RectTransform::SetAnchoredPosition(Vector2 v) {
    // A move leaves the element's own rectangle as it was, so the children's local positions stay
    // valid and the subtree is not walked. There is no early test for equality, since the stored
    // value may be behind the Transform until Change syncs.
    Change(false, [&] { anchoredPosition_ = v; });
}

Vector3 RectTransform::anchoredPosition3D() const {
    Vector2 a = anchoredPosition();
    return {a.x, a.y, transform()->localPosition().z};
}

void RectTransform::SetAnchoredPosition3D(Vector3 v) {
    Vector3 local = transform()->localPosition();
    transform()->SetLocalPosition({local.x, local.y, v.z});
    SetAnchoredPosition({v.x, v.y});
}

Vector2 RectTransform::offsetMin() const { return anchoredPosition() - sizeDelta_ * pivot_; }

// Moves the lower-left corner and leaves the upper-right one in place. With anchored x 10, size
// delta 100 and pivot 0.5 the offsets are -40 and 60; setting -20 gives an offset of 20, a size
// delta of 80 and an anchored x of 20, so the upper offset is still 20 + 40 = 60.
void RectTransform::SetOffsetMin(Vector2 value) {
    Vector2 offset = value - offsetMin();
    Change(true, [&] {
        sizeDelta_ -= offset;
        anchoredPosition_ += offset * (Vector2::one() - pivot_);
    });
}

Vector2 RectTransform::offsetMax() const { return anchoredPosition() + sizeDelta_ * (Vector2::one() - pivot_); }

void RectTransform::SetOffsetMax(Vector2 value) {
    Vector2 offset = value - offsetMax();
    Change(true, [&] {
        sizeDelta_ += offset;
        // The pivot's share of the growth goes into the position, which keeps the lower-left
        // corner where it was.
        anchoredPosition_ += offset * pivot_;
    });
}

std::array<Vector3, 4> RectTransform::GetLocalCorners() const {
    Rect r = rect();
    return {Vector3{r.x, r.y, 0}, Vector3{r.x, r.y + r.height, 0}, Vector3{r.x + r.width, r.y + r.height, 0},
            Vector3{r.x + r.width, r.y, 0}};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    // The placement has to be in the Transform before its matrix is read.
    Sync();
    std::array<Vector3, 4> corners = GetLocalCorners();
    Matrix4x4 m = transform()->localToWorldMatrix();
    for (Vector3& c : corners) c = m.MultiplyPoint3x4(c);
    return corners;
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    int i = static_cast<int>(axis);
    Vector2 parentSize = ParentRectValue().size();
    Vector2 delta = sizeDelta_;
    // In a parent 400 wide with anchors at 0.25 and 0.75, the anchor box is 200, so a size of 300
    // needs a size delta of 100.
    delta[i] = size - parentSize[i] * (anchorMax_[i] - anchorMin_[i]);
    SetSizeDelta(delta);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    int axis = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
    bool fromEnd = edge == Edge::Top || edge == Edge::Right;
    float anchor = fromEnd ? 1.0f : 0.0f;
    Change(true, [&] {
        anchorMin_[axis] = anchor;
        anchorMax_[axis] = anchor;
        sizeDelta_[axis] = size;
        // The position places the pivot, not the edge. For Right with inset 10, size 50 and pivot
        // 0.5 it is -10 - 25 = -35, which puts the right edge at -35 + 25 = -10 from the parent's.
        // The other axis is not touched.
        anchoredPosition_[axis] = fromEnd ? -inset - size * (1.0f - pivot_[axis]) : inset + size * pivot_[axis];
    });
}

void RectTransform::SetPlacement(Vector2 aMin, Vector2 aMax, Vector2 size, Vector2 anchored) {
    // Takes in a direct placement first, so that the comparison below is made with where the
    // element really stands.
    Sync();
    bool same = aMin.x == anchorMin_.x && aMin.y == anchorMin_.y && aMax.x == anchorMax_.x && aMax.y == anchorMax_.y &&
                size.x == sizeDelta_.x && size.y == sizeDelta_.y && anchored.x == anchoredPosition_.x &&
                anchored.y == anchoredPosition_.y;
    if (same) return;
    // When only the position differs, the children need no new placement and the shapes counter
    // stays.
    bool resizes = !(aMin.x == anchorMin_.x && aMin.y == anchorMin_.y && aMax.x == anchorMax_.x &&
                     aMax.y == anchorMax_.y && size.x == sizeDelta_.x && size.y == sizeDelta_.y);
    Change(resizes, [&] {
        anchorMin_ = aMin;
        anchorMax_ = aMax;
        sizeDelta_ = size;
        anchoredPosition_ = anchored;
    });
}

// A disabled canvas is passed over and the search goes on upwards.
Canvas* RectTransform::canvas() const {
    for (Transform* t = transform(); t != nullptr; t = t->parent()) {
        auto* rt = t->gameObject()->GetComponent<RectTransform>();
        Canvas* c = rt ? rt->parts().canvas : t->gameObject()->GetComponent<Canvas>();
        if (c != nullptr && c->isActiveAndEnabled()) return c;
    }
    return nullptr;
}

namespace {
// Records which slots were filled, so that a reference gone empty because its component was
// destroyed can be told from one that was never set.
enum PartBit : uint8_t {
    kCanvas = 1, kGraphic = 2, kGroup = 4, kMask = 8, kRectMask = 16, kRaycaster = 32,
};
} // namespace

const detail::UIParts& RectTransform::parts() const {
    PartsCache& c = cache_;
    GameObject* go = gameObject();
    bool valid = c.componentCount == go->componentCount();
    if (valid && c.present != 0) {
        // A destroyed component may have made room for a new one of the same count.
        valid = (!(c.present & kCanvas) || c.canvas) && (!(c.present & kGraphic) || c.graphic) &&
                (!(c.present & kGroup) || c.group) && (!(c.present & kMask) || c.mask) &&
                (!(c.present & kRectMask) || c.rectMask) && (!(c.present & kRaycaster) || c.raycaster);
    }
    if (valid) return c.parts;
    c = PartsCache{};
    // The count starts at SIZE_MAX, which no object's count matches, so the first call always
    // searches.
    c.componentCount = go->componentCount();
    for (size_t i = 0; i < c.componentCount; ++i) {
        Component* comp = go->GetComponentAt(i);
        if (!comp->IsAlive()) continue;
        auto take = [&](auto*& slot, Ref<Component>& ref, uint8_t bit) {
            using T = std::remove_pointer_t<std::remove_reference_t<decltype(slot)>>;
            // The first live component of a type keeps the slot; later ones of that type are
            // ignored.
            if (slot != nullptr) return;
            if (auto* typed = detail::ComponentAs<T>(comp)) {
                slot = typed;
                ref = Ref<Component>(comp);
                c.present |= bit;
            }
        };
        take(c.parts.canvas, c.canvas, kCanvas);
        take(c.parts.graphic, c.graphic, kGraphic);
        take(c.parts.group, c.group, kGroup);
        take(c.parts.mask, c.mask, kMask);
        take(c.parts.rectMask, c.rectMask, kRectMask);
        take(c.parts.raycaster, c.raycaster, kRaycaster);
    }
    return c.parts;
}

// A component that implements both interfaces enters both lists. The returned reference is to the
// cache itself, so a later call after a change in the subtree refills the same vectors.
const detail::LayoutParts& RectTransform::layoutParts() const {
    LayoutCache& c = layoutCache_;
    const GameObject* go = gameObject();
    const uint64_t stamp = GameObjectAccess::SubtreeStamp(*go);
    if (c.stamp == stamp && stamp != 0) return c.parts;
    c.stamp = stamp;
    c.parts.elements.clear();
    c.parts.ignorers.clear();
    for (size_t i = 0, n = go->componentCount(); i < n; ++i) {
        Component* comp = go->GetComponentAt(i);
        if (auto* e = detail::ComponentAs<const ILayoutElement>(comp)) c.parts.elements.emplace_back(comp, e);
        if (auto* ig = detail::ComponentAs<const ILayoutIgnorer>(comp)) c.parts.ignorers.emplace_back(comp, ig);
    }
    return c.parts;
}

// An object's "rect" key holds these fields. Anchors before the position, so that
// the anchored position is placed in the final anchor box.
STONECLAW_COMPONENT(RectTransform, PROPERTY(anchorMin, SetAnchorMin), PROPERTY(anchorMax, SetAnchorMax),
                    PROPERTY(pivot, SetPivot), PROPERTY(sizeDelta, SetSizeDelta),
                    PROPERTY(anchoredPosition, SetAnchoredPosition));

} // namespace engine
