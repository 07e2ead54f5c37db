/*
 * Sizes and places children in equal cells. The two Calculate passes turn the child count and the
 * constraint into a total size for each axis, while SetCellsAlongAxis works the other way, from
 * the group's actual rectangle to columns and rows. The horizontal calculation must come first,
 * because it refills the child list that the other passes read.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

// Taking off 0.001 before rounding up keeps a quotient a hair above a whole number from adding a
// cell: 6 over 3 gives 1.999, so 2, and 7 over 3 gives 2.332, so 3.
int CeilDiv(int n, float d) { return static_cast<int>(std::ceil(static_cast<float>(n) / d - 0.001f)); }

// Cells of `cell` with `gap` between them that fit in `room`.
int CellsThatFit(float room, float cell, float gap) {
    // A cell and gap adding up to zero or less would spoil the division below, so the room counts
    // as unlimited.
    if (cell + gap <= 0.0f) return INT_MAX;
    // The last cell needs no gap after it, so one gap is added to the room: 320 with cells of 100
    // and gaps of 10 gives 330.001 / 110, hence 3. One cell is reported even when it does not fit.
    return std::max(1, static_cast<int>(std::floor((room + gap + 0.001f) / (cell + gap))));
}

} // namespace

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    int n = static_cast<int>(rectChildren().size());
    int minColumns, preferredColumns;
    if (constraint == Constraint::FixedColumnCount) {
        minColumns = preferredColumns = count();
    } else if (constraint == Constraint::FixedRowCount) {
        minColumns = preferredColumns = CeilDiv(n, static_cast<float>(count()));
    } else {
        minColumns = 1;
        // Without a constraint the preferred shape is close to a square: 10 children give 4
        // columns.
        preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))));
    }
    float pad = static_cast<float>(padding.horizontal());
    // Every column brings a gap and the last one is taken back: 3 columns of 100, gaps of 10 and
    // padding of 20 ask for 20 + 330 - 10 = 340.
    SetLayoutInputForAxis(pad + (cellSize.x + spacing.x) * static_cast<float>(minColumns) - spacing.x,
                          pad + (cellSize.x + spacing.x) * static_cast<float>(preferredColumns) - spacing.x, -1.0f, 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
    int n = static_cast<int>(rectChildren().size());
    int minRows;
    if (constraint == Constraint::FixedColumnCount) {
        minRows = CeilDiv(n, static_cast<float>(count()));
    } else if (constraint == Constraint::FixedRowCount) {
        minRows = count();
    } else {
        // The row count follows from the width the group has now, so its own width must be settled
        // before this pass or the height is computed for the old one.
        float width = rectTransform()->rect().width;
        int across = CellsThatFit(width - static_cast<float>(padding.horizontal()), cellSize.x, spacing.x);
        minRows = static_cast<int>(std::ceil(static_cast<float>(n) / static_cast<float>(across)));
    }
    float space = static_cast<float>(padding.vertical()) + (cellSize.y + spacing.y) * static_cast<float>(minRows) -
                  spacing.y;
    SetLayoutInputForAxis(space, space, -1.0f, 1);
}

void GridLayoutGroup::SetCellsAlongAxis(int axis) {
    const auto& children = rectChildren();
    int n = static_cast<int>(children.size());
    if (axis == 0) {
        // Sizes first; positions come with the vertical pass, when both are known.
        for (RectTransform* child : children) {
            child->SetPlacement(Vector2::up(), Vector2::up(), cellSize, child->anchoredPosition());
        }
        return;
    }
    Rect r = rectTransform()->rect();
    int cellsX = 1, cellsY = 1;
    if (constraint == Constraint::FixedColumnCount) {
        cellsX = count();
        // The quotient is rounded up: 7 children in 3 columns need 2 + 1 = 3 rows.
        if (n > cellsX) cellsY = n / cellsX + (n % cellsX > 0 ? 1 : 0);
    } else if (constraint == Constraint::FixedRowCount) {
        cellsY = count();
        if (n > cellsY) cellsX = n / cellsY + (n % cellsY > 0 ? 1 : 0);
    } else {
        cellsX = CellsThatFit(r.width - static_cast<float>(padding.horizontal()), cellSize.x, spacing.x);
        cellsY = CellsThatFit(r.height - static_cast<float>(padding.vertical()), cellSize.y, spacing.y);
    }
    // This relies on the order of the Corner values: LowerLeft is 2, which gives cornerX 0 and
    // cornerY 1.
    int cornerX = static_cast<int>(startCorner) % 2;
    int cornerY = static_cast<int>(startCorner) / 2;
    int perMainAxis, actualX, actualY;
    if (startAxis == Axis::Horizontal) {
        perMainAxis = cellsX;
        // Only cells in use count towards the block that gets aligned: 5 children with room for 4
        // columns and 6 rows occupy 4 by 2.
        actualX = std::clamp(cellsX, 1, std::max(1, n));
        actualY = std::clamp(cellsY, 1, std::max(1, static_cast<int>(std::ceil(static_cast<float>(n) / static_cast<float>(perMainAxis)))));
    } else {
        perMainAxis = cellsY;
        actualY = std::clamp(cellsY, 1, std::max(1, n));
        actualX = std::clamp(cellsX, 1, std::max(1, static_cast<int>(std::ceil(static_cast<float>(n) / static_cast<float>(perMainAxis)))));
    }
    Vector2 required{static_cast<float>(actualX) * cellSize.x + static_cast<float>(actualX - 1) * spacing.x,
                     static_cast<float>(actualY) * cellSize.y + static_cast<float>(actualY - 1) * spacing.y};
    Vector2 start{GetStartOffset(0, required.x), GetStartOffset(1, required.y)};
    for (int i = 0; i < n; ++i) {
        int x, y;
        if (startAxis == Axis::Horizontal) {
            x = i % perMainAxis;
            y = i / perMainAxis;
        } else {
            x = i / perMainAxis;
            y = i % perMainAxis;
        }
        // Mirroring stays within the occupied block: with 4 columns in use, column 0 becomes 3.
        if (cornerX == 1) x = actualX - 1 - x;
        if (cornerY == 1) y = actualY - 1 - y;
        RectTransform* child = children[static_cast<size_t>(i)];
        SetChildAlongAxis(child, 0, start.x + (cellSize.x + spacing.x) * static_cast<float>(x), cellSize.x, 1.0f);
        SetChildAlongAxis(child, 1, start.y + (cellSize.y + spacing.y) * static_cast<float>(y), cellSize.y, 1.0f);
    }
}

STONECLAW_ENUM(GridLayoutGroup::Corner, UpperLeft, UpperRight, LowerLeft, LowerRight);

STONECLAW_ENUM(GridLayoutGroup::Axis, Horizontal, Vertical);

STONECLAW_ENUM(GridLayoutGroup::Constraint, Flexible, FixedColumnCount, FixedRowCount);

// Settings in the header lists these same six fields. One registered here but left out there could
// change without NeedsLayout noticing.
STONECLAW_COMPONENT_BASE(GridLayoutGroup, LayoutGroup, FIELD(cellSize), FIELD(spacing), FIELD(startCorner),
                         FIELD(startAxis), FIELD(constraint), FIELD(constraintCount));

} // namespace engine
