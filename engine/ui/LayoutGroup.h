#pragma once
// LayoutGroup: base of the groups that place their children (Horizontal,
// Vertical, Grid). Children that are active and not ignored take part, in
// sibling order. Positions are measured from the group's top-left corner,
// inside its padding; childAlignment places the children when they need less
// room than there is.
//
// A group lays its children out again at the end of a frame (its LateUpdate)
// when its settings, its size or its children (count, order, active flags,
// sizes they ask for) changed since the last layout, or when SetDirty was
// called; LayoutRebuilder::ForceRebuildLayoutImmediate does it at once. A
// child moved by code (a tween) stays where it was put until then.
#include <cassert>
#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/object/ComponentT.h"
#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/TextAnchor.h"

namespace engine {

class RectTransform;
class Text;

namespace detail {
/// A layout group's settings word for word, for change detection (exact, unlike a hash).
struct SettingsWords {
    static constexpr size_t kCapacity = 16;
    uint32_t words[kCapacity] = {};
    size_t count = 0;
    template <class T>
    void Add(const T& v) {
        constexpr size_t n = (sizeof(T) + 3) / 4;
        // Read once: the copy may write anywhere as far as the compiler knows, so a group's
        // check, run every frame, would otherwise load the count again for every field.
        const size_t at = count;
        assert(at + n <= kCapacity && "a group's settings outgrew their record");
        if (at + n > kCapacity) return;
        std::memcpy(words + at, &v, sizeof(T));
        count = at + n;
    }
};
/// Compares the settings fed to it, field by field where they are held, with a record the
/// same fields filled from zero: what comparing a record made now word for word would tell,
/// without making one.
struct SettingsCompare {
    const SettingsWords& kept;
    size_t count = 0;
    bool differs = false;
    template <class T>
    void Add(const T& v) {
        constexpr size_t n = (sizeof(T) + 3) / 4;
        const size_t at = count;
        if (at + n > SettingsWords::kCapacity) return;  // as the record leaves it out
        // In whole words, spare bytes zero as in the record, compared word by word: the
        // library's memcmp, called for these, would cost more than the comparison itself.
        uint32_t w[n] = {};
        std::memcpy(w, &v, sizeof(T));
        uint32_t bits = 0;
        for (size_t i = 0; i < n; ++i) bits |= w[i] ^ kept.words[at + i];
        differs |= bits != 0;
        count = at + n;
    }
    bool Same() const { return !differs && count == kept.count; }
};
} // namespace detail

/// Padding in units: left, right, top, bottom.
struct RectOffset {
    int left = 0, right = 0, top = 0, bottom = 0;
    int horizontal() const { return left + right; }
    int vertical() const { return top + bottom; }
};

class LayoutGroup : public Behaviour, public ILayoutElement, public ILayoutController {
public:
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    float minWidth() const override { return totals_[0][0]; }
    float preferredWidth() const override { return totals_[0][1]; }
    float flexibleWidth() const override { return totals_[0][2]; }
    float minHeight() const override { return totals_[1][0]; }
    float preferredHeight() const override { return totals_[1][1]; }
    float flexibleHeight() const override { return totals_[1][2]; }
    int layoutPriority() const override { return 0; }

    /// Collects the children taking part (run first in every layout pass).
    void CalculateLayoutInputHorizontal() override;

    /// Lays it out again at the end of the frame.
    void SetDirty() { dirty_ = true; }
    /// Whether the next end of frame would lay it out again.
    bool NeedsLayout() const;
    /// The children taking part, as of the last layout.
    const std::vector<RectTransform*>& rectChildren() const { return rectChildren_; }
    RectTransform* rectTransform() const;

protected:
    LayoutGroup() = default;
    LayoutGroup(const LayoutGroup& other);

    void OnEnable() override { SetDirty(); }
    void LateUpdate() override;

    float GetTotalMinSize(int axis) const { return totals_[axis][0]; }
    float GetTotalPreferredSize(int axis) const { return totals_[axis][1]; }
    float GetTotalFlexibleSize(int axis) const { return totals_[axis][2]; }
    void SetLayoutInputForAxis(float min, float preferred, float flexible, int axis);
    /// Offset from the top or left edge that aligns content of this size (padding excluded).
    float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
    /// Places a child at `pos` from the top/left edge along the axis, with a size.
    static void SetChildAlongAxis(RectTransform* child, int axis, float pos, float size, float scaleFactor);
    /// Same, keeping the child's size.
    static void SetChildPositionAlongAxis(RectTransform* child, int axis, float pos, float scaleFactor = 1.0f);
    /// Feeds the group's own settings to `out` (a record or a compare), for change detection.
    /// Inline, so that a group type's own settings take these in without a call.
    template <class Sink>
    void Settings(Sink& out) const {
        out.Add(padding);
        out.Add(childAlignment);
    }
    /// Records the settings (Settings of the group's own type).
    virtual void DescribeSettings(detail::SettingsWords& out) const { Settings(out); }
    /// Whether the settings are the ones `kept` recorded (DescribeSettings from zero).
    virtual bool SettingsAre(const detail::SettingsWords& kept) const {
        return Matches(kept, [this](auto& now) { Settings(now); });
    }
    /// Whether what `feed` feeds to a compare is what `kept` recorded.
    template <class Feed>
    static bool Matches(const detail::SettingsWords& kept, Feed&& feed) {
        detail::SettingsCompare now{kept};
        feed(now);
        return now.Same();
    }

private:
    friend class LayoutRebuilder;
    /// Feeds what the layout depends on (settings, own size, the children taking part and
    /// the sizes they ask for) to `out`, stopping early once it reports a difference.
    template <class Sink>
    void Describe(Sink& out) const;
    /// The group's settings and size, the first words of either description.
    template <class Sink>
    void DescribeOwn(Sink& out, const RectTransform* rt) const;
    /// Describe, for a group whose subtree stands as it was at the last layout: the
    /// children, their order, active flags and rectangles are the kept ones.
    template <class Sink>
    void DescribeKnownChildren(Sink& out) const;
    /// DescribeKnownChildren for children whose layout elements report what they did when
    /// the sizes were kept: their sizes are passed over, unread.
    template <class Sink>
    void DescribeKnownPlacements(Sink& out) const;
    void MarkLaidOut();
    /// After a description found equal to the kept one: the children are kept anew, and so
    /// are their sizes while every layout element among them is the engine's own.
    void KeepChildren() const;
    void KeepSizes() const;
    bool SizesKept() const;
    /// While the children and their sizes are kept: whether the settings, the group's size
    /// and the children's scales stand as they were when the description was last found
    /// current with the same shapes counter (see quiet_), which then holds it all.
    bool QuietStands() const;
    void KeepQuiet() const;
    /// The subtree stamp stands as it was when the description was last found current.
    bool ChildrenStand() const;
    /// Not dirty, and the children, their sizes and what QuietStands compares all stand: no
    /// layout is needed, told without describing anything.
    bool StandsQuiet() const;
    /// NeedsLayout once StandsQuiet failed.
    [[gnu::noinline]] bool NeedsLayoutAfresh() const;

    std::vector<RectTransform*> rectChildren_;
    float totals_[2][3] = {{0, 0, 0}, {0, 0, 0}};
    bool dirty_ = true;
    // What Describe gave at the last layout, word for word: an unchanged group is told by
    // comparing, without building anything.
    std::vector<uint32_t> laidOut_;
    // The object's subtree stamp when the description was last found current, and each
    // child's rectangle as it was then (null for an inactive child or one without a
    // rectangle), in sibling order.
    mutable uint64_t laidOutStamp_ = 0;
    mutable std::vector<const RectTransform*> laidOutChildren_;
    // The object's rectangle then; it stays while the stamp does.
    mutable const RectTransform* laidOutRect_ = nullptr;
    // The layout inputs counter (detail::g_layoutInputs) when the children's sizes were last
    // found as described, 0: not kept. While it stands, as does the subtree stamp, their
    // sizes do too, but for the fields of their texts, kept here to be compared.
    struct TextFields {
        const Text* text;
        int fontSize;
        bool richText;
        float lineSpacing;
    };
    mutable uint64_t sizesKeptAt_ = 0;
    // The rectangle shapes counter (detail::g_rectShapes) when the description was last found
    // current, the children's size deltas with it, 0: never.
    mutable uint64_t shapesKeptAt_ = 0;
    mutable std::vector<TextFields> keptTexts_;
    // What else a group whose children and sizes are kept is laid out from, as it was when
    // the description was last found current: under the shapes counter kept here (0: none)
    // no size delta moved since, so these alone tell a change.
    struct Quiet {
        uint64_t shapes = 0;
        detail::SettingsWords settings;
        float width = 0, height = 0;
        std::vector<Vector3> scales;  // of the children taking part, in order
        uint64_t childScales = 0;     // the object's detail::ChildScalesStamp when these were kept
    };
    mutable Quiet quiet_;
};

namespace detail {
/// FNV-1a over raw values, for change signatures.
struct Hasher {
    uint64_t h = 1469598103934665603ull;
    template <class T>
    void Add(const T& v) {
        const auto* p = reinterpret_cast<const unsigned char*>(&v);
        for (size_t i = 0; i < sizeof(T); ++i) h = (h ^ p[i]) * 1099511628211ull;
    }
};
} // namespace detail

} // namespace engine
