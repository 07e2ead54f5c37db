#pragma once
// What the layout system asks of components.
//
// ILayoutElement: sizes an element wants (negative: no opinion). Among the
// enabled elements on one object the highest layoutPriority wins; equal
// priorities take the largest value.
// ILayoutController: sets sizes and positions in the layout pass (groups set
// their children, self controllers such as ContentSizeFitter their own object).
#include <cstdint>

namespace engine {

namespace detail {
/// Moves on with every change of a value the engine's own layout elements report (a
/// text's string, a layout element's setting, a group's totals): a group whose children
/// stand as they were keeps their sizes while it stands. Fields read as they are (a
/// text's size and spacing) are compared instead.
inline uint64_t g_layoutInputs = 1;
inline void LayoutInputsChanged() { ++g_layoutInputs; }
} // namespace detail

class ILayoutElement {
public:
    virtual ~ILayoutElement() = default;
    virtual float minWidth() const { return -1.0f; }
    virtual float preferredWidth() const { return -1.0f; }
    virtual float flexibleWidth() const { return -1.0f; }
    virtual float minHeight() const { return -1.0f; }
    virtual float preferredHeight() const { return -1.0f; }
    virtual float flexibleHeight() const { return -1.0f; }
    virtual int layoutPriority() const { return 0; }
    /// Computes the horizontal sizes above (children are done first).
    virtual void CalculateLayoutInputHorizontal() {}
    virtual void CalculateLayoutInputVertical() {}
};

class ILayoutController {
public:
    virtual ~ILayoutController() = default;
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;
};

/// A controller of its own object's size; runs before the groups on the same object.
class ILayoutSelfController : public ILayoutController {};

/// Leaves its object out of its parent's layout when ignoreLayout() is true.
class ILayoutIgnorer {
public:
    virtual ~ILayoutIgnorer() = default;
    virtual bool ignoreLayout() const = 0;
};

} // namespace engine
