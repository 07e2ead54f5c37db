#pragma once
// GridLayoutGroup: children in cells of cellSize, `spacing` apart, filled from
// startCorner along startAxis. With a constraint the column (or row) count is
// fixed; otherwise as many cells fit across the group's width as there is room for.
// Children are sized to the cell.
#include "engine/math/Vector2.h"
#include "engine/ui/LayoutGroup.h"

namespace engine {

class GridLayoutGroup final : public ComponentT<GridLayoutGroup, LayoutGroup> {
public:
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class Axis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    GridLayoutGroup() = default;
    GridLayoutGroup(const GridLayoutGroup&) = default;

    Corner startCorner = Corner::UpperLeft;
    Axis startAxis = Axis::Horizontal;
    Vector2 cellSize{100.0f, 100.0f};
    Vector2 spacing;
    Constraint constraint = Constraint::Flexible;
    /// Columns (FixedColumnCount) or rows (FixedRowCount); values below 1 count as 1.
    int constraintCount = 2;

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override { SetCellsAlongAxis(0); }
    void SetLayoutVertical() override { SetCellsAlongAxis(1); }

protected:
    template <class Sink>
    void Settings(Sink& out) const {
        LayoutGroup::Settings(out);
        out.Add(startCorner);
        out.Add(startAxis);
        out.Add(cellSize);
        out.Add(spacing);
        out.Add(constraint);
        out.Add(constraintCount);
    }
    void DescribeSettings(detail::SettingsWords& out) const override { Settings(out); }
    bool SettingsAre(const detail::SettingsWords& kept) const override {
        return Matches(kept, [this](auto& now) { Settings(now); });
    }

private:
    void SetCellsAlongAxis(int axis);
    int count() const { return constraintCount < 1 ? 1 : constraintCount; }
};

} // namespace engine
