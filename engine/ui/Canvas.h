#pragma once
// Canvas: the root of a tree of UI elements, or a nested canvas inside one.
//
// A root canvas in a screen-space mode owns its rectangle: it covers the
// screen, its scale is the scale factor (from a CanvasScaler on the same object
// when there is one), so world coordinates below it are screen pixels and the
// canvas is screen size / scale factor units wide. A world-space canvas is
// placed and sized like any object.
//
// Drawing order (and so hit-test order, top-most first): screen-space overlay
// canvases above the others; then by sortingOrder; equal orders: the canvas
// created later on top. A nested canvas draws inline with its parent canvas
// unless it sets overrideSorting, in which case it is sorted on its own.
// Inside a canvas, elements draw in hierarchy order: a parent before its
// children, earlier siblings before later ones (later ones on top).
#include <cstdint>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/object/ComponentT.h"
#include "engine/ui/RectTransform.h"

namespace engine {

class Camera;
class CanvasScaler;

namespace detail {
/// An affine map as three axis columns and a translation (a 3x4 matrix): a world placement
/// as the hit test composes it (engine use).
struct UIAffine {
    Vector3 c0{1, 0, 0}, c1{0, 1, 0}, c2{0, 0, 1}, t;
    Vector3 Dir(const Vector3& v) const { return c0 * v.x + c1 * v.y + c2 * v.z; }
    Vector3 Point(const Vector3& p) const { return Dir(p) + t; }
};

/// One object of a canvas's hit-test walk, as the hierarchy stood (engine use).
struct UIWalkNode {
    GameObject* go = nullptr;
    Transform* transform = nullptr;
    const RectTransform* rect = nullptr;
    UIParts parts;
    int parent = -1; // index of the parent's node; -1 for the canvas's own
    int end = 0;     // one past the last node of its subtree
    int graphics = 0;  // graphics in its subtree, itself included
    int drawnBefore = 0;  // graphics of the nodes before it in walk order
    int id = 0;        // the object's instance id
    // Whether anything below has a graphic, a mask or a rect mask: only then can the walk
    // need this node's world placement for its children.
    bool placesBelow = false;
    // Whether its subtree, itself included, holds no canvas, mask or rect mask: nothing in it
    // passes over a part of it, so a walk that finds no raycast target in it may step over
    // it whole, counting its graphics.
    bool plain = true;
    // Which of its parts are enabled and alive (UIWalkNode::kCanvas...): either change moves
    // the stamp, so these stand while the walk is kept and a hit test reads none of them.
    std::uint8_t on = 0;
    static constexpr std::uint8_t kCanvas = 1, kRaycaster = 2, kGroup = 4, kClips = 8, kGraphic = 16;
};
/// The active, live objects of a canvas's tree in walk order (a parent before its
/// children, siblings in order), kept while the canvas's subtree stands as it was (see
/// detail::StructureChanged) and then found again only below the objects whose stamps
/// moved. A copied canvas starts without one.
struct UIWalkCache {
    std::vector<UIWalkNode> nodes;
    /// A node whose graphic was enabled and alive when it was found: while the walk is kept
    /// neither can change (either moves the stamp), so a hit test reads only the
    /// raycastTarget flag of these, in walk order.
    struct Target {
        const Graphic* graphic;
        int node;
    };
    std::vector<Target> targets;
    /// The nodes a hit test visits while the targets' raycastTarget flags stand as `flags`
    /// holds them (one a target): every node but those of the plain subtrees without an
    /// active target, each with the step past its subtree. Made again when the nodes are
    /// found again (`planned` is cleared) or a flag moved.
    struct Step {
        // What a step reads of its node, copied with the plan (made again whenever the nodes
        // are): the walk then reads one small record a step, in order, and knows from it where
        // the node's transform and rectangle lie before it comes to them.
        Transform* transform = nullptr;
        const RectTransform* rect = nullptr;
        int node = 0;
        int end = 0;  // the first step past the node's subtree
        int parent = -1;
        bool placesBelow = false;
        // Below the canvas's own node, with a rectangle and neither a canvas, a canvas group
        // nor a clip: the walk syncs it, tests its graphic and hands its state down as it is.
        bool simple = false;
        // Its graphic is enabled and alive and its raycastTarget flag set, as `flags` holds it.
        bool target = false;
    };
    std::vector<Step> plan;
    std::vector<std::uint8_t> flags;
    bool planned = false;
    /// The flags counter (detail::g_raycastTargets) when `flags` were last found current.
    std::uint64_t flagsAt = 0;
    /// The local values a node's world placement is composed from (with its parent's).
    struct Locals {
        Vector3 position;
        Quaternion rotation;
        Vector3 scale;
    };
    /// What a hit test works out for a node (one a node), kept from test to test: its
    /// rectangle and anchor reference, which stand while the shapes do; its world placement,
    /// which stands while its parent's and its own local values do; and the screen box of
    /// its rectangle under that placement.
    /// What a test of a node that stands as it was reads comes first, in two cache lines;
    /// what only a change reads follows.
    struct alignas(64) Kept {
        Vector2 ref;
        std::uint32_t ownEpoch = 0;  // the rectEpoch `own` and `ref` were worked out in; 0: none
        std::uint32_t boxEpoch = 0;  // the ownEpoch the box was made for; 0: none
        // Names the value of `m` (see UIWalkCache::placements); 0: none.
        std::uint64_t placement = 0;
        // The parent's placement `m` was composed from, and the node's local values then.
        std::uint64_t from = 0;
        Locals locals;
        // Names the value of m's axes (c0, c1, c2; numbered like the placements); 0: none.
        // They stand while the parent's axes (named `axesFrom`) and the local rotation and
        // scale do: a UI element mostly moves without turning or scaling, and so do its
        // children with it, so only the translation is worked out again, from `offset` (the
        // parent's axes applied to the local position, which stands while the local position
        // does as well).
        std::uint64_t axes = 0;
        // The placement the box was made for; with `axisAligned` the rectangle lies on the
        // screen as the box [x0, x1) x [y0, y1), else the box is unused.
        std::uint64_t boxPlacement = 0;
        float x0 = 0, x1 = 0, y0 = 0, y1 = 0;
        bool axisAligned = false;
        std::uint64_t axesFrom = 0;
        Vector3 offset;
        // The axes the box was made for, and what of it stands while they and the rectangle
        // do: the lower-left corner's offset from m's translation and the edges' spans.
        std::uint64_t boxAxes = 0;
        Vector2 corner;
        float spanX = 0, spanY = 0;
        UIAffine m;
        Rect own;
    };
    /// Found again with the nodes, but not cleared: a slot may then hold another node, yet
    /// every entry still names what it holds. A placement's number belongs to one value for
    /// the walk's whole life, and a new node's rectangle is worked out again anyway (finding
    /// the nodes again starts a new epoch), and with it the box.
    std::vector<Kept> kept;
    /// Numbers the placements composed for this walk's nodes and the one it is placed under
    /// (never reused: a number names one value).
    std::uint64_t placements = 0;
    /// The placement the canvas's own node was last placed under, and its number.
    UIAffine topM;
    std::uint64_t topPlacement = 0;
    /// The rectangle the canvas's own node is placed in as of the last test, and the shapes
    /// counter (detail::g_rectShapes) then: while both stand, so does every kept rectangle.
    Rect topRect;
    std::uint64_t topShapes = 0;
    /// Moves on when either of those moved: the rectangles of older epochs are worked out again.
    std::uint32_t rectEpoch = 0;
    std::uint64_t stamp = 0;
    UIWalkCache() = default;
    UIWalkCache(const UIWalkCache&) {}
    UIWalkCache& operator=(const UIWalkCache&) { return *this; }
};
} // namespace detail

enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

class Canvas final : public ComponentT<Canvas> {
public:
    Canvas() = default;
    Canvas(const Canvas& other) = default;

    /// How the canvas is placed. ScreenSpaceCamera is laid out like an overlay (screen
    /// pixels); only the drawing order tells them apart.
    RenderMode renderMode() const;
    void SetRenderMode(RenderMode mode);
    /// The root canvas's scale factor, for every canvas under it: its CanvasScaler's when it
    /// has an enabled one, else the value set here (default 1).
    float scaleFactor() const;
    /// Sets the factor used when no CanvasScaler drives it; values that are not positive
    /// and finite are refused with an error.
    void SetScaleFactor(float factor);
    /// Order among canvases (higher on top). A nested canvas uses it only with overrideSorting.
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }
    /// A nested canvas sorted on its own sortingOrder instead of inline with its parent.
    bool overrideSorting() const { return overrideSorting_; }
    void SetOverrideSorting(bool value) { overrideSorting_ = value; }
    /// Kept for drawing; no effect on the model.
    bool pixelPerfect = false;
    /// Distance of a camera-space canvas in front of its camera (kept for drawing).
    float planeDistance = 100.0f;
    /// The camera a world-space canvas is seen through for hit tests (none: the main
    /// camera); the camera of a camera-space canvas (kept for drawing).
    Ref<Camera> worldCamera;

    /// No enabled canvas above it.
    bool isRootCanvas() const;
    /// The top-most enabled canvas of its tree (itself for a root canvas).
    Canvas* rootCanvas() const;
    RectTransform* rectTransform() const;

    /// Lays a root screen-space canvas over the screen again (size and scale factor). Runs
    /// when it is enabled, at the end of every frame, before every hit test, and when its
    /// CanvasScaler changes.
    void Refresh();

    /// Every enabled canvas on an active object, in creation order.
    static std::vector<Canvas*> allCanvases();

    /// The hit test's record of the tree below the canvas (engine use).
    detail::UIWalkCache& raycastWalk() const { return raycastWalk_; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override { Refresh(); }

private:
    /// rootCanvas() found again by walking up (keeps it).
    [[gnu::noinline]] Canvas* FindRoot() const;
    // Its object's RectTransform and enabled CanvasScaler (or none), as found while the
    // hierarchy stood as it was at `stamp` (an added, removed, enabled or disabled component
    // or a change of what is active moves it on). A copy finds its own.
    struct OwnParts {
        RectTransform* rect = nullptr;
        const CanvasScaler* scaler = nullptr;
        uint64_t stamp = 0;
        OwnParts() = default;
        OwnParts(const OwnParts&) {}
        OwnParts& operator=(const OwnParts&) { return *this; }
    };
    const OwnParts& ownParts() const;

    // The root found by the last walk up, kept while the hierarchy stands as it was.
    mutable const Canvas* root_ = nullptr;
    mutable uint64_t rootStamp_ = 0;
    mutable OwnParts ownParts_;
    mutable detail::UIWalkCache raycastWalk_;
    RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
    float scaleFactor_ = 1.0f;
    int sortingOrder_ = 0;
    bool overrideSorting_ = false;
};

namespace detail {
/// The enabled canvases (engine use; unordered).
const std::vector<Canvas*>& EnabledCanvases();
/// Lays out every root screen-space canvas (before a hit test).
void RefreshRootCanvases();
} // namespace detail

} // namespace engine
