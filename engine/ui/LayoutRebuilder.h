#pragma once
// LayoutRebuilder: runs the layout of a subtree. Sizes are computed bottom-up
// (children before parents), then set top-down (fitters before groups on the
// same object, parents before children), the horizontal axis first, then the
// vertical one.
namespace engine {

class ContentSizeFitter;
class LayoutGroup;
class RectTransform;

class LayoutRebuilder {
public:
    /// Lays out `rect` and everything under it now.
    static void ForceRebuildLayoutImmediate(RectTransform* rect);
    /// Lays it out at the end of this frame (the groups and fitters on it).
    static void MarkLayoutForRebuild(RectTransform* rect);
    /// Lays out the layout root of `rect` now when a group or fitter on it needs it.
    static void RebuildIfDirty(RectTransform* rect);
    /// The top-most object above `rect` (or itself) of an unbroken chain of layout groups:
    /// where a layout that involves `rect` has to start.
    static RectTransform* LayoutRoot(RectTransform* rect);

private:
    /// Records the layout state of a group and a fitter (either may be null) as laid out.
    static void MarkLaidOut(LayoutGroup* group, ContentSizeFitter* fitter);
};

} // namespace engine
