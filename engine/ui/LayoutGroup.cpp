/*
 * Holds what layout groups share: gathering children, storing totals, placing a child, and telling
 * whether a finished layout still stands. MarkLaidOut records what the layout depends on as a run
 * of 32-bit words, and NeedsLayoutAfresh describes the present state in the same order to compare
 * the two. Cheaper tests come first: stamps and counters, then a small copy of settings, size and
 * scales, then comparisons that skip words known to be unchanged. These tests share kept state
 * that is refreshed whenever a comparison finds no difference.
 */
#include "engine/ui/LayoutGroup.h"

#include <cstring>
#include <utility>

#include "engine/math/SameBits.h"
#include "engine/object/Access.h"
#include "engine/object/Transform.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace engine {

// Copies the settings only. The child list, totals and recorded layout describe the other object's
// children and are not carried over.
LayoutGroup::LayoutGroup(const LayoutGroup& other)
    : Behaviour(other), padding(other.padding), childAlignment(other.childAlignment) {}

RectTransform* LayoutGroup::rectTransform() const { return RectTransform::Of(gameObject()); }

// Fills the list the later passes walk. They do not refresh it themselves, so an override has to
// call this before it reads rectChildren.
void LayoutGroup::CalculateLayoutInputHorizontal() {
    rectChildren_.clear();
    Transform* t = transform();
    for (int i = 0, n = t->childCount(); i < n; ++i) {
        GameObject* child = t->GetChild(i)->gameObject();
        if (!child->activeInHierarchy()) continue;
        auto* rt = child->GetComponent<RectTransform>();
        if (rt == nullptr || LayoutUtility::IsIgnored(rt)) continue;
        rectChildren_.push_back(rt);
    }
}

void LayoutGroup::SetLayoutInputForAxis(float min, float preferred, float flexible, int axis) {
    const float now[3] = {min, preferred, flexible};
    // Comparing bits lets an unchanged not-a-number count as equal, which a float comparison would
    // report as a change on every pass. The notice is sent only for a real difference, so
    // recalculating the same totals does not disturb other groups.
    if (std::memcmp(now, totals_[axis], sizeof(now)) != 0) detail::LayoutInputsChanged();
    totals_[axis][0] = min;
    totals_[axis][1] = preferred;
    totals_[axis][2] = flexible;
}

float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const {
    float required = requiredSpaceWithoutPadding +
                     static_cast<float>(axis == 0 ? padding.horizontal() : padding.vertical());
    Rect r = rectTransform()->rect();
    float available = axis == 0 ? r.width : r.height;
    // With a width of 300, a required 200 and padding of 10 on each side, the surplus is 80, and
    // an alignment of 0.5 starts the children at 10 + 40 = 50. When the children need too much the
    // surplus is negative, and any alignment above 0 moves the start back past the padding.
    float surplus = available - required;
    return static_cast<float>(axis == 0 ? padding.left : padding.top) + surplus * AlignmentOnAxis(childAlignment, axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos, float size, float scaleFactor) {
    if (child == nullptr) return;
    Vector2 sizeDelta = child->sizeDelta();
    sizeDelta[axis] = size;
    Vector2 anchored = child->anchoredPosition();
    float pivot = child->pivot()[axis];
    // pos counts from the upper-left corner, downwards on axis 1, while the anchored y grows
    // upwards, hence the minus signs. The result is where the pivot goes: pos 10, size 100, pivot
    // 0.25 and scale 1 give 35 on axis 0 and -85 on axis 1.
    anchored[axis] = axis == 0 ? pos + size * pivot * scaleFactor : -pos - size * (1.0f - pivot) * scaleFactor;
    child->SetPlacement(Vector2::up(), Vector2::up(), sizeDelta, anchored);
}

void LayoutGroup::SetChildPositionAlongAxis(RectTransform* child, int axis, float pos, float scaleFactor) {
    if (child == nullptr) return;
    // Passing the child's own size back leaves it as it is, though the anchors are still moved to
    // the upper-left corner.
    SetChildAlongAxis(child, axis, pos, child->sizeDelta()[axis], scaleFactor);
}

namespace {

// Rounds up to whole words: a bool takes one, a 5-byte value two.
template <class T>
constexpr size_t kWords = (sizeof(T) + 3) / 4;

template <class T>
void ToWords(const T& v, uint32_t (&w)[kWords<T>]) {
    // Clearing first gives the bytes beyond a short value a fixed content; otherwise equal bools
    // could compare as different words.
    std::memset(w, 0, sizeof(w));
    std::memcpy(w, &v, sizeof(T));
}

// Keeps the words of a layout's inputs.
struct Recorder {
    std::vector<uint32_t>& words;
    // The describing loops stop once differs is true. Recording has nothing to differ from, so it
    // always runs to the end.
    static constexpr bool differs = false;
    template <class T>
    void Add(const T& v) {
        uint32_t w[kWords<T>];
        ToWords(v, w);
        words.insert(words.end(), w, w + kWords<T>);
    }
    void AddWords(const uint32_t* w, size_t n) { words.insert(words.end(), w, w + n); }
};

// Compares the words of a layout's inputs with the kept ones.
struct Comparer {
    // Both point into the recorded words, so that vector must not change while a comparison is
    // under way.
    const uint32_t* at;
    const uint32_t* end;
    bool differs = false;
    // Passes over words known to be unchanged.
    void Skip(size_t words) {
        if (differs) return;
        // Running out of recorded words means that more is described now than before, which is
        // itself a difference.
        if (static_cast<size_t>(end - at) < words) {
            differs = true;
            return;
        }
        at += words;
    }
    template <class T>
    void Add(const T& v) {
        if (differs) return;
        if (static_cast<size_t>(end - at) < kWords<T>) {
            differs = true;
            return;
        }
        uint32_t w[kWords<T>];
        ToWords(v, w);
        differs = std::memcmp(w, at, sizeof(w)) != 0;
        at += kWords<T>;
    }
    void AddWords(const uint32_t* w, size_t n) {
        if (differs) return;
        if (static_cast<size_t>(end - at) < n) {
            differs = true;
            return;
        }
        differs = std::memcmp(w, at, n * sizeof(uint32_t)) != 0;
        at += n;
    }
};

} // namespace

namespace {
// The words of a child's instance id and active flag.
constexpr size_t kChildKeyWords = kWords<decltype(std::declval<Object>().GetInstanceID())> + kWords<bool>;

// The words of whether a child is ignored and the sizes it asks for.
constexpr size_t kChildSizeWords = kWords<bool> + kWords<LayoutSizes>;

// For an active child (the only ones described); with kSizesKept its sizes are known to be
// the described ones, and with shapesKept its size delta too.
template <bool kSizesKept = false, class Sink>
void DescribeSizes(Sink& out, const RectTransform* rt, bool shapesKept = false) {
    if constexpr (kSizesKept) {
        // The words skipped must match, in number and order, what the other branch adds. Any
        // mismatch would compare every later value with the wrong word.
        out.Skip(shapesKept ? kChildSizeWords + kWords<Vector2> : kChildSizeWords);
        if (!shapesKept) out.Add(rt->sizeDelta());
    } else {
        const detail::LayoutParts& parts = rt->layoutParts();
        out.Add(LayoutUtility::IsIgnored(parts));
        out.Add(LayoutUtility::GetSizes(parts));
        out.Add(rt->sizeDelta());
    }
    out.Add(rt->transform()->localScale());
}

// An element whose reported values change only with a layout input notice or a kept text field.
bool Noticed(const Component* c) {
    return detail::ComponentAs<Text>(c) != nullptr || detail::ComponentAs<LayoutElement>(c) != nullptr ||
           detail::ComponentAs<LayoutGroup>(c) != nullptr;
}
} // namespace

template <class Sink>
void LayoutGroup::DescribeOwn(Sink& out, const RectTransform* rt) const {
    detail::SettingsWords settings;
    DescribeSettings(settings);
    out.AddWords(settings.words, settings.count);
    // Only the size is described, since placement of the children is relative to the group and
    // does not depend on where it lies.
    Rect own = rt->rect();
    out.Add(own.width);
    out.Add(own.height);
}

template <class Sink>
void LayoutGroup::Describe(Sink& out) const {
    DescribeOwn(out, rectTransform());
    Transform* t = transform();
    for (int i = 0, n = t->childCount(); i < n && !out.differs; ++i) {
        GameObject* child = t->GetChild(i)->gameObject();
        out.Add(child->GetInstanceID());
        bool active = child->activeInHierarchy();
        out.Add(active);
        // An inactive child leaves just its id and flag, so its sizes may change freely, while
        // switching it on still shows as a difference.
        if (!active) continue;
        auto* rt = child->GetComponent<RectTransform>();
        if (rt == nullptr) continue;
        DescribeSizes(out, rt);
    }
}

template <class Sink>
void LayoutGroup::DescribeKnownChildren(Sink& out) const {
    DescribeOwn(out, laidOutRect_);
    for (size_t i = 0, n = laidOutChildren_.size(); i < n && !out.differs; ++i) {
        // The caller has checked that the children stand, so their ids and flags are passed over.
        // A null entry had nothing recorded beyond those words.
        out.Skip(kChildKeyWords);
        if (const RectTransform* rt = laidOutChildren_[i]) DescribeSizes(out, rt);
    }
}

template <class Sink>
void LayoutGroup::DescribeKnownPlacements(Sink& out) const {
    // No size delta changed since the description was last found current: theirs are passed over.
    const bool shapesKept = shapesKeptAt_ == detail::g_rectShapes;
    DescribeOwn(out, laidOutRect_);
    for (size_t i = 0, n = laidOutChildren_.size(); i < n && !out.differs; ++i) {
        out.Skip(kChildKeyWords);
        if (const RectTransform* rt = laidOutChildren_[i]) DescribeSizes<true>(out, rt, shapesKept);
    }
}

// Follows the kept Text pointers, so ChildrenStand has to be asked first; after a component was
// removed they might no longer be valid.
inline bool LayoutGroup::SizesKept() const {
    if (sizesKeptAt_ != detail::g_layoutInputs) return false;
    for (const TextFields& kept : keptTexts_) {
        const Text& t = *kept.text;
        if (t.fontSize != kept.fontSize || t.richText != kept.richText ||
            std::memcmp(&t.lineSpacing, &kept.lineSpacing, sizeof(float)) != 0)
            return false;
    }
    return true;
}

void LayoutGroup::KeepSizes() const {
    shapesKeptAt_ = detail::g_rectShapes;
    // Zero marks the sizes as not kept. An early return below leaves it that way, and the sizes
    // are then compared in full next time.
    sizesKeptAt_ = 0;
    keptTexts_.clear();
    for (const RectTransform* rt : laidOutChildren_) {
        if (rt == nullptr) continue;
        const detail::LayoutParts& parts = rt->layoutParts();
        for (const auto& [c, e] : parts.elements) {
            // A component of another kind might report new values without any notice, so one of
            // them is enough to give up the shortcut for the whole group.
            if (!Noticed(c)) return;
            if (const Text* t = detail::ComponentAs<Text>(c)) {
                keptTexts_.push_back({t, t->fontSize, t->richText, t->lineSpacing});
            }
        }
        for (const auto& [c, ig] : parts.ignorers) {
            if (detail::ComponentAs<LayoutElement>(c) == nullptr) return;
        }
    }
    // Set last, once every child has proved to be covered by notices or by the kept text fields.
    sizesKeptAt_ = detail::g_layoutInputs;
}

bool LayoutGroup::QuietStands() const {
    if (!SettingsAre(quiet_.settings)) return false;
    const Rect own = laidOutRect_->rect();
    if (!SameBits(own.width, quiet_.width) || !SameBits(own.height, quiet_.height)) return false;
    // No child's scale changed since they were kept: nothing to compare.
    const std::uint64_t childScales = detail::ChildScalesStamp(*transform());
    if (childScales == quiet_.childScales) return true;
    // KeepQuiet stored one scale per non-null child, so the pointer moves on only for those and
    // the pairs stay matched.
    const Vector3* scale = quiet_.scales.data();
    for (const RectTransform* rt : laidOutChildren_) {
        if (rt != nullptr && !SameBits(rt->transform()->localScale(), *scale++)) return false;
    }
    // The stamp moved but the scales came out equal; keeping the new stamp spares the next call
    // this loop.
    quiet_.childScales = childScales;
    return true;
}

void LayoutGroup::KeepQuiet() const {
    // Called only after a comparison found no difference, so what is stored here agrees with the
    // recorded layout.
    quiet_.shapes = detail::g_rectShapes;
    quiet_.settings = detail::SettingsWords{};
    DescribeSettings(quiet_.settings);
    const Rect own = laidOutRect_->rect();
    quiet_.width = own.width;
    quiet_.height = own.height;
    quiet_.scales.clear();
    for (const RectTransform* rt : laidOutChildren_) {
        if (rt != nullptr) quiet_.scales.push_back(rt->transform()->localScale());
    }
    quiet_.childScales = detail::ChildScalesStamp(*transform());
}

void LayoutGroup::KeepChildren() const {
    // The quiet copy pairs its scales with the old child list, so it is voided before that list is
    // replaced.
    quiet_.shapes = 0;
    laidOutChildren_.clear();
    Transform* t = transform();
    for (int i = 0, n = t->childCount(); i < n; ++i) {
        GameObject* child = t->GetChild(i)->gameObject();
        // A child that takes no part still gets a null entry, because the known-children loops
        // must skip its id and flag words too.
        laidOutChildren_.push_back(child->activeInHierarchy() ? child->GetComponent<RectTransform>() : nullptr);
    }
    laidOutStamp_ = GameObjectAccess::SubtreeStamp(*gameObject());
    laidOutRect_ = rectTransform();
    KeepSizes();
}

// Children come, go, turn on or off, change order or components only with a change of this
// object's subtree, which moves its stamp on.
bool LayoutGroup::ChildrenStand() const {
    // A stamp of 0 means that no children have been kept yet.
    return laidOutStamp_ != 0 && laidOutStamp_ == GameObjectAccess::SubtreeStamp(*gameObject());
}

// Inline where it is asked: most groups at most ends of frame stand as they were laid out, and
// the full test, out of line, then costs nothing but this.
inline bool LayoutGroup::StandsQuiet() const {
    // The order matters: SizesKept and QuietStands follow kept pointers, which may be used only
    // once ChildrenStand has confirmed them.
    return !dirty_ && ChildrenStand() && SizesKept() && quiet_.shapes == detail::g_rectShapes && QuietStands();
}

bool LayoutGroup::NeedsLayout() const { return !StandsQuiet() && NeedsLayoutAfresh(); }

bool LayoutGroup::NeedsLayoutAfresh() const {
    if (dirty_) return true;
    Comparer now{laidOut_.data(), laidOut_.data() + laidOut_.size()};
    if (ChildrenStand()) {
        if (SizesKept()) {  // then the quiet test failed (see StandsQuiet)
            DescribeKnownPlacements(now);
            // A description that ends early matches in everything it compared, for example after
            // the last child was removed, so words left over count as a difference too.
            const bool differs = now.differs || now.at != now.end;
            if (!differs) {
                // The size deltas were either known to be unchanged or have just compared equal,
                // so the current counter can be taken over.
                shapesKeptAt_ = detail::g_rectShapes;
                KeepQuiet();
            }
            return differs;
        }
        DescribeKnownChildren(now);
        const bool differs = now.differs || now.at != now.end;
        // Something sent a notice but the sizes came out the same. Keeping them anew makes the
        // next check cheap again.
        if (!differs) KeepSizes();
        return differs;
    }
    Describe(now);
    const bool differs = now.differs || now.at != now.end;
    // The subtree changed elsewhere (below a child, or a sibling that takes no part): what
    // the group depends on stands, so its children are kept as they are now.
    if (!differs) KeepChildren();
    return differs;
}

// The description includes the children's size deltas, which placement writes. It therefore has to
// be taken after the children are placed, or the next check would find a difference and lay out
// again.
void LayoutGroup::MarkLaidOut() {
    dirty_ = false;
    quiet_.shapes = 0;
    laidOut_.clear();
    Recorder record{laidOut_};
    Describe(record);
    KeepChildren();
}

void LayoutGroup::LateUpdate() {
    // Spells out NeedsLayout so that the cheap test runs inline and a group that stands returns
    // without a further call.
    if (!StandsQuiet() && NeedsLayoutAfresh()) LayoutRebuilder::ForceRebuildLayoutImmediate(LayoutRebuilder::LayoutRoot(rectTransform()));
}

STONECLAW_RECORD(RectOffset, FIELD(left), FIELD(right), FIELD(top), FIELD(bottom));

STONECLAW_COMPONENT(LayoutGroup, FIELD(padding), FIELD(childAlignment));

} // namespace engine
