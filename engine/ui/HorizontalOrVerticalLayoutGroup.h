#pragma once
// Rows and columns: HorizontalLayoutGroup places its children left to right,
// VerticalLayoutGroup top to bottom, `spacing` apart.
//
// Along the layout axis each child gets its preferred size (between min and
// preferred when there is too little room), plus a share of the room left in
// proportion to its flexible size. Across it, a child fills the group's inner
// size (up to its preferred size unless flexible). With childControlWidth /
// childControlHeight off, the group only moves children and keeps their sizes;
// childForceExpand makes every child at least 1 flexible.
#include "engine/ui/LayoutGroup.h"

namespace engine {

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0.0f;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;
    bool childControlWidth = true;
    bool childControlHeight = true;
    /// Take the children's local scale into account.
    bool childScaleWidth = false;
    bool childScaleHeight = false;
    /// Last child first.
    bool reverseArrangement = false;

protected:
    HorizontalOrVerticalLayoutGroup() = default;
    HorizontalOrVerticalLayoutGroup(const HorizontalOrVerticalLayoutGroup&) = default;

    void CalcAlongAxis(int axis, bool isVertical);
    void SetChildrenAlongAxis(int axis, bool isVertical);
    template <class Sink>
    void Settings(Sink& out) const {
        LayoutGroup::Settings(out);
        out.Add(spacing);
        bool flags[7] = {childForceExpandWidth, childForceExpandHeight, childControlWidth, childControlHeight,
                         childScaleWidth,       childScaleHeight,       reverseArrangement};
        out.Add(flags);
    }
    void DescribeSettings(detail::SettingsWords& out) const override { Settings(out); }
    bool SettingsAre(const detail::SettingsWords& kept) const override {
        return Matches(kept, [this](auto& now) { Settings(now); });
    }

private:
    void GetChildSizes(RectTransform* child, int axis, bool controlSize, bool forceExpand, float& min,
                       float& preferred, float& flexible) const;
};

class HorizontalLayoutGroup final : public ComponentT<HorizontalLayoutGroup, HorizontalOrVerticalLayoutGroup> {
public:
    HorizontalLayoutGroup() = default;
    HorizontalLayoutGroup(const HorizontalLayoutGroup&) = default;

    void CalculateLayoutInputHorizontal() override {
        LayoutGroup::CalculateLayoutInputHorizontal();
        CalcAlongAxis(0, false);
    }
    void CalculateLayoutInputVertical() override { CalcAlongAxis(1, false); }
    void SetLayoutHorizontal() override { SetChildrenAlongAxis(0, false); }
    void SetLayoutVertical() override { SetChildrenAlongAxis(1, false); }
};

class VerticalLayoutGroup final : public ComponentT<VerticalLayoutGroup, HorizontalOrVerticalLayoutGroup> {
public:
    VerticalLayoutGroup() = default;
    VerticalLayoutGroup(const VerticalLayoutGroup&) = default;

    void CalculateLayoutInputHorizontal() override {
        LayoutGroup::CalculateLayoutInputHorizontal();
        CalcAlongAxis(0, true);
    }
    void CalculateLayoutInputVertical() override { CalcAlongAxis(1, true); }
    void SetLayoutHorizontal() override { SetChildrenAlongAxis(0, true); }
    void SetLayoutVertical() override { SetChildrenAlongAxis(1, true); }
};

} // namespace engine
