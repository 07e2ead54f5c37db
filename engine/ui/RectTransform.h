#pragma once
// RectTransform: the rectangle of a UI element, placed inside its parent's
// rectangle. It sits next to the object's Transform (get it with
// RectTransform::Of(go) or go->GetComponent<RectTransform>()).
//
// Placement, all in the parent's local space:
//   size           = parent size * (anchorMax - anchorMin) + sizeDelta
//   anchor point   = parent rect min + parent size * lerp(anchorMin, anchorMax, pivot)
//   local position = anchor point + anchoredPosition          (the pivot's place)
//   rect           = (-pivot * size, size) in the element's own local space
//
// The anchored position is kept when the parent's rectangle changes (the element
// follows its anchors); a local or world position written straight to the
// Transform (a tween, SetParent keeping world placement) is taken as the new
// placement and the anchored position is derived from it.
#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/object/ComponentT.h"

namespace engine {

class Canvas;
class CanvasGroup;
class Graphic;
class GraphicRaycaster;
class ILayoutElement;
class ILayoutIgnorer;
class Mask;
class RectMask2D;

namespace detail {
/// Moves on with every change of a rectangle's anchors, pivot or size delta (its shape,
/// apart from where it stands): what is worked out from shapes alone is kept while it and
/// the hierarchy (the world's structure stamp) stand.
inline uint64_t g_rectShapes = 1;

/// The UI components of one object, found once and kept until its components change.
struct UIParts {
    Canvas* canvas = nullptr;
    Graphic* graphic = nullptr;
    CanvasGroup* group = nullptr;
    Mask* mask = nullptr;
    RectMask2D* rectMask = nullptr;
    GraphicRaycaster* raycaster = nullptr;
};

/// The components of one object that size it for layout or take it out, in component
/// order (whether each is on is read when asked).
struct LayoutParts {
    std::vector<std::pair<Component*, const ILayoutElement*>> elements;
    std::vector<std::pair<Component*, const ILayoutIgnorer*>> ignorers;
};
} // namespace detail

class RectTransform final : public ComponentT<RectTransform, Component> {
public:
    enum class Edge { Left, Right, Top, Bottom };
    enum class Axis { Horizontal = 0, Vertical = 1 };

    RectTransform() = default;
    RectTransform(const RectTransform& other);

    /// The object's RectTransform, added when it has none (null for a null object).
    static RectTransform* Of(GameObject* go);
    static RectTransform* Of(const Component* c) { return c ? Of(c->gameObject()) : nullptr; }

    /// Normalised corners of the anchor box in the parent's rectangle (default 0.5, 0.5).
    Vector2 anchorMin() const { return anchorMin_; }
    void SetAnchorMin(Vector2 value);
    Vector2 anchorMax() const { return anchorMax_; }
    void SetAnchorMax(Vector2 value);
    void SetAnchors(Vector2 min, Vector2 max);
    /// Normalised point of the rectangle that the anchored position places (default 0.5, 0.5).
    Vector2 pivot() const { return pivot_; }
    void SetPivot(Vector2 value);
    /// Size beyond the anchor box (the plain size when both anchors coincide; default 100 x 100).
    Vector2 sizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(Vector2 value);
    /// The pivot's offset from the anchor point.
    Vector2 anchoredPosition() const;
    void SetAnchoredPosition(Vector2 value);
    /// The anchored position with the local z.
    Vector3 anchoredPosition3D() const;
    void SetAnchoredPosition3D(Vector3 value);
    /// Lower-left corner's offset from the lower-left anchor.
    Vector2 offsetMin() const;
    void SetOffsetMin(Vector2 value);
    /// Upper-right corner's offset from the upper-right anchor.
    Vector2 offsetMax() const;
    void SetOffsetMax(Vector2 value);

    /// The rectangle in the element's own local space (its minimum corner is -pivot * size).
    /// Inline for an element with one anchor point, asked every frame by layouts and hit tests.
    Rect rect() const {
        if (anchorMin_.x == anchorMax_.x && anchorMin_.y == anchorMax_.y) {
            return {-pivot_.x * sizeDelta_.x, -pivot_.y * sizeDelta_.y, sizeDelta_.x, sizeDelta_.y};
        }
        return StretchedRectValue();
    }
    /// Corners in local space: bottom-left, top-left, top-right, bottom-right.
    std::array<Vector3, 4> GetLocalCorners() const;
    /// The same corners in world space (screen pixels under a screen-space canvas).
    std::array<Vector3, 4> GetWorldCorners() const;

    /// Sets the size along an axis, keeping the anchors (sizeDelta absorbs the anchor box).
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    /// Sets anchors, size and anchored position in one change (layout groups place children so).
    void SetPlacement(Vector2 anchorMin, Vector2 anchorMax, Vector2 sizeDelta, Vector2 anchoredPosition);
    /// Anchors the element to one edge of its parent, `inset` from it, with a size along that axis.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

    /// The parent's RectTransform, or null.
    RectTransform* parentRect() const;
    /// Nearest enabled canvas on this object or above it, or null.
    Canvas* canvas() const;
    /// Writes the placement to the Transform now (it is otherwise written when read or changed).
    void ForceUpdateRectTransforms() const { Sync(); }

    /// The UI components on this object (engine use; refreshed when components change).
    const detail::UIParts& parts() const;
    /// The layout components on this object (engine use; found again after any change of
    /// the object's subtree, which its components' arrivals and departures are).
    const detail::LayoutParts& layoutParts() const;
    /// Places the Transform from the anchored position inside `parentRect` (engine use).
    void SyncWithParentRect(const Rect& parentRect) const { SyncWithParentRect(parentRect, *transform()); }
    /// The same with the object's Transform at hand (engine use).
    void SyncWithParentRect(const Rect& parentRect, Transform& own) const;
    /// Whether SyncWithParentRect(parentRect) would change nothing, given the Transform's
    /// local position (engine use: a walk that syncs every element tests this first).
    bool SyncedIn(const Rect& parentRect, const Vector3& local) const {
        return SyncedAt(AnchorReference(parentRect), local);
    }
    /// SyncedIn, given AnchorReference(parentRect) (engine use: a walk that keeps it).
    bool SyncedAt(Vector2 ref, const Vector3& local) const {
        if (local.x != written_.x || local.y != written_.y) return false;
        return ref.x + anchoredPosition_.x == local.x && ref.y + anchoredPosition_.y == local.y;
    }
    /// The 16 bytes SyncedAt reads of the element start here (engine use: a walk that syncs
    /// many elements fetches them ahead).
    const void* syncedBytes() const { return &anchoredPosition_; }
    /// Where the anchored position is measured from inside `parentRect` (engine use).
    Vector2 AnchorReference(const Rect& pr) const {
        float tx = anchorMin_.x + (anchorMax_.x - anchorMin_.x) * pivot_.x;
        float ty = anchorMin_.y + (anchorMax_.y - anchorMin_.y) * pivot_.y;
        return {pr.x + pr.width * tx, pr.y + pr.height * ty};
    }
    /// The rectangle given the parent's rectangle (engine use).
    Rect RectIn(const Rect& parentRect) const {
        Vector2 size = SizeIn(parentRect.size());
        return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
    }
    /// Size of the rectangle given the parent's size (engine use).
    Vector2 SizeIn(Vector2 parentSize) const {
        return parentSize * (anchorMax_ - anchorMin_) + sizeDelta_;
    }

private:
    Rect ParentRectValue() const;
    void Sync() const;
    void SyncSubtree() const;
    template <class F>
    void Change(bool resizes, F&& apply);

    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 sizeDelta_{100.0f, 100.0f};
    mutable Vector2 anchoredPosition_;  // followed by written_: see syncedBytes
    // The local x/y last written to the Transform; NaN until the first sync, so the
    // Transform's own position is taken over then.
    mutable Vector2 written_{std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::quiet_NaN()};
    // The rectangle of a stretched element, worked out down its parent chain, and the shapes
    // counter and structure stamp it was worked out under (0: never).
    struct StretchedRect {
        Rect rect;
        uint64_t shapes = 0;
        uint64_t stamp = 0;
    };
    mutable StretchedRect stretched_;
    Rect StretchedRectValue() const;

    struct PartsCache {
        Ref<Component> canvas, graphic, group, mask, rectMask, raycaster;
        size_t componentCount = SIZE_MAX;
        uint8_t present = 0;
        detail::UIParts parts;
    };
    mutable PartsCache cache_;
    struct LayoutCache {
        uint64_t stamp = 0;  // the object's subtree stamp when found; 0: never
        detail::LayoutParts parts;
    };
    mutable LayoutCache layoutCache_;
};

} // namespace engine
