#include "engine/ui/UIRaycast.h"

#include <algorithm>
#include <cstddef>
#include <type_traits>

#include "engine/math/SameBits.h"
#include "engine/object/Access.h"
#include "engine/object/World.h"
#include "engine/object/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/UIProjection.h"
#include "engine/ui/UIScreen.h"

namespace engine::detail {
namespace {

using Affine = UIAffine;

Affine AffineFrom(const Matrix4x4& m) {
    Affine a;
    a.c0 = {m.m(0, 0), m.m(1, 0), m.m(2, 0)};
    a.c1 = {m.m(0, 1), m.m(1, 1), m.m(2, 1)};
    a.c2 = {m.m(0, 2), m.m(1, 2), m.m(2, 2)};
    a.t = {m.m(0, 3), m.m(1, 3), m.m(2, 3)};
    return a;
}

// The axes of parent * T * R * S of the transform, without building 4x4 matrices (UI
// elements are rarely rotated, so that case costs two scalings).
// Kept out of line: UI elements are rarely turned, and with the rotations inlined the
// compiler works them out on the common, unturned path too.
[[gnu::noinline]] void ComposeTurned(const Affine& parent, const Quaternion& q, const Vector3& s, Affine& out) {
    out.c0 = parent.Dir(q * Vector3{s.x, 0, 0});
    out.c1 = parent.Dir(q * Vector3{0, s.y, 0});
    out.c2 = parent.Dir(q * Vector3{0, 0, s.z});
}

using Locals = UIWalkCache::Locals;
using Kept = UIWalkCache::Kept;

Locals LocalsOf(const Transform& t) { return {t.localPosition(), t.localRotation(), t.localScale()}; }

// Brings kept.m to parent * T * R * S for the transform's local values, given the number of
// the parent's axes; kept.locals still holds the values it was composed from before. Only
// what moved is worked out again (see Kept::axes); the translation is summed as
// parent.Point(position) sums it, so the result is the same to the bit.
// The values are read where the transform holds them: a copy of them made just before,
// field by field, would be compared with wide loads that wait for its stores.
void Compose(const Affine& parent, std::uint64_t parentAxes, Transform& t, Kept& kept, UIWalkCache& walk) {
    const Vector3& position = GameObjectAccess::LocalPosition(t);
    const Quaternion& q = GameObjectAccess::LocalRotation(t);
    const Vector3& s = GameObjectAccess::LocalScale(t);
    const bool axesStand = kept.axes != 0 && kept.axesFrom == parentAxes && SameBits(kept.locals.rotation, q) &&
                           SameBits(kept.locals.scale, s);
    if (!axesStand) {
        if (q.x == 0.0f && q.y == 0.0f && q.z == 0.0f) {
            kept.m.c0 = parent.c0 * s.x;
            kept.m.c1 = parent.c1 * s.y;
            kept.m.c2 = parent.c2 * s.z;
        } else {
            ComposeTurned(parent, q, s, kept.m);
        }
        kept.axes = ++walk.placements;
        kept.axesFrom = parentAxes;
    }
    if (!axesStand || !SameBits(kept.locals.position, position)) kept.offset = parent.Dir(position);
    kept.m.t = kept.offset + parent.t;
}

float Cross(Vector2 a, Vector2 b, Vector2 p) { return (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x); }

struct Walk {
    Vector2 point;
    const Canvas* canvas = nullptr;
    bool identity = true;  // the canvas's world is screen pixels
    Ref<Canvas> canvasRef;
    int sortingOrder = 0;
    std::vector<RaycastResult>* out = nullptr;
    bool firstOnly = false;  // only whether anything is hit: stop at the first hit

    Vector2 Screen(const Vector3& world) const {
        return identity ? Vector2{world.x, world.y} : CanvasWorldToScreen(canvas, world);
    }

    // Whether the node's rectangle under its placement `m` (kept.m) contains the point. In a
    // canvas whose world is screen pixels the rectangle's screen box is kept with the node
    // while its placement and rectangle stand; the test is then four comparisons, made here
    // inline, as most tests find the box standing.
    bool Contains(const Affine& m, Kept& kept) const {
        if (identity && kept.axisAligned && kept.boxEpoch == kept.ownEpoch) {
            if (kept.boxPlacement != kept.placement) {
                // Where only the translation moved (most moves), the box is made again here.
                if (kept.boxAxes != kept.axes) return ContainsAfresh(m, kept);
                MoveBox(m, kept);
                kept.boxPlacement = kept.placement;
            }
            return InBox(kept);
        }
        return ContainsAfresh(m, kept);
    }

    // The axis-aligned box from its corner's offset and spans, under m's translation: the
    // sums are those of m.Point.
    static void MoveBox(const Affine& m, Kept& kept) {
        const float blx = kept.corner.x + m.t.x, bly = kept.corner.y + m.t.y;
        float x0 = blx, x1 = blx + kept.spanX;
        float y0 = bly, y1 = bly + kept.spanY;
        if (x0 > x1) std::swap(x0, x1);
        if (y0 > y1) std::swap(y0, y1);
        kept.x0 = x0, kept.x1 = x1, kept.y0 = y0, kept.y1 = y1;
    }

    bool InBox(const Kept& kept) const {
        return point.x >= kept.x0 && point.x < kept.x1 && point.y >= kept.y0 && point.y < kept.y1;
    }

    // Contains with the box made again first where it moved. While m's axes and the
    // rectangle stand only its translation moved: the corner's offset and the spans are
    // kept, and the sums are those of m.Point.
    [[gnu::noinline]] bool ContainsAfresh(const Affine& m, Kept& kept) const {
        if (identity) {
            if (kept.boxPlacement != kept.placement || kept.boxEpoch != kept.ownEpoch) {
                const Rect& r = kept.own;
                if (kept.boxAxes != kept.axes || kept.boxEpoch != kept.ownEpoch) {
                    kept.axisAligned = m.c0.y == 0.0f && m.c1.x == 0.0f;
                    if (kept.axisAligned) {
                        const Vector3 corner = m.Dir({r.x, r.y, 0});
                        kept.corner = {corner.x, corner.y};
                        kept.spanX = m.c0.x * r.width;
                        kept.spanY = m.c1.y * r.height;
                    }
                    kept.boxAxes = kept.axes;
                }
                if (kept.axisAligned) MoveBox(m, kept);  // axis-aligned on screen: the common case
                kept.boxPlacement = kept.placement;
                kept.boxEpoch = kept.ownEpoch;
            }
            if (kept.axisAligned) return InBox(kept);
        }
        return ContainsTurned(m, kept.own);
    }

    // The general test: the rectangle's corners on the screen, the point inside every edge.
    bool ContainsTurned(const Affine& m, const Rect& r) const {
        Vector2 a = Screen(m.Point({r.x, r.y, 0}));
        Vector2 b = Screen(m.Point({r.x, r.y + r.height, 0}));
        Vector2 c = Screen(m.Point({r.x + r.width, r.y + r.height, 0}));
        Vector2 d = Screen(m.Point({r.x + r.width, r.y, 0}));
        float e0 = Cross(a, b, point), e1 = Cross(b, c, point), e2 = Cross(c, d, point), e3 = Cross(d, a, point);
        bool allPos = e0 >= 0 && e1 >= 0 && e2 >= 0 && e3 >= 0;
        bool allNeg = e0 <= 0 && e1 <= 0 && e2 <= 0 && e3 <= 0;
        return (allPos || allNeg) && r.width != 0.0f && r.height != 0.0f;
    }
};

struct State {
    bool blocked = false;     // a canvas group stops raycasts
    bool raycastable = true;  // the current canvas has a raycaster
};

bool Enabled(const Behaviour* b) { return b != nullptr && b->enabled() && b->IsAlive(); }

std::uint8_t EnabledParts(const UIParts& parts) {
    std::uint8_t on = 0;
    if (Enabled(parts.canvas)) on |= UIWalkNode::kCanvas;
    if (Enabled(parts.raycaster)) on |= UIWalkNode::kRaycaster;
    if (Enabled(parts.group)) on |= UIWalkNode::kGroup;
    if ((Enabled(parts.mask) && parts.graphic != nullptr) || Enabled(parts.rectMask)) on |= UIWalkNode::kClips;
    if (Enabled(parts.graphic)) on |= UIWalkNode::kGraphic;
    return on;
}

// Whether a node itself may need a world placement (it has a graphic, a mask or a rect mask).
bool Places(const UIWalkNode& node) {
    return node.parts.graphic != nullptr || node.parts.mask != nullptr || node.parts.rectMask != nullptr;
}

void NoteTarget(const UIWalkNode& node, int at, UIWalkCache& out) {
    if ((node.on & UIWalkNode::kGraphic) == 0) return;
    // Filled in place: a record built aside, field by field, would be copied in with one
    // wide load that waits for its stores.
    UIWalkCache::Target& target = out.targets.emplace_back();
    target.graphic = node.parts.graphic;
    target.node = at;
}

constexpr size_t kFetchChildrenAhead = 4;

// Inlined where it is called: g++ takes a call of a function that does nothing but prefetch
// to have no effect, and drops it.
[[gnu::always_inline]] inline void FetchChild(GameObject* child) {
    __builtin_prefetch(&GameObjectAccess::ActiveSelf(*child));
}

// Takes over the kept nodes of a subtree that stands as it was (its object's stamp has not
// moved past the old walk's), placed under `parent`, instead of finding them again.
// The nodes are plain records: the subtree is copied in one piece, then its links and its
// count of graphics drawn before each node shifted. `drawn` counts the graphics of the nodes
// found so far; the subtree's own are added.
bool Reuse(const UIWalkCache& old, int from, int parent, UIWalkCache& out, int& drawn) {
    static_assert(std::is_trivially_copyable_v<UIWalkNode>);
    const int at = static_cast<int>(out.nodes.size());
    const int shift = at - from;
    const auto first = old.nodes.begin() + from;
    const int drawnShift = drawn - first->drawnBefore;
    drawn += first->graphics;
    out.nodes.insert(out.nodes.end(), first, old.nodes.begin() + first->end);
    UIWalkNode* const nodes = out.nodes.data();
    const int end = static_cast<int>(out.nodes.size());
    nodes[at].parent = parent;
    for (int k = at; k < end; ++k) {
        UIWalkNode& node = nodes[k];
        if (k != at) node.parent += shift;
        node.end += shift;
        node.drawnBefore += drawnShift;
        NoteTarget(node, k, out);
    }
    const UIWalkNode& root = nodes[at];
    return Places(root) || root.placesBelow;
}

// The canvas's tree as the hit test walks it: found again only after the hierarchy, what
// is active, enabled or alive, or which components exist changed inside the canvas's own
// subtree (its object's stamp moved past the walk's), so a walk reads neither the inactive
// objects nor the component lists. Only the subtrees whose stamps moved are found again:
// `oldAt` is the object's node in the old walk (-1: none), and an unchanged child's nodes
// are taken from there. Children are matched by instance id, never by address, since a
// destroyed object's memory may hold a new one. `drawn` counts the graphics of the nodes
// found before (see UIWalkNode::drawnBefore).
// Returns whether the node or anything below it may need a world placement.
bool Flatten(GameObject* go, int parent, UIWalkCache& out, const UIWalkCache& old, int oldAt, int& drawn) {
    if (oldAt >= 0 && GameObjectAccess::SubtreeStamp(*go) <= old.stamp) return Reuse(old, oldAt, parent, out, drawn);
    const int at = static_cast<int>(out.nodes.size());
    UIWalkNode& node = out.nodes.emplace_back();
    node.go = go;
    node.id = go->GetInstanceID();
    node.transform = go->transform();
    node.rect = go->GetComponent<RectTransform>();
    bool places = false;
    if (node.rect != nullptr) {
        node.parts = node.rect->parts();
        places = Places(node);
        node.plain = node.parts.canvas == nullptr && node.parts.mask == nullptr && node.parts.rectMask == nullptr;
        if (node.parts.graphic != nullptr) node.graphics = 1;
        node.on = EnabledParts(node.parts);
        NoteTarget(node, at, out);
    }
    node.parent = parent;
    node.drawnBefore = drawn;
    drawn += node.graphics;
    int graphics = node.graphics;
    bool plain = node.plain;
    bool below = false;
    // The old children in order: a child is looked for from just past the last one found.
    int oldChild = oldAt >= 0 ? oldAt + 1 : 0;
    const int oldEnd = oldAt >= 0 ? old.nodes[static_cast<size_t>(oldAt)].end : 0;
    // The children lie scattered, and the test of each one's flags waits for its line: the
    // lines of the children a few places on are fetched before.
    const auto& children = GameObjectAccess::Children(*go);
    const size_t childCount = children.size();
    for (size_t c = 0; c < kFetchChildrenAhead && c < childCount; ++c) FetchChild(children[c].get());
    for (size_t c = 0; c < childCount; ++c) {
        if (c + kFetchChildrenAhead < childCount) FetchChild(children[c + kFetchChildrenAhead].get());
        GameObject* child = children[c].get();
        if (!child->activeSelf() || !child->IsAlive()) continue;
        int match = -1;
        for (int k = oldChild; k < oldEnd; k = old.nodes[static_cast<size_t>(k)].end) {
            if (old.nodes[static_cast<size_t>(k)].id == child->GetInstanceID()) {
                match = k;
                oldChild = old.nodes[static_cast<size_t>(k)].end;
                break;
            }
        }
        const size_t childAt = out.nodes.size();
        below = Flatten(child, at, out, old, match, drawn) || below;
        graphics += out.nodes[childAt].graphics;
        plain = plain && out.nodes[childAt].plain;
    }
    UIWalkNode& done = out.nodes[static_cast<size_t>(at)];
    done.end = static_cast<int>(out.nodes.size());
    done.placesBelow = below;
    done.graphics = graphics;
    done.plain = plain;
    return places || below;
}

UIWalkCache& WalkOf(const Canvas& canvas) {
    UIWalkCache& cache = canvas.raycastWalk();
    if (GameObjectAccess::SubtreeStamp(*canvas.gameObject()) > cache.stamp || cache.nodes.empty()) {
        static UIWalkCache old;  // scratch, kept for its buffers
        std::swap(old.nodes, cache.nodes);
        old.stamp = cache.stamp;
        cache.nodes.clear();
        cache.targets.clear();
        int drawn = 0;
        Flatten(canvas.gameObject(), -1, cache, old, old.nodes.empty() ? -1 : 0, drawn);
        old.nodes.clear();  // holds no pointers past the call
        cache.planned = false;
        cache.kept.resize(cache.nodes.size());  // see UIWalkCache::kept
        cache.topShapes = 0;  // a new epoch: every slot's rectangle is worked out again
        cache.stamp = GetWorld().structureStamp;
    }
    return cache;
}

// Whether the walk's plan was made for the raycast targets as they are flagged now; keeps
// the flags when not. While no graphic's flag changed since they were last read, none is read.
bool FlagsStand(UIWalkCache& walk) {
    if (walk.planned && walk.flagsAt == detail::g_raycastTargets) return true;
    walk.flagsAt = detail::g_raycastTargets;
    bool same = walk.planned && walk.flags.size() == walk.targets.size();
    if (same) {
        const std::uint8_t* kept = walk.flags.data();
        for (const UIWalkCache::Target& t : walk.targets) same = (*kept++ == (t.graphic->raycastTarget ? 1 : 0)) && same;
        if (same) return true;
    }
    walk.flags.clear();
    for (const UIWalkCache::Target& t : walk.targets) walk.flags.push_back(t.graphic->raycastTarget ? 1 : 0);
    return false;
}

// The nodes a hit test visits, in walk order: a plain subtree (no canvas, mask or rect
// mask in it; most of a screen is pictures and labels) without an active raycast target is
// passed over whole.
void Plan(UIWalkCache& walk) {
    const std::vector<UIWalkNode>& nodes = walk.nodes;
    const int count = static_cast<int>(nodes.size());
    static std::vector<int> targets;  // scratch, kept for its buffer
    targets.clear();
    for (size_t k = 0; k < walk.targets.size(); ++k) {
        if (walk.flags[k] != 0) targets.push_back(walk.targets[k].node);
    }
    targets.push_back(count);
    const int* next = targets.data();  // the first active target at or after the current node
    walk.plan.clear();
    for (int i = 0; i < count;) {
        const UIWalkNode& node = nodes[static_cast<size_t>(i)];
        while (*next < i) ++next;
        if (node.plain && *next >= node.end) {
            i = node.end;
            continue;
        }
        UIWalkCache::Step& step = walk.plan.emplace_back();
        step.transform = node.transform;
        step.rect = node.rect;
        step.node = i;
        step.parent = node.parent;
        step.placesBelow = node.placesBelow;
        step.target = *next == i;
        ++i;
    }
    // Steps are in node order: the step past a subtree is the first one at or past its end.
    // The subtrees still open nest, the innermost last, so each closes at the first step
    // outside it.
    static std::vector<int> open;  // scratch, kept for its buffer
    open.clear();
    const int planned = static_cast<int>(walk.plan.size());
    for (int k = 0; k <= planned; ++k) {
        const int at = k < planned ? walk.plan[static_cast<size_t>(k)].node : count;
        while (!open.empty()) {
            UIWalkCache::Step& inner = walk.plan[static_cast<size_t>(open.back())];
            const UIWalkNode& node = nodes[static_cast<size_t>(inner.node)];
            if (node.end > at) break;
            inner.end = k;
            inner.simple = node.rect != nullptr && node.parent >= 0 &&
                           (node.on & (UIWalkNode::kCanvas | UIWalkNode::kGroup | UIWalkNode::kClips)) == 0;
            open.pop_back();
        }
        if (k < planned) open.push_back(k);
    }
    walk.planned = true;
}

// What a node hands down to its children: its placement (when a child may need it) and its
// rectangle, both held with the node, and its state.
struct Inherited {
    const Affine* m = nullptr;
    std::uint64_t placement = 0;  // the number of *m (see UIWalkCache::placements)
    std::uint64_t axes = 0;       // the number of its axes (see UIWalkCache::Kept::axes)
    const Rect* own = nullptr;
    State st;
};

// A node's rectangle, worked out again in a new epoch, and its Transform synced with it.
inline void SyncNode(const RectTransform* rt, Transform& t, UIWalkCache::Kept& kept, const Rect& parentRect,
                     std::uint32_t epoch) {
    if (kept.ownEpoch != epoch) {
        kept.own = rt->RectIn(parentRect);
        kept.ref = rt->AnchorReference(parentRect);
        kept.ownEpoch = epoch;
    }
    if (!rt->SyncedAt(kept.ref, t.localPosition())) rt->SyncWithParentRect(parentRect, t);
}

// A node's world placement (kept.m) as the walk asks for it: composed again, at the first
// ask of a step, only when its parent's or its own local values moved.
struct Placement {
    Transform& t;
    UIWalkCache::Kept& kept;
    const Inherited& from;
    UIWalkCache& walk;
    bool composed = false;

    const Affine& operator()() {
        if (composed) return kept.m;
        composed = true;
        // Compared where the transform holds them; copied out only to compose.
        if (kept.placement == 0 || kept.from != from.placement ||
            !SameBits(kept.locals.position, GameObjectAccess::LocalPosition(t)) ||
            !SameBits(kept.locals.rotation, GameObjectAccess::LocalRotation(t)) ||
            !SameBits(kept.locals.scale, GameObjectAccess::LocalScale(t))) {
            Compose(*from.m, from.axes, t, kept, walk);
            kept.from = from.placement;
            kept.locals = LocalsOf(t);
            kept.placement = ++walk.placements;
        }
        return kept.m;
    }
};

// Whether a step's graphic is tested, in the state it is seen in.
bool Tested(const UIWalkCache::Step& step, State st) { return step.target && st.raycastable && !st.blocked; }

// What a node whose children are visited hands down to them. Below a node whose subtree holds
// nothing that is hit or clips, no one reads the placement.
template <class Placed>
void HandDown(Inherited& down, const UIWalkCache::Step& step, const UIWalkCache::Kept& kept, Placed& placed,
              State st) {
    if (step.placesBelow) {
        down.m = &placed();
        down.placement = kept.placement;
        down.axes = kept.axes;
    }
    down.own = &kept.own;
    down.st = st;
}

// The hit test comes once or twice a frame, and by then the game's other work has pushed the
// nodes' kept records and the transforms and rectangles they read out of the cache: each step
// would wait for them in turn. The plan tells where they lie, so they are fetched some steps
// ahead, in walk order.
constexpr size_t kFetchAhead = 6;

// Inlined where it is called: g++ takes a call of a function that does nothing but prefetch
// to have no effect, and drops it.
[[gnu::always_inline]] inline void FetchAhead(const UIWalkCache::Step& step, const UIWalkCache& walk) {
    const char* kept = reinterpret_cast<const char*>(&walk.kept[static_cast<size_t>(step.node)]);
    static_assert(alignof(UIWalkCache::Kept) == 64 && offsetof(UIWalkCache::Kept, axisAligned) < 128);
    __builtin_prefetch(kept);
    __builtin_prefetch(kept + 64);
    if (step.transform != nullptr) {
        Transform& t = *step.transform;
        __builtin_prefetch(&GameObjectAccess::LocalPosition(t));
        __builtin_prefetch(reinterpret_cast<const char*>(&GameObjectAccess::LocalScale(t)) + sizeof(Vector3) - 1);
    }
    if (step.rect != nullptr) {
        const char* synced = static_cast<const char*>(step.rect->syncedBytes());
        __builtin_prefetch(synced);
        __builtin_prefetch(synced + 15);
    }
    // Only the general path reads the node's record; a simple step's copy says all it needs.
    if (!step.simple) {
        const char* node = reinterpret_cast<const char*>(&walk.nodes[static_cast<size_t>(step.node)]);
        __builtin_prefetch(node);
        __builtin_prefetch(node + sizeof(UIWalkNode) - 1);
    }
}

void NoteHit(const UIWalkNode& node, int depth, const Walk& w) {
    RaycastResult hit;
    hit.gameObject = Ref<GameObject>(node.go);
    hit.canvas = w.canvasRef;
    hit.screenPosition = w.point;
    hit.sortingOrder = w.sortingOrder;
    hit.depth = depth;
    w.out->push_back(hit);
}

// The planned nodes in walk order, a parent before its children; a canvas sorted on its own
// and whatever a mask rules out are passed over with their subtrees. A hit's depth is the
// graphics drawn before it less those of the subtrees passed over so. A node's world
// placement is composed only where a hit test or a child needs it, and only a node whose
// children are visited hands anything down. The rectangles are worked out again only in a
// new epoch (see UIWalkCache::rectEpoch).
void WalkNodes(UIWalkCache& walk, const Affine& topM, const Rect& topRect, State topState, Walk& w,
               std::vector<Inherited>& handed) {
    if (!FlagsStand(walk)) Plan(walk);
    if (walk.topShapes != detail::g_rectShapes || !SameBits(walk.topRect, topRect)) {
        walk.topShapes = detail::g_rectShapes;
        walk.topRect = topRect;
        ++walk.rectEpoch;
    }
    const std::uint32_t epoch = walk.rectEpoch;
    if (walk.topPlacement == 0 || !SameBits(walk.topM, topM)) {
        walk.topM = topM;
        walk.topPlacement = ++walk.placements;
    }
    // The top placement's number names its axes too: they are taken as moved whenever it moved.
    const Inherited top{&topM, walk.topPlacement, walk.topPlacement, &walk.topRect, topState};
    const std::vector<UIWalkNode>& nodes = walk.nodes;
    const std::vector<UIWalkCache::Step>& plan = walk.plan;
    const size_t steps = plan.size();
    handed.resize(nodes.size());
    int passedOver = 0;  // graphics of the subtrees passed over
    for (size_t k = 0; k < kFetchAhead && k < steps; ++k) FetchAhead(plan[k], walk);
    for (size_t k = 0; k < steps;) {
        // Past a subtree passed over below, the steps just after it were not fetched: rare.
        if (k + kFetchAhead < steps) FetchAhead(plan[k + kFetchAhead], walk);
        const UIWalkCache::Step& step = plan[k];
        UIWalkCache::Kept& kept = walk.kept[static_cast<size_t>(step.node)];
        if (step.simple) {  // most steps: what the general path below does for such a node
            const Inherited& from = handed[static_cast<size_t>(step.parent)];
            SyncNode(step.rect, *step.transform, kept, *from.own, epoch);
            Placement placed{*step.transform, kept, from, walk};
            if (Tested(step, from.st) && w.Contains(placed(), kept)) {
                const UIWalkNode& node = nodes[static_cast<size_t>(step.node)];
                NoteHit(node, node.drawnBefore - passedOver, w);
                if (w.firstOnly) return;
            }
            if (static_cast<size_t>(step.end) > k + 1) {
                HandDown(handed[static_cast<size_t>(step.node)], step, kept, placed, from.st);
            }
            ++k;
            continue;
        }
        const UIWalkNode& node = nodes[static_cast<size_t>(step.node)];
        const bool batchRoot = node.parent < 0;
        const Inherited& from = batchRoot ? top : handed[static_cast<size_t>(node.parent)];
        State st = from.st;
        const RectTransform* rt = node.rect;
        if (rt != nullptr) SyncNode(rt, *node.transform, kept, *from.own, epoch);
        // without a rectangle its own stays empty, as it was found
        Placement placed{*node.transform, kept, from, walk};
        const size_t skip = static_cast<size_t>(step.end);
        if (rt != nullptr) {
            const UIParts& parts = node.parts;
            const std::uint8_t on = node.on;
            if (!batchRoot && (on & UIWalkNode::kCanvas) != 0) {
                if (parts.canvas->overrideSorting()) {  // drawn and tested on its own
                    passedOver += node.graphics;
                    k = skip;
                    continue;
                }
                st.raycastable = (on & UIWalkNode::kRaycaster) != 0;
            }
            if ((on & UIWalkNode::kGroup) != 0) {
                bool stops = !parts.group->blocksRaycasts;
                st.blocked = parts.group->ignoreParentGroups ? stops : (st.blocked || stops);
            }
            int inside = -1;
            if ((on & UIWalkNode::kClips) != 0) {
                inside = w.Contains(placed(), kept) ? 1 : 0;
                if (inside == 0) {  // nothing below shows outside the mask
                    passedOver += node.graphics;
                    k = skip;
                    continue;
                }
            }
            if (Tested(step, st)) {
                if (inside < 0) inside = w.Contains(placed(), kept) ? 1 : 0;
                if (inside == 1) {
                    NoteHit(node, node.drawnBefore - passedOver, w);
                    if (w.firstOnly) return;
                }
            }
        }
        if (skip > k + 1) HandDown(handed[static_cast<size_t>(step.node)], step, kept, placed, st);
        ++k;
    }
}

struct Batch {
    Canvas* canvas;
    int rank;
    int order;
    int id;
};

// Masks above a canvas that sorts on its own still clip it.
bool AncestorMasksContain(const Canvas* canvas, Vector2 point) {
    for (Transform* t = canvas->transform()->parent(); t != nullptr; t = t->parent()) {
        auto* rt = t->gameObject()->GetComponent<RectTransform>();
        if (rt == nullptr) continue;
        const UIParts& parts = rt->parts();
        bool clips = (Enabled(parts.mask) && parts.graphic != nullptr) || Enabled(parts.rectMask);
        if (clips && !RectTransformUtility::RectangleContainsScreenPoint(rt, point)) return false;
    }
    return true;
}

} // namespace

namespace {

void Raycast(Vector2 point, std::vector<RaycastResult>& out, bool firstOnly) {
    out.clear();
    Vector2 screen = UIScreenSize();
    if (!(point.x >= 0.0f && point.y >= 0.0f && point.x < screen.x && point.y < screen.y)) return;
    RefreshRootCanvases();

    static std::vector<Batch> batches;
    batches.clear();
    for (Canvas* c : EnabledCanvases()) {
        if (!c->IsAlive() || !c->gameObject()->activeInHierarchy()) continue;
        Canvas* root = c->rootCanvas();
        if (root != c && !c->overrideSorting()) continue;
        if (!CanvasIsProjectable(root)) continue;
        int rank = root->renderMode() == RenderMode::ScreenSpaceOverlay ? 1 : 0;
        batches.push_back({c, rank, c->sortingOrder(), c->GetInstanceID()});
    }
    std::sort(batches.begin(), batches.end(), [](const Batch& a, const Batch& b) {
        if (a.rank != b.rank) return a.rank > b.rank;
        if (a.order != b.order) return a.order > b.order;
        return a.id > b.id;
    });

    for (const Batch& b : batches) {
        GameObject* go = b.canvas->gameObject();
        State st;
        Transform* parent = go->transform()->parent();
        st.blocked = parent != nullptr && !CanvasGroup::GroupsAllowRaycasts(parent->gameObject());
        auto* raycaster = go->GetComponent<GraphicRaycaster>();
        st.raycastable = raycaster != nullptr && raycaster->isActiveAndEnabled();
        if (parent != nullptr && !AncestorMasksContain(b.canvas, point)) continue;
        Walk w;
        w.point = point;
        w.canvas = b.canvas->rootCanvas();
        w.identity = w.canvas->renderMode() != RenderMode::WorldSpace;
        w.canvasRef = Ref<Canvas>(b.canvas);
        w.sortingOrder = b.order;
        w.out = &out;
        w.firstOnly = firstOnly;
        Affine parentM = parent ? AffineFrom(parent->localToWorldMatrix()) : Affine{};
        Rect parentRect;
        if (parent != nullptr) {
            if (auto* prt = parent->gameObject()->GetComponent<RectTransform>()) parentRect = prt->rect();
        }
        size_t start = out.size();
        static std::vector<Inherited> handed;  // scratch, kept for its buffer
        WalkNodes(WalkOf(*b.canvas), parentM, parentRect, st, w, handed);
        if (firstOnly && !out.empty()) return;
        std::reverse(out.begin() + static_cast<std::ptrdiff_t>(start), out.end());
    }
    for (size_t i = 0; i < out.size(); ++i) out[i].index = static_cast<int>(i);
}

} // namespace

void RaycastUI(Vector2 point, std::vector<RaycastResult>& out) { Raycast(point, out, false); }

bool RaycastHitsAnyUI(Vector2 point) {
    static std::vector<RaycastResult> first;  // scratch, kept for its buffer
    Raycast(point, first, true);
    const bool hit = !first.empty();
    first.clear();  // holds no handles past the call
    return hit;
}

} // namespace engine::detail
