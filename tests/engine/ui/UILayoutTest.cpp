// Layout groups, layout elements, content size fitters and when layouts run.
#include <functional>
#include <utility>
#include <vector>

#include "engine/object/Lifetime.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/Text.h"
#include "tests/engine/ui/UIFixture.h"

namespace enginetest {
namespace {

using namespace engine;

/// A child's place in its group: left and top edges measured from the group's
/// top-left corner (y downwards), width and height.
struct Cell {
    // A smaller top is higher on the screen, although Unity-style world coordinates grow upwards;
    // CellOf does the flip.
    float left, top, width, height;
};

// Works on differences of world corners, so the group's own position drops out, while any scale on
// the way up still counts. The corners are used as 0 bottom-left, 1 top-left and 2 top-right. For
// a 300 x 500 group at the origin and a 280 x 50 child whose bottom-left is at (10, 440), the
// result is left 10, top 500 - 490 = 10, width 280, height 50.
Cell CellOf(const RectTransform* group, const RectTransform* child) {
    auto g = group->GetWorldCorners();
    auto c = child->GetWorldCorners();
    return {c[0].x - g[1].x, g[1].y - c[1].y, c[2].x - c[0].x, c[1].y - c[0].y};
}

// The two lists are matched by index, so a caller gives the children in the order of its expected
// cells, which need not be the sibling order.
void ExpectCells(const RectTransform* group, const std::vector<RectTransform*>& children,
                 const std::vector<Cell>& expected) {
    // Keeps the loop from reading past the shorter list. A fatal assertion returns from this
    // helper only, so the calling test goes on with its next statement.
    ASSERT_EQ(children.size(), expected.size());
    for (size_t i = 0; i < children.size(); ++i) {
        SCOPED_TRACE("child " + std::to_string(i));
        Cell got = CellOf(group, children[i]);
        // The tolerance of a hundredth of a unit leaves room for float rounding in sizes such as
        // 320 / 3.
        EXPECT_NEAR(got.left, expected[i].left, 1e-2f);
        EXPECT_NEAR(got.top, expected[i].top, 1e-2f);
        EXPECT_NEAR(got.width, expected[i].width, 1e-2f);
        EXPECT_NEAR(got.height, expected[i].height, 1e-2f);
    }
}

// Builds under the canvas made by UICanvasTest. The tests either lay out one tree at once through
// LayoutRebuilder, to check the arithmetic, or step the engine, to check when a layout happens by
// itself.
class UILayoutTest : public UICanvasTest {
protected:

    /// `n` children under `group`, each 80 x 40 with a LayoutElement asking for `preferred`.
    std::vector<RectTransform*> Children(RectTransform* group, int n, Vector2 preferred, Vector2 flexible = {-1, -1},
                                         Vector2 min = {-1, -1}) {
        // A size of -1 means the element makes no request for it. The rows come back in creation
        // order, and the vector keeps that order even when a test later moves the siblings.
        std::vector<RectTransform*> out;
        for (int i = 0; i < n; ++i) {
            // The 80 x 40 of the box differs from the sizes the tests ask for, so it shows through
            // just where a group leaves that dimension alone.
            RectTransform* c = Box(group->transform(), "C" + std::to_string(i), 0, 0, 80, 40);
            auto* e = c->gameObject()->AddComponent<LayoutElement>();
            e->SetPreferredWidth(preferred.x);
            e->SetPreferredHeight(preferred.y);
            e->SetFlexibleWidth(flexible.x);
            e->SetFlexibleHeight(flexible.y);
            e->SetMinWidth(min.x);
            e->SetMinHeight(min.y);
            out.push_back(c);
        }
        return out;
    }

};

TEST_F(UILayoutTest, VerticalGroupPlacesChildrenTopDown) {
    struct VerticalCase {
        const char* name;
        // Runs after the padding, the spacing and the children are in place, so a case states only
        // how it differs from the shared setup.
        std::function<void(VerticalLayoutGroup&)> setup;
        std::vector<Cell> expected;
    };
    // The extra height each child gets when the group expands: 500 less 20 of padding, 10 of
    // spacing and 3 * 50 of preferred height leaves 320 for three children. The first is then 50 +
    // 106.67 high, and the second starts at 10 + 156.67 + 5 = 171.67.
    const float third = 320.0f / 3.0f;
    const VerticalCase cases[] = {
        {"defaults: fill the width, share the extra height",
         [](VerticalLayoutGroup&) {},
         {{10, 10, 280, 50 + third}, {10, 15 + 50 + third, 280, 50 + third}, {10, 20 + 100 + 2 * third, 280, 50 + third}}},
        {"no expansion: preferred heights from the top",
         [](VerticalLayoutGroup& g) { g.childForceExpandHeight = false; },
         {{10, 10, 280, 50}, {10, 65, 280, 50}, {10, 120, 280, 50}}},
        {"centred, preferred widths",
         [](VerticalLayoutGroup& g) {
             // The block is 3 * 50 + 2 * 5 = 160 high inside 480 of padded height, so it starts at
             // 10 + (480 - 160) / 2 = 170. Across, a width of 100 inside 280 starts at 10 + 90 =
             // 100. Width expansion must be off too, or the children would fill the row and leave
             // nothing to centre.
             g.childForceExpandHeight = false;
             g.childForceExpandWidth = false;
             g.childAlignment = TextAnchor::MiddleCenter;
         },
         {{100, 170, 100, 50}, {100, 225, 100, 50}, {100, 280, 100, 50}}},
        {"sizes left alone",
         [](VerticalLayoutGroup& g) {
             // With control off the group only places the children. They keep the box size of 80 x
             // 40 and the requested 100 x 50 is not applied, so the tops are 40 + 5 = 45 apart.
             g.childControlWidth = false;
             g.childControlHeight = false;
             g.childForceExpandHeight = false;
             g.childForceExpandWidth = false;
         },
         {{10, 10, 80, 40}, {10, 55, 80, 40}, {10, 100, 80, 40}}},
        {"reversed, bottom aligned",
         [](VerticalLayoutGroup& g) {
             // The 160-high block ends at the bottom padding, 490, and so starts at 330. Reversal
             // puts the last child on top: child 2 at 330, child 1 at 385, child 0 at 440.
             g.childForceExpandHeight = false;
             g.reverseArrangement = true;
             g.childAlignment = TextAnchor::LowerLeft;
         },
         {{10, 440, 280, 50}, {10, 385, 280, 50}, {10, 330, 280, 50}}},
    };
    for (const VerticalCase& c : cases) {
        SCOPED_TRACE(c.name);
        RectTransform* group = Box(canvas->transform(), "Group", 0, 0, 300, 500);
        auto* layout = group->gameObject()->AddComponent<VerticalLayoutGroup>();
        layout->padding = {10, 10, 10, 10};
        layout->spacing = 5;
        auto children = Children(group, 3, {100, 50});
        // Must come before the rebuild, which is what reads the settings.
        c.setup(*layout);
        // Lays out this tree at once, without a frame. Cells are measured from the group itself,
        // so groups of other cases at the same spot do not affect the numbers.
        LayoutRebuilder::ForceRebuildLayoutImmediate(group);
        ExpectCells(group, children, c.expected);
        Destroy(group->gameObject());
    }
}

TEST_F(UILayoutTest, HorizontalGroupSharesRoomByFlexibleAndMinSizes) {
    RectTransform* group = Box(canvas->transform(), "Row", 0, 0, 500, 100);
    auto* layout = group->gameObject()->AddComponent<HorizontalLayoutGroup>();
    layout->spacing = 10;
    // With expansion off, the spare width goes by the flexible values alone, 1 : 2 : 1 once the
    // middle child is changed below.
    layout->childForceExpandWidth = false;
    auto children = Children(group, 3, {50, -1}, {1, -1});
    children[1]->GetComponent<LayoutElement>()->SetFlexibleWidth(2);
    LayoutRebuilder::ForceRebuildLayoutImmediate(group);
    // The spacing takes 20 of the 500 and the preferred widths 150, which leaves 330 for 4
    // flexible shares of 82.5. The outer children get 50 + 82.5 = 132.5 and the middle one 50 +
    // 165 = 215. The height is 100 because expansion across the row is still on, though no child
    // asks for a height.
    ExpectCells(group, children, {{0, 0, 132.5f, 100}, {142.5f, 0, 215, 100}, {367.5f, 0, 132.5f, 100}});
    // The totals the group reports to its own parent: 3 * 50 + 2 * 10 of spacing, and below it the
    // flexible sum 1 + 2 + 1.
    EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredWidth(group), 170);
    EXPECT_FLOAT_EQ(LayoutUtility::GetFlexibleWidth(group), 4);

    // Too little room: between min and preferred sizes.
    RectTransform* narrow = Box(canvas->transform(), "Narrow", 0, 0, 100, 100);
    narrow->gameObject()->AddComponent<HorizontalLayoutGroup>()->childForceExpandWidth = false;
    auto squeezed = Children(narrow, 3, {50, -1}, {-1, -1}, {20, -1});
    LayoutRebuilder::ForceRebuildLayoutImmediate(narrow);
    // The minimum widths add up to 60 and the preferred ones to 150. A group 100 wide lies 40 / 90
    // of the way between, and each child goes the same part of its way from 20 to 50. That is
    // about 33.33, so three of them fill the 100 exactly.
    float w = 20 + 30 * (40.0f / 90.0f);
    ExpectCells(narrow, squeezed, {{0, 0, w, 100}, {w, 0, w, 100}, {2 * w, 0, w, 100}});
}

TEST_F(UILayoutTest, GridFillsCellsFromItsStartCorner) {
    struct GridCase {
        const char* name;
        std::function<void(GridLayoutGroup&)> setup;
        // Only the corners are listed, since every cell is expected to be 100 x 100.
        std::vector<Vector2> expected;  // left, top of each child
    };
    // Cells of 100 with spacing 10 repeat every 110. In a width of 350 three columns fit, as they
    // need 320 and a fourth would need 430. The centred case uses those three columns and two
    // rows, a block of 320 x 210, so it starts at (350 - 320) / 2 = 15 and (500 - 210) / 2 = 145.
    const GridCase cases[] = {
        {"as many columns as fit", [](GridLayoutGroup&) {}, {{0, 0}, {110, 0}, {220, 0}, {0, 110}, {110, 110}}},
        {"two columns",
         [](GridLayoutGroup& g) {
             g.constraint = GridLayoutGroup::Constraint::FixedColumnCount;
             g.constraintCount = 2;
         },
         {{0, 0}, {110, 0}, {0, 110}, {110, 110}, {0, 220}}},
        {"two columns from the lower right",
         [](GridLayoutGroup& g) {
             // Five children in two columns make three rows. The block itself stays at the upper
             // left of the group; only the filling order turns round. The first child takes column
             // 1 of row 2, at (110, 220), the next goes left, then the rows go up, and the last
             // one lands at (110, 0).
             g.constraint = GridLayoutGroup::Constraint::FixedColumnCount;
             g.constraintCount = 2;
             g.startCorner = GridLayoutGroup::Corner::LowerRight;
         },
         {{110, 220}, {0, 220}, {110, 110}, {0, 110}, {110, 0}}},
        {"two rows, down first",
         [](GridLayoutGroup& g) {
             // Filling goes down a column before moving right, so child 1 is below child 0 and the
             // fifth child opens a third column at 220.
             g.constraint = GridLayoutGroup::Constraint::FixedRowCount;
             g.constraintCount = 2;
             g.startAxis = GridLayoutGroup::Axis::Vertical;
         },
         {{0, 0}, {0, 110}, {110, 0}, {110, 110}, {220, 0}}},
        {"centred block", [](GridLayoutGroup& g) { g.childAlignment = TextAnchor::MiddleCenter; },
         {{15, 145}, {125, 145}, {235, 145}, {15, 255}, {125, 255}}},
        {"constraint count below one counts as one",
         [](GridLayoutGroup& g) {
             // A count of 0 must not lead to a division by zero or an empty grid; it gives one
             // column. The fifth cell then ends at 540, beyond the 500-high group: cells are
             // neither shrunk nor dropped when they overflow.
             g.constraint = GridLayoutGroup::Constraint::FixedColumnCount;
             g.constraintCount = 0;
         },
         {{0, 0}, {0, 110}, {0, 220}, {0, 330}, {0, 440}}},
    };
    for (const GridCase& c : cases) {
        SCOPED_TRACE(c.name);
        RectTransform* group = Box(canvas->transform(), "Grid", 0, 0, 350, 500);
        auto* grid = group->gameObject()->AddComponent<GridLayoutGroup>();
        grid->spacing = {10, 10};
        std::vector<RectTransform*> children;
        // The boxes start at 30 x 30, so an expected 100 x 100 proves that the grid sets the size
        // of its children.
        for (int i = 0; i < 5; ++i) children.push_back(Box(group->transform(), "Cell", 0, 0, 30, 30));
        c.setup(*grid);
        LayoutRebuilder::ForceRebuildLayoutImmediate(group);
        std::vector<Cell> cells;
        for (Vector2 p : c.expected) cells.push_back({p.x, p.y, 100, 100});
        ExpectCells(group, children, cells);
        Destroy(group->gameObject());
    }
}

TEST_F(UILayoutTest, GridReportsItsSizeForFitters) {
    // The height of 10 is far too small on purpose, so that the fitter's work shows.
    RectTransform* group = Box(canvas->transform(), "Grid", 0, 0, 350, 10);
    auto* grid = group->gameObject()->AddComponent<GridLayoutGroup>();
    grid->spacing = {10, 10};
    // In the order left, right, top, bottom: 10 across and 40 down in total, as the sums below use
    // them.
    grid->padding = {5, 5, 20, 20};
    grid->constraint = GridLayoutGroup::Constraint::FixedColumnCount;
    grid->constraintCount = 3;
    for (int i = 0; i < 7; ++i) Box(group->transform(), "Cell", 0, 0, 30, 30);
    auto* fitter = group->gameObject()->AddComponent<ContentSizeFitter>();
    fitter->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    LayoutRebuilder::ForceRebuildLayoutImmediate(group);
    // Three columns of 100 with two gaps of 10, plus 10 of padding, make 330. The sum counts a gap
    // after each column and takes the last one off again.
    EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredWidth(group), 10 + 3 * 110 - 10);
    // Seven children in three columns need three rows, so the fitted height is 40 + 3 * 100 + 2 *
    // 10 = 360.
    EXPECT_FLOAT_EQ(group->rect().height, 40 + 3 * 110 - 10);
}

TEST_F(UILayoutTest, LayoutsRunAtTheEndOfTheFrameWhenSomethingChanged) {
    RectTransform* view = Box(canvas->transform(), "View", 0, 0, 300, 300);
    RectTransform* content = RectTransform::Of(UI::CreateElement("Content", view->transform()));
    // Stretched along the top edge of the view with the pivot on that edge, so a change of height
    // moves the bottom edge and leaves the top in place.
    content->SetAnchors({0, 1}, {1, 1});
    content->SetPivot({0.5f, 1});
    content->SetAnchoredPosition({0, 0});
    auto* layout = content->gameObject()->AddComponent<VerticalLayoutGroup>();
    layout->childForceExpandHeight = false;
    layout->spacing = 10;
    layout->padding.top = 20;
    content->gameObject()->AddComponent<ContentSizeFitter>()->verticalFit =
        ContentSizeFitter::FitMode::PreferredSize;
    auto rows = Children(content, 4, {-1, 100});
    Engine::Step();
    // Top padding of 20, four rows of 100 and three gaps of 10, which makes 450. The last row
    // starts three steps of 110 below the padding.
    EXPECT_FLOAT_EQ(content->rect().height, 20 + 400 + 30);
    EXPECT_NEAR(CellOf(content, rows[3]).top, 20 + 330, 1e-3f);

    // Moved by code: it stays there while nothing about the layout changes.
    rows[0]->SetAnchoredPosition(rows[0]->anchoredPosition() + Vector2(0, 40));
    // Anchored y grows upwards while Cell.top grows downwards, so a move of +40 gives a top of 20
    // - 40 = -20. Two frames show that a child's position is no reason for a new layout.
    Engine::StepFrames(2);
    EXPECT_NEAR(CellOf(content, rows[0]).top, 20 - 40, 1e-3f);

    // A new row, a hidden row, an ignored row: each re-lays the list at the end of the frame.
    auto more = Children(content, 1, {-1, 100});
    Engine::Step();
    // Five rows now have four gaps, 560 in all. The same layout puts row 0 back at 20, which
    // undoes the move made by code above.
    EXPECT_FLOAT_EQ(content->rect().height, 20 + 500 + 40);
    EXPECT_NEAR(CellOf(content, rows[0]).top, 20, 1e-3f);
    rows[1]->gameObject()->SetActive(false);
    Engine::Step();
    // A hidden row gives up its height and its gap, and row 2 moves into the second place, at 20 +
    // 110.
    EXPECT_FLOAT_EQ(content->rect().height, 20 + 400 + 30);
    EXPECT_NEAR(CellOf(content, rows[2]).top, 20 + 110, 1e-3f);
    more[0]->GetComponent<LayoutElement>()->SetIgnoreLayout(true);
    Engine::Step();
    // An ignored row stays active but is left out of the sums: three rows and two gaps remain.
    EXPECT_FLOAT_EQ(content->rect().height, 20 + 300 + 20);
    // A setting changed on the group counts too.
    layout->spacing = 0;
    Engine::Step();
    EXPECT_FLOAT_EQ(content->rect().height, 20 + 300);
}

TEST_F(UILayoutTest, EverySettingOfAGroupIsSeenAfterALayout) {
    // A group keeps its settings from the last layout, word for word: a change of any one of
    // them, the last ones of the longest settings included, must be told, by that group alone.
    using Change = std::function<void(VerticalLayoutGroup&, GridLayoutGroup&)>;
    struct SettingCase {
        const char* name;
        Change change;
        // Both groups are checked in each case, so this also says which of them must stay quiet.
        bool list;  // the list's setting changed (else the grid's)
    };
    const SettingCase cases[] = {
        {"padding left", [](VerticalLayoutGroup& l, GridLayoutGroup&) { l.padding.left = 3; }, true},
        {"padding bottom", [](VerticalLayoutGroup&, GridLayoutGroup& g) { g.padding.bottom = 3; }, false},
        {"alignment", [](VerticalLayoutGroup& l, GridLayoutGroup&) { l.childAlignment = TextAnchor::LowerRight; }, true},
        {"spacing", [](VerticalLayoutGroup& l, GridLayoutGroup&) { l.spacing = 2.5f; }, true},
        {"force expand width", [](VerticalLayoutGroup& l, GridLayoutGroup&) { l.childForceExpandWidth = false; }, true},
        {"scale height", [](VerticalLayoutGroup& l, GridLayoutGroup&) { l.childScaleHeight = true; }, true},
        {"reverse arrangement", [](VerticalLayoutGroup& l, GridLayoutGroup&) { l.reverseArrangement = true; }, true},
        {"start corner",
         [](VerticalLayoutGroup&, GridLayoutGroup& g) { g.startCorner = GridLayoutGroup::Corner::LowerRight; }, false},
        {"start axis", [](VerticalLayoutGroup&, GridLayoutGroup& g) { g.startAxis = GridLayoutGroup::Axis::Vertical; },
         false},
        {"cell height", [](VerticalLayoutGroup&, GridLayoutGroup& g) { g.cellSize.y = 60; }, false},
        {"grid spacing", [](VerticalLayoutGroup&, GridLayoutGroup& g) { g.spacing.x = 4; }, false},
        {"constraint",
         [](VerticalLayoutGroup&, GridLayoutGroup& g) { g.constraint = GridLayoutGroup::Constraint::FixedRowCount; },
         false},
        {"constraint count", [](VerticalLayoutGroup&, GridLayoutGroup& g) { g.constraintCount = 3; }, false},
    };
    for (const SettingCase& c : cases) {
        SCOPED_TRACE(c.name);
        RectTransform* listRect = Box(canvas->transform(), "List", 0, 0, 300, 500);
        auto* list = listRect->gameObject()->AddComponent<VerticalLayoutGroup>();
        Children(listRect, 2, {100, 40});
        RectTransform* gridRect = Box(canvas->transform(), "Grid", 0, 0, 300, 500);
        auto* grid = gridRect->gameObject()->AddComponent<GridLayoutGroup>();
        Children(gridRect, 3, {100, 40});
        // Lets both groups settle, so that they hold the settings they were laid out from.
        Engine::StepFrames(2);
        // If a group were still waiting for a layout here, the checks after the change could pass
        // for the wrong reason, so the test stops.
        ASSERT_FALSE(list->NeedsLayout());
        ASSERT_FALSE(grid->NeedsLayout());
        // The cases assign the settings directly and call neither SetDirty nor a rebuild. The
        // group has to find the difference when it is asked.
        c.change(*list, *grid);
        EXPECT_EQ(list->NeedsLayout(), c.list);
        EXPECT_EQ(grid->NeedsLayout(), !c.list);
        // The layout at the end of this frame has to take in the new setting, or the group would
        // ask for a layout again in each later frame.
        Engine::Step();
        EXPECT_FALSE(list->NeedsLayout());
        EXPECT_FALSE(grid->NeedsLayout());
        Destroy(listRect->gameObject());
        Destroy(gridRect->gameObject());
        // Runs a frame after the Destroy calls, before the next case builds its own pair.
        Engine::Step();
    }
}

TEST_F(UILayoutTest, AGroupLaysOutAgainAfterEachChangeItDependsOn) {
    // Three 40-high rows asking for 100 units of width, centred across a 300-wide group.
    struct ChangeCase {
        const char* name;
        // Gets the rows by creation index, and may step the engine itself when the case needs a
        // frame between two changes.
        std::function<void(RectTransform& group, std::vector<RectTransform*>& rows)> change;
        std::vector<int> order;  // the rows to check, top to bottom
        std::vector<Cell> expected;
    };
    // The preferred width of 100 is centred in 300, so left is 100, and the tops follow from the
    // row heights. Widening the group to 400 moves left to 150, and a row grown to 60 pushes the
    // ones below it down by 20.
    const ChangeCase cases[] = {
        {"a row grows",
         [](RectTransform&, std::vector<RectTransform*>& rows) { rows[0]->SetSizeDelta({100, 60}); },
         {0, 1, 2},
         {{100, 0, 100, 60}, {100, 60, 100, 40}, {100, 100, 100, 40}}},
        {"a row asks for more width",
         [](RectTransform&, std::vector<RectTransform*>& rows) {
             // The wider row is centred by itself: (300 - 150) / 2 = 75. The others stay at 100.
             rows[1]->GetComponent<LayoutElement>()->SetPreferredWidth(150);
         },
         {0, 1, 2},
         {{100, 0, 100, 40}, {75, 40, 150, 40}, {100, 80, 100, 40}}},
        {"a row is hidden",
         [](RectTransform&, std::vector<RectTransform*>& rows) { rows[0]->gameObject()->SetActive(false); },
         {1, 2},
         {{100, 0, 100, 40}, {100, 40, 100, 40}}},
        {"a row is hidden, then shown a frame later",
         [](RectTransform&, std::vector<RectTransform*>& rows) {
             rows[0]->gameObject()->SetActive(false);
             // The frame in between lays the group out without the row. Without it, hiding and
             // showing would cancel out before any layout ran.
             Engine::Step();
             rows[0]->gameObject()->SetActive(true);
         },
         {0, 1, 2},
         {{100, 0, 100, 40}, {100, 40, 100, 40}, {100, 80, 100, 40}}},
        {"the last row is moved first",
         [](RectTransform&, std::vector<RectTransform*>& rows) { rows[2]->transform()->SetSiblingIndex(0); },
         {2, 0, 1},
         {{100, 0, 100, 40}, {100, 40, 100, 40}, {100, 80, 100, 40}}},
        {"the group widens",
         [](RectTransform& group, std::vector<RectTransform*>&) { group.SetSizeDelta({400, 500}); },
         {0, 1, 2},
         {{150, 0, 100, 40}, {150, 40, 100, 40}, {150, 80, 100, 40}}},
        // A row's layout components are kept between frames: one that arrives or leaves counts.
        {"a row gains a second element asking for more width",
         [](RectTransform&, std::vector<RectTransform*>& rows) {
             // With two elements on one row the larger request counts, so 150 wins over the 100 of
             // the first.
             rows[1]->gameObject()->AddComponent<LayoutElement>()->SetPreferredWidth(150);
         },
         {0, 1, 2},
         {{100, 0, 100, 40}, {75, 40, 150, 40}, {100, 80, 100, 40}}},
        {"a row's second element is destroyed a frame after it came",
         [](RectTransform&, std::vector<RectTransform*>& rows) {
             auto* wide = rows[1]->gameObject()->AddComponent<LayoutElement>();
             wide->SetPreferredWidth(150);
             // This frame lets the group take up the second element and its 150. After the Destroy
             // the width must fall back to 100, so nothing kept from the removed element may be
             // used.
             Engine::Step();
             Destroy(wide);
         },
         {0, 1, 2},
         {{100, 0, 100, 40}, {100, 40, 100, 40}, {100, 80, 100, 40}}},
        {"a row's element is switched off",
         [](RectTransform&, std::vector<RectTransform*>& rows) {
             // The first element has to be off for this to show: with both on, its 100 would win
             // over the 50. The row is then placed at (300 - 50) / 2 = 125.
             rows[1]->GetComponent<LayoutElement>()->SetEnabled(false);
             rows[1]->gameObject()->AddComponent<LayoutElement>()->SetPreferredWidth(50);
         },
         {0, 1, 2},
         {{100, 0, 100, 40}, {125, 40, 50, 40}, {100, 80, 100, 40}}},
        {"a row gains an element that takes it out",
         [](RectTransform&, std::vector<RectTransform*>& rows) {
             // One element that ignores the layout is enough to take the row out, although the
             // row's first element still asks to take part.
             rows[0]->gameObject()->AddComponent<LayoutElement>()->SetIgnoreLayout(true);
         },
         {1, 2},
         {{100, 0, 100, 40}, {100, 40, 100, 40}}},
    };
    for (const ChangeCase& c : cases) {
        SCOPED_TRACE(c.name);
        RectTransform* group = Box(canvas->transform(), "Group", 0, 0, 300, 500);
        auto* layout = group->gameObject()->AddComponent<VerticalLayoutGroup>();
        // The rows keep their own height of 40, so the group depends on their rectangles as well
        // as on what their elements ask for.
        layout->childControlHeight = false;
        layout->childForceExpandHeight = false;
        layout->childForceExpandWidth = false;
        layout->childAlignment = TextAnchor::UpperCenter;
        auto rows = Children(group, 3, {100, -1});
        Engine::StepFrames(2);
        // Checks the common starting point, so that a wrong result below can be put down to the
        // change.
        ExpectCells(group, rows, {{100, 0, 100, 40}, {100, 40, 100, 40}, {100, 80, 100, 40}});
        c.change(*group, rows);
        Engine::Step();
        std::vector<RectTransform*> checked;
        // Picks the rows in the order they should now stand. Rows that are hidden or taken out are
        // not listed, as the layout no longer places them.
        for (int i : c.order) checked.push_back(rows[static_cast<size_t>(i)]);
        ExpectCells(group, checked, c.expected);
        Destroy(group->gameObject());
        Engine::Step();
    }
}

TEST_F(UILayoutTest, AQuietGroupSeesItsSizeChangeAboveIt) {
    // A group stretched over a holder keeps what it was laid out from while nothing moves,
    // frame after frame. The holder's parent gaining a rectangle changes no shape and
    // nothing below the group, yet the group's size, and so the layout, follow it.
    GameObject* frame = GameObject::Create("Frame");
    frame->transform()->SetParent(canvas->transform(), false);
    RectTransform* holder = Box(frame->transform(), "Holder", 0, 0, 0, 0);
    holder->SetAnchors({0, 0}, {1, 1});
    RectTransform* group = Box(holder->transform(), "Group", 0, 0, 0, 0);
    group->SetAnchors({0, 0}, {1, 1});
    auto* layout = group->gameObject()->AddComponent<VerticalLayoutGroup>();
    layout->childControlWidth = true;
    layout->childForceExpandWidth = true;
    auto rows = Children(group, 2, {100, 40});
    Engine::StepFrames(3);
    ASSERT_FALSE(layout->NeedsLayout());
    // Asked twice on purpose: the question itself must not change the answer.
    ASSERT_FALSE(layout->NeedsLayout());
    for (RectTransform* row : rows) EXPECT_FLOAT_EQ(row->rect().width, 0);
    // The holder and the group are stretched with no size of their own, so both become 100 wide
    // through their anchors, although nothing was set on either of them.
    frame->AddComponent<RectTransform>();  // 100 x 100
    EXPECT_TRUE(layout->NeedsLayout());
    Engine::Step();
    EXPECT_FALSE(layout->NeedsLayout());
    for (RectTransform* row : rows) EXPECT_FLOAT_EQ(row->rect().width, 100);
}

TEST_F(UILayoutTest, AQuietGroupMarkedDirtyLaysOutAgain) {
    // A group that stands quiet frame after frame is still laid out again when asked to: a
    // child moved by code goes back to its place at that end of frame, and only then.
    RectTransform* group = Box(canvas->transform(), "Group", 0, 0, 200, 200);
    auto* layout = group->gameObject()->AddComponent<VerticalLayoutGroup>();
    layout->childForceExpandHeight = false;
    auto rows = Children(group, 2, {-1, 50});
    Engine::StepFrames(3);
    ASSERT_FALSE(layout->NeedsLayout());
    // Moves the second row from a top of 50 to 20. The group does not count this as a change, as
    // the quiet frames below confirm.
    rows[1]->SetAnchoredPosition(rows[1]->anchoredPosition() + Vector2(0, 30));
    Engine::StepFrames(2);
    EXPECT_FALSE(layout->NeedsLayout());
    EXPECT_NEAR(CellOf(group, rows[1]).top, 50 - 30, 1e-3f);
    // No setting or size differs from the last layout, so this mark alone has to bring the new
    // one.
    layout->SetDirty();
    EXPECT_TRUE(layout->NeedsLayout());
    Engine::Step();
    EXPECT_FALSE(layout->NeedsLayout());
    EXPECT_NEAR(CellOf(group, rows[1]).top, 50, 1e-3f);
}

TEST_F(UILayoutTest, NestedGroupsAndTextsSizeTheirParents) {
    RectTransform* column = Box(canvas->transform(), "Column", 0, 0, 600, 800);
    auto* outer = column->gameObject()->AddComponent<VerticalLayoutGroup>();
    outer->childForceExpandHeight = false;
    RectTransform* row = Box(column->transform(), "Row", 0, 0, 10, 10);
    auto* inner = row->gameObject()->AddComponent<HorizontalLayoutGroup>();
    inner->childForceExpandWidth = false;
    inner->childForceExpandHeight = false;  // else the row asks to be flexible and fills the column
    RectTransform* label = Box(row->transform(), "Label", 0, 0, 10, 10);
    auto* text = label->gameObject()->AddComponent<Text>();
    text->fontSize = 40;
    text->SetText("<b>four</b>\nlines\nof\ntext");
    // The column's height rests on the row's, and the row's on the label's, so sizes must be
    // gathered from the innermost child outwards before any are handed down.
    LayoutRebuilder::ForceRebuildLayoutImmediate(column);
    // At font size 40 a character is 20 wide here. The tags must not be measured: "four" counts as
    // 4 characters, so "lines" with 5 is the widest.
    EXPECT_FLOAT_EQ(label->rect().width, 5 * 20);  // widest line "lines"
    EXPECT_FLOAT_EQ(label->rect().height, 4 * 40);
    EXPECT_FLOAT_EQ(row->rect().height, 160);
    EXPECT_FLOAT_EQ(LayoutUtility::GetPreferredHeight(column), 160);
}


// A layout element the engine does not know: nothing tells when its size changes.
class FreeSized : public ComponentT<FreeSized>, public ILayoutElement {
public:
    // Written directly by the test, with no setter that could report the change. A group can
    // notice it only by calling preferredWidth again.
    float width = 30.0f;
    float preferredWidth() const override { return width; }
};

TEST_F(UILayoutTest, AGroupSeesEveryChangeOfWhatItsChildrenAskFor) {
    // Once a group has found its children as they were, it keeps their sizes until a layout
    // input moves on; every kind of change to what a child asks for must still be told.
    struct Children {
        RectTransform* label;
        Text* text;
        RectTransform* row;
        HorizontalLayoutGroup* rowGroup;
        LayoutElement* cell;  // inside the row
        LayoutElement* plain;
        FreeSized* free;
    };
    struct AskCase {
        const char* name;
        std::function<void(Children&)> change;
        bool needs;
        // Kept to the one case that needs it, so that the other cases run on groups whose elements
        // are all known to the engine.
        bool free = false;  // with a child whose element the engine does not know
    };
    const AskCase cases[] = {
        {"the text changes", [](Children& c) { c.text->SetText("a longer label"); }, true},
        {"the text is set as it was", [](Children& c) { c.text->SetText("<b>label</b>"); }, false},
        {"the font size changes", [](Children& c) { c.text->fontSize = 30; }, true},
        {"rich text is turned off", [](Children& c) { c.text->richText = false; }, true},
        {"the line spacing changes", [](Children& c) { c.text->lineSpacing = 1.5f; }, true},
        {"an element asks for more", [](Children& c) { c.plain->SetPreferredHeight(70); }, true},
        {"an element takes its row out", [](Children& c) { c.plain->SetIgnoreLayout(true); }, true},
        {"a child is scaled", [](Children& c) { c.label->transform()->SetLocalScale({2, 1, 1}); }, true},
        {"an unknown element asks for more", [](Children& c) { c.free->width = 60; }, true, true},
        {"a nested group's totals grow",
         [](Children& c) {
             // A setting read as it is; the row's own layout takes it into its totals.
             c.rowGroup->padding.left = 20;
             // Rebuilds the row alone, which raises its preferred width from 50 to 70. The outer
             // group is not laid out here and must notice that its child's total has moved on.
             LayoutRebuilder::ForceRebuildLayoutImmediate(c.row);
         },
         true},
        {"something below a child changes, then the text a frame later",
         [](Children& c) {
             // Off and on again leaves the cell as it was, but something below the group has been
             // touched. After the frame that absorbs this, a plain text change must still be
             // noticed.
             c.cell->gameObject()->SetActive(false);
             c.cell->gameObject()->SetActive(true);
             Engine::Step();
             c.text->SetText("another label");
         },
         true},
    };
    for (const AskCase& k : cases) {
        SCOPED_TRACE(k.name);
        RectTransform* group = Box(canvas->transform(), "Group", 0, 0, 300, 500);
        auto* layout = group->gameObject()->AddComponent<VerticalLayoutGroup>();
        // Makes the scale of a child part of its width in the layout; the case that scales the
        // label relies on it.
        layout->childScaleWidth = true;
        // Children is the local struct here, which hides the fixture's helper of that name. The
        // empty braces set all pointers to null, so free stays null in cases without such a child.
        Children c{};
        c.label = Box(group->transform(), "Label", 0, 0, 10, 10);
        c.text = c.label->gameObject()->AddComponent<Text>();
        c.text->fontSize = 20;
        c.text->SetText("<b>label</b>");
        c.row = Box(group->transform(), "Row", 0, 0, 10, 10);
        c.rowGroup = c.row->gameObject()->AddComponent<HorizontalLayoutGroup>();
        c.cell = Box(c.row->transform(), "Cell", 0, 0, 10, 10)->gameObject()->AddComponent<LayoutElement>();
        c.cell->SetPreferredWidth(50);
        c.plain = Box(group->transform(), "Plain", 0, 0, 10, 10)->gameObject()->AddComponent<LayoutElement>();
        c.plain->SetPreferredHeight(40);
        if (k.free) c.free = Box(group->transform(), "Free", 0, 0, 10, 10)->gameObject()->AddComponent<FreeSized>();
        Engine::StepFrames(3);
        ASSERT_FALSE(layout->NeedsLayout());
        k.change(c);
        // Setting the same text again must answer false, so the comparison is by value and not by
        // whether a setter was called.
        EXPECT_EQ(layout->NeedsLayout(), k.needs);
        Engine::Step();
        EXPECT_FALSE(layout->NeedsLayout());
        Destroy(group->gameObject());
        Engine::Step();
    }
}


// A box that fits its preferred size of 150 x 70.
void Fitted(RectTransform* rect) {
    // The fitter takes its size from the element on the same object. The callers make their boxes
    // 10 x 10, so 150 x 70 shows that the fitter ran in both directions.
    auto* e = rect->gameObject()->AddComponent<LayoutElement>();
    e->SetPreferredWidth(150);
    e->SetPreferredHeight(70);
    auto* f = rect->gameObject()->AddComponent<ContentSizeFitter>();
    f->horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
    f->verticalFit = ContentSizeFitter::FitMode::PreferredSize;
}

// A self controller that changes the hierarchy while the layout runs: what it wakes or
// adds is laid out in the same pass, as the walk reads the hierarchy as it is then.
class Revealer : public ComponentT<Revealer>, public ILayoutSelfController {
public:
    std::function<void()> onHorizontal;
    void SetLayoutHorizontal() override {
        // Empties the member before the call, so the callback runs once even if a layout comes
        // back here while it is running. The old function lives on as a temporary until the call
        // ends, which keeps its captures valid.
        if (onHorizontal) std::exchange(onHorizontal, nullptr)();
    }
    void SetLayoutVertical() override {}
};

TEST_F(UILayoutTest, WhatALayoutWakesOrAddsIsLaidOutInTheSamePass) {
    struct Case {
        const char* name;
        bool add;  // a new child, or one that was asleep
    };
    for (const Case& c : {Case{"woken", false}, Case{"added", true}}) {
        SCOPED_TRACE(c.name);
        RectTransform* panel = Box(canvas->transform(), "Panel", 0, 0, 400, 400);
        RectTransform* awake = Box(panel->transform(), "Awake", 0, 0, 10, 10);
        Fitted(awake);
        // Captured by reference below. In the added case it stays null until the callback creates
        // the box in the middle of the layout.
        RectTransform* target = nullptr;
        if (!c.add) {
            target = Box(awake->transform(), "Asleep", 0, 0, 10, 10);
            Fitted(target);
            target->gameObject()->SetActive(false);
        }
        // The captures by reference hold because the rebuild below runs the callback within this
        // loop iteration, while the locals still exist.
        panel->gameObject()->AddComponent<Revealer>()->onHorizontal = [&] {
            if (!c.add) {
                target->gameObject()->SetActive(true);
                return;
            }
            target = Box(awake->transform(), "Added", 0, 0, 10, 10);
            Fitted(target);
        };
        LayoutRebuilder::ForceRebuildLayoutImmediate(panel);
        // Stops the test before the null pointer is used, should the callback not have run in the
        // added case.
        ASSERT_NE(target, nullptr);
        // There is one rebuild and no frame step, so the target can have this size only if the
        // running pass reached it, in width and in height.
        ExpectNear2(target->rect().size(), {150, 70});
        ExpectNear2(awake->rect().size(), {150, 70});
        Destroy(panel->gameObject());
    }
}

TEST_F(UILayoutTest, ALayoutStartedInsideAnotherLeavesTheOuterOneWhole) {
    RectTransform* outer = Box(canvas->transform(), "Outer", 0, 0, 400, 400);
    std::vector<RectTransform*> outerChildren;
    for (int i = 0; i < 3; ++i) {
        outerChildren.push_back(Box(outer->transform(), "O" + std::to_string(i), 0, 0, 10, 10));
        Fitted(outerChildren.back());
    }
    // A larger tree than the outer one, laid out while the outer one stands at its root.
    RectTransform* inner = Box(canvas->transform(), "Inner", 0, 0, 400, 400);
    std::vector<RectTransform*> innerChildren;
    for (int i = 0; i < 6; ++i) {
        innerChildren.push_back(Box(inner->transform(), "I" + std::to_string(i), 0, 0, 10, 10));
        Fitted(innerChildren.back());
    }
    // Sits on the root of the outer tree, so the inner layout runs while the three outer children
    // still wait for theirs.
    outer->gameObject()->AddComponent<Revealer>()->onHorizontal = [&] {
        LayoutRebuilder::ForceRebuildLayoutImmediate(inner);
    };
    LayoutRebuilder::ForceRebuildLayoutImmediate(outer);
    for (RectTransform* rect : innerChildren) ExpectNear2(rect->rect().size(), {150, 70});
    // These are sized after the inner call has returned. Were the outer walk's state overwritten
    // by the inner one, some of them could be left at 10 x 10.
    for (RectTransform* rect : outerChildren) ExpectNear2(rect->rect().size(), {150, 70});
}

} // namespace
} // namespace enginetest
