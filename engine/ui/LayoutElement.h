#pragma once
// LayoutElement: overrides the sizes a layout group sees for its object
// (negative: no override), or takes the object out of the layout.
#include "engine/object/ComponentT.h"
#include "engine/ui/LayoutInterfaces.h"

namespace engine {

class LayoutElement final : public ComponentT<LayoutElement>, public ILayoutElement, public ILayoutIgnorer {
public:
    LayoutElement() = default;
    LayoutElement(const LayoutElement&) = default;

    bool ignoreLayout() const override { return ignoreLayout_; }
    void SetIgnoreLayout(bool v) { Set(ignoreLayout_, v); }

    float minWidth() const override { return minWidth_; }
    float preferredWidth() const override { return preferredWidth_; }
    float flexibleWidth() const override { return flexibleWidth_; }
    float minHeight() const override { return minHeight_; }
    float preferredHeight() const override { return preferredHeight_; }
    float flexibleHeight() const override { return flexibleHeight_; }
    /// Above the default 0 of groups and texts, so these values win.
    int layoutPriority() const override { return layoutPriority_; }

    void SetMinWidth(float v) { Set(minWidth_, v); }
    void SetPreferredWidth(float v) { Set(preferredWidth_, v); }
    void SetFlexibleWidth(float v) { Set(flexibleWidth_, v); }
    void SetMinHeight(float v) { Set(minHeight_, v); }
    void SetPreferredHeight(float v) { Set(preferredHeight_, v); }
    void SetFlexibleHeight(float v) { Set(flexibleHeight_, v); }
    void SetLayoutPriority(int v) { Set(layoutPriority_, v); }

private:
    // Every setting is a layout input: the groups above learn of each change.
    template <class T>
    void Set(T& field, T v) {
        field = v;
        detail::LayoutInputsChanged();
    }

    bool ignoreLayout_ = false;
    float minWidth_ = -1.0f, preferredWidth_ = -1.0f, flexibleWidth_ = -1.0f;
    float minHeight_ = -1.0f, preferredHeight_ = -1.0f, flexibleHeight_ = -1.0f;
    int layoutPriority_ = 1;
};

} // namespace engine
