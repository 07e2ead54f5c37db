// Rectangle placement from anchors, pivot, anchored position and size; world
// corners under scaled canvases.
#include <functional>
#include <string>

#include "engine/object/Lifetime.h"
#include "engine/ui/CanvasScaler.h"
#include "tests/engine/ui/UIFixture.h"

namespace enginetest {
namespace {

using namespace engine;

// Checks how a rectangle is placed from its anchors, pivot, anchored position and size, and how
// canvases and their scalers size the UI. Expected numbers are worked out by hand, mostly against
// a parent of 400 x 200, and are read both through the element's own values and through world
// positions. Many tests read a value, change one thing and read again, because rectangles, root
// canvases, scalers and blend factors are kept between reads and must not go stale. Where a case
// steps a frame, the refresh in that frame is part of what is tested.
struct PlacementCase {
    const char* name;
    // The inputs. The size is added to the area the anchors span in the parent, so it may be
    // negative: anchors 0 to 1 on a width of 400 with -20 give 380.
    Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    Vector2 local;      // expected local position
    Rect rect;          // expected local rectangle
    // Expected distances of the lower-left corner from the lower anchor and of the upper-right
    // corner from the upper one. The test also uses them as inputs for a second element.
    Vector2 offsetMin, offsetMax;
};

// Parent: 400 x 200 centred on its pivot, so its rectangle is (-200, -100) .. (200, 100).
const PlacementCase kPlacements[] = {
    {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {0, 0}, {-50, -25, 100, 50},
     {-50, -25}, {50, 25}},
    {"bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {-190, -80}, {0, 0, 100, 50}, {10, 20},
     {110, 70}},
    {"top-right corner", {1, 1}, {1, 1}, {1, 1}, {-10, -20}, {100, 50}, {190, 80}, {-100, -50, 100, 50},
     {-110, -70}, {-10, -20}},
    {"stretched with insets", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}, {0, 0}, {-190, -80, 380, 160},
     {10, 20}, {-10, -20}},
    {"top strip", {0, 1}, {1, 1}, {0.5f, 1}, {0, -5}, {0, 30}, {0, 95}, {-200, -30, 400, 30}, {0, -35}, {0, -5}},
    {"stretched, pivot bottom-left", {0, 0}, {1, 1}, {0, 0}, {5, 5}, {-10, -10}, {-195, -95}, {0, 0, 390, 190},
     {5, 5}, {-5, -5}},
    {"middle half, fixed height", {0.25f, 0.5f}, {0.75f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {0, 40}, {0, 0},
     {-100, -20, 200, 40}, {0, -20}, {0, 20}},
    {"off-centre pivot", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.25f, 0.75f}, {30, -10}, {80, 40}, {30, -10},
     {-20, -30, 80, 40}, {10, -40}, {90, 0}},
};

class UIRectTransformTest : public UITest {
protected:
    // Makes a new object at the world origin on every call, with no canvas above it. World
    // positions below it are thus equal to positions relative to its pivot, as long as a test does
    // not move it.
    RectTransform* Parent() {
        GameObject* go = GameObject::Create("Parent");
        RectTransform* rt = RectTransform::Of(go);
        rt->SetSizeDelta({400, 200});
        return rt;
    }
};

TEST_F(UIRectTransformTest, PlacesFromAnchorsPivotPositionAndSize) {
    for (const PlacementCase& c : kPlacements) {
        SCOPED_TRACE(c.name);
        RectTransform* parent = Parent();
        RectTransform* rt = RectTransform::Of(UI::CreateElement("Child", parent->transform()));
        rt->SetAnchors(c.anchorMin, c.anchorMax);
        rt->SetPivot(c.pivot);
        rt->SetSizeDelta(c.sizeDelta);
        // The local position is the pivot's point within the anchor area plus this offset. For the
        // top strip that is (0, 100) + (0, -5) = (0, 95).
        rt->SetAnchoredPosition(c.anchoredPosition);
        ExpectNear2(rt->transform()->localPosition(), c.local);
        // The rectangle is relative to the element's own pivot. With pivot (0.25, 0.75) and size
        // 80 x 40 it starts at (-20, -30), and adding the anchored position (30, -10) gives the
        // lower offset (10, -40).
        Rect r = rt->rect();
        EXPECT_NEAR(r.x, c.rect.x, 1e-3f);
        EXPECT_NEAR(r.y, c.rect.y, 1e-3f);
        EXPECT_NEAR(r.width, c.rect.width, 1e-3f);
        EXPECT_NEAR(r.height, c.rect.height, 1e-3f);
        ExpectNear2(rt->offsetMin(), c.offsetMin);
        ExpectNear2(rt->offsetMax(), c.offsetMax);

        // The same placement written through the offsets.
        RectTransform* again = RectTransform::Of(UI::CreateElement("Again", parent->transform()));
        again->SetAnchors(c.anchorMin, c.anchorMax);
        again->SetPivot(c.pivot);
        // Writing both offsets has to give back size and position: for the stretched case, offsets
        // (10, 20) and (-10, -20) give a size of (-20, -40) and, with the pivot in the middle, a
        // position of 10 + 0.5 * -20 = 0 across.
        again->SetOffsetMin(c.offsetMin);
        again->SetOffsetMax(c.offsetMax);
        ExpectNear2(again->anchoredPosition(), c.anchoredPosition);
        ExpectNear2(again->sizeDelta(), c.sizeDelta);
    }
}

TEST_F(UIRectTransformTest, ParentResizeKeepsAnchoredPositionsAndStretches) {
    RectTransform* parent = Parent();
    RectTransform* corner = RectTransform::Of(UI::CreateElement("Corner", parent->transform()));
    corner->SetAnchors({1, 1}, {1, 1});
    corner->SetPivot({1, 1});
    corner->SetAnchoredPosition({-10, -10});
    RectTransform* fill = RectTransform::Of(UI::CreateElement("Fill", parent->transform()));
    fill->SetAnchors({0, 0}, {1, 1});
    fill->SetSizeDelta({-20, -20});
    RectTransform* inner = RectTransform::Of(UI::CreateElement("Inner", fill->transform()));
    inner->SetAnchors({1, 0}, {1, 0});
    inner->SetPivot({1, 0});

    // The parent now reaches from (-300, -200) to (300, 200). The corner element keeps its
    // distance of 10 and lands at (290, 190), and the stretched one becomes 580 x 380.
    parent->SetSizeDelta({600, 400});

    ExpectNear2(corner->anchoredPosition(), {-10, -10});
    ExpectNear2(corner->transform()->localPosition(), {290, 190});
    ExpectNear2(fill->rect().size(), {580, 380});
    // The grandchild follows its stretched parent's corner without being read first.
    ExpectNear2(inner->transform()->position(), {290, -190});
}

TEST_F(UIRectTransformTest, AStretchedRectangleFollowsEveryChangeAboveIt) {
    // A stretched element's rectangle is kept while no shape and no parent changed: each
    // change here must still reach it, read before and after.
    struct Tree {
        // The chain read in this test is outer, fill, inner. With insets of 20 and 10 a width of
        // 400 becomes 380 and then 370, so a change at any level shows in the innermost size.
        RectTransform* outer;
        RectTransform* fill;
        RectTransform* inner;
        // A parent of 50 x 40 outside the chain, for the cases that move an element; its small
        // size makes a rectangle kept from the old parent easy to tell.
        RectTransform* other;
    };
    struct ChangeCase {
        const char* name;
        std::function<void(Tree&)> change;
        Vector2 size;  // the inner element's size after it
    };
    // Example with the anchors of fill set to half the width: 400 * 0.5 - 20 = 180, then 180 - 10
    // = 170. With inner's own anchors at half height: 180 * 0.5 - 10 = 80.
    const ChangeCase cases[] = {
        {"nothing", [](Tree&) {}, {370, 170}},
        {"the outer parent resized", [](Tree& t) { t.outer->SetSizeDelta({600, 400}); }, {570, 370}},
        {"the stretched parent's insets changed", [](Tree& t) { t.fill->SetSizeDelta({-100, -20}); }, {290, 170}},
        {"the stretched parent's anchors changed",
         [](Tree& t) { t.fill->SetAnchors({0, 0}, {0.5f, 1}); }, {170, 170}},
        {"its own anchors changed", [](Tree& t) { t.inner->SetAnchors({0, 0}, {1, 0.5f}); }, {370, 80}},
        {"its own pivot changed", [](Tree& t) { t.inner->SetPivot({0, 0}); }, {370, 170}},
        {"moved under another parent", [](Tree& t) { t.inner->transform()->SetParent(t.other->transform(), false); },
         {40, 30}},
        {"its parent moved under another parent",
         [](Tree& t) { t.fill->transform()->SetParent(t.other->transform(), false); }, {20, 10}},
    };
    for (const ChangeCase& c : cases) {
        SCOPED_TRACE(c.name);
        Tree t{};
        t.outer = Parent();
        t.fill = RectTransform::Of(UI::CreateElement("Fill", t.outer->transform()));
        t.fill->SetAnchors({0, 0}, {1, 1});
        t.fill->SetSizeDelta({-20, -20});
        t.inner = RectTransform::Of(UI::CreateElement("Inner", t.fill->transform()));
        t.inner->SetAnchors({0, 0}, {1, 1});
        t.inner->SetSizeDelta({-10, -10});
        t.other = Parent();
        t.other->SetSizeDelta({50, 40});
        // This read comes before the change so that there is a kept rectangle which could go
        // stale.
        ExpectNear2(t.inner->rect().size(), {370, 170});
        c.change(t);
        ExpectNear2(t.inner->rect().size(), c.size);
        Rect r = t.inner->rect();
        Vector2 pivot = t.inner->pivot();
        // The origin is checked apart from the size because a new pivot moves it while the size
        // stays: with pivot (0, 0) it becomes (0, 0).
        ExpectNear2({r.x, r.y}, {-pivot.x * c.size.x, -pivot.y * c.size.y});
    }
}

TEST_F(UIRectTransformTest, DirectTransformWritesBecomeTheAnchoredPosition) {
    RectTransform* parent = Parent();
    RectTransform* rt = RectTransform::Of(UI::CreateElement("Child", parent->transform()));
    rt->SetAnchors({0, 0}, {0, 0});
    // Written past the rectangle's own setters. The anchor is the parent's corner at (-200, -100),
    // so (-150, -60) is (50, 40) from it.
    rt->transform()->SetLocalPosition({-150, -60, 0});
    ExpectNear2(rt->anchoredPosition(), {50, 40});

    // Keeping the world placement under a new parent re-derives it there.
    RectTransform* other = Parent();
    other->transform()->SetLocalPosition({1000, 0, 0});
    // The world position (-150, -60) stays. The new parent's corner is at 1000 - 200 = 800, so the
    // offset across becomes -150 - 800 = -950.
    rt->transform()->SetParent(other->transform(), true);
    ExpectNear2(rt->anchoredPosition(), {50 - 1000, 40});

    // Without keeping it, the anchored position holds in the new parent.
    rt->transform()->SetParent(parent->transform(), false);
    rt->SetAnchoredPosition({5, 5});
    // Now the offset is what stays and the world position follows from the new parent's corner
    // (800, -100), giving (805, -95).
    rt->transform()->SetParent(other->transform(), false);
    ExpectNear2(rt->anchoredPosition(), {5, 5});
    ExpectNear2(rt->transform()->position(), {1000 - 200 + 5, -100 + 5});
}

TEST_F(UIRectTransformTest, InsetAndSizeFromEachParentEdge) {
    struct EdgeCase {
        RectTransform::Edge edge;
        // Only the component on the axis of the edge is compared; the 0.5 on the other axis is a
        // filler.
        Vector2 anchor;      // the anchor on the placed axis
        float nearEdge;      // expected coordinate of the element's edge facing the parent edge
    };
    const EdgeCase cases[] = {
        {RectTransform::Edge::Left, {0, 0.5f}, -200 + 10},
        {RectTransform::Edge::Right, {1, 0.5f}, 200 - 10},
        {RectTransform::Edge::Bottom, {0.5f, 0}, -100 + 10},
        {RectTransform::Edge::Top, {0.5f, 1}, 100 - 10},
    };
    for (const EdgeCase& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.edge));
        RectTransform* parent = Parent();
        RectTransform* rt = RectTransform::Of(UI::CreateElement("Child", parent->transform()));
        // For the left edge this places the element from -190 to -140: 10 inside the parent's edge
        // at -200 and 50 wide.
        rt->SetInsetAndSizeFromParentEdge(c.edge, 10, 50);
        bool vertical = c.edge == RectTransform::Edge::Top || c.edge == RectTransform::Edge::Bottom;
        int axis = vertical ? 1 : 0;
        EXPECT_FLOAT_EQ(rt->anchorMin()[axis], c.anchor[axis]);
        EXPECT_FLOAT_EQ(rt->sizeDelta()[axis], 50);
        auto corners = rt->GetWorldCorners();
        bool fromEnd = c.edge == RectTransform::Edge::Right || c.edge == RectTransform::Edge::Top;
        // Corner 0 is the lower left and corner 2 the upper right. An element set from the right
        // or top edge faces it with its upper corner, the others with their lower one.
        float facing = fromEnd ? corners[2][axis] : corners[0][axis];
        EXPECT_NEAR(facing, c.nearEdge, 1e-3f);
    }
}

TEST_F(UIRectTransformTest, SizeWithCurrentAnchorsAbsorbsTheAnchorBox) {
    RectTransform* parent = Parent();
    RectTransform* rt = RectTransform::Of(UI::CreateElement("Child", parent->transform()));
    // The anchors span 200 x 200 of the parent, so a width of 300 needs a size value of 100, and a
    // height of 150 one of -50.
    rt->SetAnchors({0, 0}, {0.5f, 1});
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, 300);
    rt->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, 150);
    ExpectNear2(rt->rect().size(), {300, 150});
    ExpectNear2(rt->sizeDelta(), {100, -50});
}

// A canvas keeps the root it found until the hierarchy changes: each change here moves it.
TEST_F(UIRectTransformTest, ANestedCanvasFollowsItsRootThroughHierarchyChanges) {
    Canvas* outer = UI::CreateCanvas("Outer");
    Canvas* other = UI::CreateCanvas("Other");
    GameObject* holder = UI::CreateElement("Holder", outer->transform());
    Canvas* inner = UI::CreateElement("Inner", holder->transform())->AddComponent<Canvas>();
    EXPECT_EQ(inner->rootCanvas(), outer);

    // With the outer canvas off no enabled canvas is left above the inner one, so it becomes its
    // own root until the outer one is back.
    outer->SetEnabled(false);
    EXPECT_EQ(inner->rootCanvas(), inner);
    outer->SetEnabled(true);
    EXPECT_EQ(inner->rootCanvas(), outer);

    // The canvas itself is not moved, only an object above it, so the kept root has to notice
    // changes further up.
    holder->transform()->SetParent(other->transform(), false);
    EXPECT_EQ(inner->rootCanvas(), other);
    // This makes the inner canvas's object inactive in the hierarchy too; asked for its root, it
    // still answers, with itself.
    other->gameObject()->SetActive(false);
    EXPECT_EQ(inner->rootCanvas(), inner);
    other->gameObject()->SetActive(true);
    EXPECT_EQ(inner->rootCanvas(), other);

    // A canvas added between them, then the root taken away.
    Canvas* middle = holder->AddComponent<Canvas>();
    EXPECT_EQ(inner->rootCanvas(), other);
    // Destroys only the canvas component, not its object, so Holder stays in place and its canvas
    // is now the topmost. The frame step completes the removal before the roots are read.
    Destroy(other);
    Engine::Step();
    EXPECT_EQ(inner->rootCanvas(), middle);
    EXPECT_EQ(middle->rootCanvas(), middle);
}

TEST_F(UIRectTransformTest, ACanvasSeesItsScalerComeAndGo) {
    // A canvas keeps its scaler (and rectangle) from one look to the next while nothing on
    // its object or above changed: each change shows at once, and on the look after.
    Canvas* canvas = UI::CreateCanvas("Canvas");
    // Captured by reference by the steps below: one of them fills it in and later ones use it, so
    // the steps have to run in the order listed.
    CanvasScaler* scaler = nullptr;
    struct ScalerStep {
        const char* name;
        std::function<void()> change;
        float factor;
    };
    const ScalerStep steps[] = {
        {"as made", [] {}, 1.0f},
        {"a scaler arrives",
         [&] {
             scaler = canvas->gameObject()->AddComponent<CanvasScaler>();
             scaler->SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
             // The screen of 1080 x 1920 is twice this size on both axes, so the factor is 2
             // however width and height are weighed.
             scaler->SetReferenceResolution({540, 960});
         },
         2.0f},
        {"it is switched off", [&] { scaler->SetEnabled(false); }, 1.0f},
        {"it is switched on", [&] { scaler->SetEnabled(true); }, 2.0f},
        {"the canvas's object is switched off", [&] { canvas->gameObject()->SetActive(false); }, 1.0f},
        {"and on again", [&] { canvas->gameObject()->SetActive(true); }, 2.0f},
        {"the scaler is destroyed",
         [&] {
             Destroy(scaler);
             Engine::Step();
         },
         1.0f},
    };
    for (const ScalerStep& step : steps) {
        SCOPED_TRACE(step.name);
        step.change();
        // The second look has to return the same from what the first one kept.
        for (int look = 0; look < 2; ++look) {
            EXPECT_FLOAT_EQ(canvas->scaleFactor(), step.factor);
            // The size is compared only while the object is active, as a canvas on an inactive
            // object is not laid out and its rectangle need not match the factor.
            if (canvas->gameObject()->activeInHierarchy()) {
                ExpectNear2(canvas->rectTransform()->rect().size(), Vector2{1080, 1920} / step.factor);
            }
        }
    }

    // A canvas made on an object without a rectangle gets one, and keeps it.
    GameObject* plain = GameObject::Create("Plain");
    Canvas* bare = plain->AddComponent<Canvas>();
    bare->SetRenderMode(RenderMode::WorldSpace);
    // Asked twice, it has to be the same rectangle, and the one found on the object, not a new one
    // for each call.
    RectTransform* rt = bare->rectTransform();
    ASSERT_NE(rt, nullptr);
    EXPECT_EQ(bare->rectTransform(), rt);
    EXPECT_EQ(plain->GetComponent<RectTransform>(), rt);
}

TEST_F(UIRectTransformTest, ScreenCanvasCoversTheScreenAtItsScaleFactor) {
    Canvas* canvas = UI::CreateCanvas("Canvas");
    auto* scaler = canvas->gameObject()->AddComponent<CanvasScaler>();
    scaler->SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({540, 960});
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 2.0f);
    ExpectNear2(canvas->rectTransform()->rect().size(), {540, 960});

    RectTransform* box = Box(canvas->transform(), "Box", 10, 20, 100, 50);
    auto corners = box->GetWorldCorners();
    // The canvas is laid out in its own units and then scaled by 2, so the corner (10, 20) lands
    // at (20, 40), and the far corner (110, 70) at (220, 140).
    ExpectNear2(corners[0], {20, 40});
    ExpectNear2(corners[2], {220, 140});
    ExpectNear2(UI::ScreenCenterOf(box), {120, 90});

    // A nested canvas reads its root's factor.
    GameObject* nested = UI::CreateElement("Nested", canvas->transform());
    EXPECT_FLOAT_EQ(nested->AddComponent<Canvas>()->scaleFactor(), 2.0f);

    // A new screen size shows at the next refresh, anchors following.
    Screen::SetResolution(1080, 2160);
    RectTransform* top = Box(canvas->transform(), "Top", 0, 0, 10, 10);
    // Tied to the top-left corner with no offset, the box has its lower edge on the top edge of
    // the screen, so that edge has to read 2160 after the refresh, whatever the scale factor is.
    top->SetAnchors({0, 1}, {0, 1});
    Engine::Step();
    EXPECT_NEAR(top->GetWorldCorners()[0].y, 2160, 1e-2f);
}

TEST_F(UIRectTransformTest, ARootCanvasIsLaidOverTheScreenAgainAfterAnyOneDisturbance) {
    // A refresh that finds the canvas lying as it lays it writes nothing: each case moves
    // one thing it lays out, alone, and the next frame puts it back.
    struct DisturbCase {
        const char* what;
        // Moves one property only. If a refresh left that one out when checking whether the canvas
        // still lies as laid out, the row would fail on its own.
        std::function<void(Canvas&)> disturb;
    };
    const DisturbCase cases[] = {
        {"its anchors", [](Canvas& c) { c.rectTransform()->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f}); }},
        {"its pivot", [](Canvas& c) { c.rectTransform()->SetPivot({0, 0}); }},
        {"its size", [](Canvas& c) { c.rectTransform()->SetSizeDelta({10, 10}); }},
        {"its scale", [](Canvas& c) { c.transform()->SetLocalScale({3, 3, 3}); }},
        {"its rotation", [](Canvas& c) { c.transform()->SetLocalRotation(Quaternion::Euler(0, 0, 30)); }},
        {"its position", [](Canvas& c) { c.transform()->SetPosition({1, 2, 0}); }},
    };
    for (const DisturbCase& c : cases) {
        SCOPED_TRACE(c.what);
        Engine::Reset();
        Screen::SetResolution(1080, 1920);
        Canvas* canvas = UI::CreateCanvas("Canvas");
        auto* scaler = canvas->gameObject()->AddComponent<CanvasScaler>();
        scaler->SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
        scaler->SetReferenceResolution({540, 960});
        // Without this frame the disturbance could be repaired by the first layout, and the check
        // for an untouched canvas would not be tested.
        Engine::Step();  // laid out, and found so by the frame's refresh
        c.disturb(*canvas);
        Engine::Step();
        RectTransform* rt = canvas->rectTransform();
        ExpectNear2(rt->anchorMin(), {0, 0});
        ExpectNear2(rt->anchorMax(), {0, 0});
        ExpectNear2(rt->pivot(), {0.5f, 0.5f});
        // The size is in canvas units, 1080 / 2 and 1920 / 2, while the position checked further
        // down is in screen pixels: the middle of the screen, (540, 960).
        ExpectNear2(rt->sizeDelta(), {540, 960});
        const Vector3 scale = canvas->transform()->localScale();
        EXPECT_FLOAT_EQ(scale.x, 2.0f);
        EXPECT_FLOAT_EQ(scale.y, 2.0f);
        EXPECT_FLOAT_EQ(scale.z, 2.0f);
        const Quaternion q = canvas->transform()->localRotation();
        EXPECT_EQ(q.x, 0.0f);
        EXPECT_EQ(q.y, 0.0f);
        EXPECT_EQ(q.z, 0.0f);
        const Vector3 at = canvas->transform()->position();
        EXPECT_FLOAT_EQ(at.x, 540.0f);
        EXPECT_FLOAT_EQ(at.y, 960.0f);
        EXPECT_EQ(at.z, 0.0f);
    }
}

TEST_F(UIRectTransformTest, ACanvasThatIsOffIsNotLaidOutUntilItIsOnAgain) {
    // A refresh asked of a switched-off canvas, or of one on an inactive object, lays out
    // nothing; switched on again it is laid over the screen at once.
    struct OffCase {
        const char* what;
        // Switches the canvas off with false and on with true, so both ways of being off go
        // through the same steps.
        std::function<void(Canvas&, bool)> turn;
    };
    const OffCase cases[] = {
        {"its canvas switched off", [](Canvas& c, bool on) { c.SetEnabled(on); }},
        {"its object inactive", [](Canvas& c, bool on) { c.gameObject()->SetActive(on); }},
    };
    for (const OffCase& c : cases) {
        SCOPED_TRACE(c.what);
        Engine::Reset();
        Screen::SetResolution(1080, 1920);
        Canvas* canvas = UI::CreateCanvas("Canvas");
        Engine::Step();
        c.turn(*canvas, false);
        // Both calls change what the layout depends on while the canvas is off. Neither they nor
        // the frame after them may write the rectangle, so it still has the full screen size and a
        // scale of 1.
        canvas->SetScaleFactor(2.0f);
        canvas->SetRenderMode(RenderMode::ScreenSpaceCamera);
        Engine::Step();
        ExpectNear2(canvas->rectTransform()->sizeDelta(), {1080, 1920});
        EXPECT_FLOAT_EQ(canvas->transform()->localScale().x, 1.0f);
        c.turn(*canvas, true);
        // No frame is stepped after switching on: the layout with factor 2 has to be there
        // already, giving 1080 / 2 by 1920 / 2.
        ExpectNear2(canvas->rectTransform()->sizeDelta(), {540, 960});
        EXPECT_FLOAT_EQ(canvas->transform()->localScale().x, 2.0f);
    }
}

TEST_F(UIRectTransformTest, ScalerModes) {
    struct ScalerCase {
        CanvasScaler::ScaleMode mode;
        CanvasScaler::ScreenMatchMode match;
        float weight;
        // Weights 0 and 1 give the width ratio 1080 / 800 and the height ratio 1920 / 600. Half
        // way the blend is the geometric mean, the root of 1.35 * 3.2, not the average 2.275.
        // Expand takes the smaller ratio and Shrink the larger.
        float expected;  // on 1080 x 1920 against 800 x 600 (ratios 1.35 and 3.2)
    };
    const ScalerCase cases[] = {
        {CanvasScaler::ScaleMode::ScaleWithScreenSize, CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 0, 1.35f},
        {CanvasScaler::ScaleMode::ScaleWithScreenSize, CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 1, 3.2f},
        {CanvasScaler::ScaleMode::ScaleWithScreenSize, CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 0.5f,
         2.0784609f},
        {CanvasScaler::ScaleMode::ScaleWithScreenSize, CanvasScaler::ScreenMatchMode::Expand, 0, 1.35f},
        {CanvasScaler::ScaleMode::ScaleWithScreenSize, CanvasScaler::ScreenMatchMode::Shrink, 0, 3.2f},
        {CanvasScaler::ScaleMode::ConstantPixelSize, CanvasScaler::ScreenMatchMode::MatchWidthOrHeight, 0, 1.5f},
    };
    for (const ScalerCase& c : cases) {
        Canvas* canvas = UI::CreateCanvas("Canvas");
        auto* scaler = canvas->gameObject()->AddComponent<CanvasScaler>();
        // Set in all cases but used only by the constant mode; in the others a result of 1.5 would
        // show that the wrong value was taken.
        scaler->SetScaleFactor(1.5f);
        scaler->SetUiScaleMode(c.mode);
        scaler->SetScreenMatchMode(c.match);
        scaler->SetMatchWidthOrHeight(c.weight);
        EXPECT_NEAR(canvas->scaleFactor(), c.expected, 1e-4f);
        // Read without stepping a frame, so a change to the scaler has to reach the canvas's scale
        // directly.
        EXPECT_NEAR(canvas->transform()->localScale().x, c.expected, 1e-4f);
    }
}

TEST_F(UIRectTransformTest, AScalerKeepsItsBlendOnlyWhileScreenReferenceAndWeightStand) {
    // The width-or-height blend is kept from one ask to the next: after any change of what it
    // is worked out from, the factor must be bit for bit a fresh scaler's.
    struct BlendCase {
        const char* name;
        std::function<void(CanvasScaler&)> change;
        Vector2 screen;
    };
    const BlendCase cases[] = {
        {"nothing changed", [](CanvasScaler&) {}, {1080, 1920}},
        {"another screen", [](CanvasScaler&) {}, {1080, 2160}},
        {"another reference", [](CanvasScaler& s) { s.SetReferenceResolution({720, 1280}); }, {1080, 1920}},
        {"another weight", [](CanvasScaler& s) { s.SetMatchWidthOrHeight(0.25f); }, {1080, 1920}},
        {"the reference changed while another mode held",
         [](CanvasScaler& s) {
             // While Expand holds, the blend is not needed, so the new reference arrives at a time
             // when nothing asks for it. Back in the blending mode, the value kept from before
             // must not be used.
             s.SetScreenMatchMode(CanvasScaler::ScreenMatchMode::Expand);
             s.SetReferenceResolution({640, 1136});
             s.SetScreenMatchMode(CanvasScaler::ScreenMatchMode::MatchWidthOrHeight);
         },
         {1080, 1920}},
    };
    // Both scalers get the same settings here, and a weight of 0.5 so that both ratios enter the
    // blend.
    auto made = [](GameObject* host) {
        auto* scaler = host->AddComponent<CanvasScaler>();
        scaler->SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
        scaler->SetMatchWidthOrHeight(0.5f);
        return scaler;
    };
    for (const BlendCase& c : cases) {
        SCOPED_TRACE(c.name);
        CanvasScaler* kept = made(UI::CreateCanvas("Kept")->gameObject());
        const float before = kept->ScaleFactorFor({1080, 1920});
        // Compared exactly, not within a tolerance: the repeated ask may return the kept value,
        // and it must be the same number.
        EXPECT_EQ(kept->ScaleFactorFor({1080, 1920}), before);
        c.change(*kept);
        // Without a canvas nothing asks it before the test does.
        CanvasScaler* fresh = made(GameObject::Create("Fresh"));
        c.change(*fresh);
        const float expected = fresh->ScaleFactorFor(c.screen);
        EXPECT_EQ(kept->ScaleFactorFor(c.screen), expected);
        // Guards the table itself: a row that changes something has to change the factor too, or a
        // stale value would pass unnoticed.
        EXPECT_EQ(std::string(c.name) == "nothing changed", expected == before);
    }
}

TEST_F(UIRectTransformTest, RefusesBadScaleFactors) {
    LogCapture logs;
    Canvas* canvas = UI::CreateCanvas("Canvas");
    canvas->SetScaleFactor(0.0f);
    // A NaN is neither above nor below zero in a comparison, so it is tried apart from 0. Each
    // call has to log one error and leave the factor at 1, and the capture has to exist before the
    // calls.
    canvas->SetScaleFactor(std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 1.0f);
    EXPECT_EQ(logs.Count(LogLevel::Error), 2u);
}

} // namespace
} // namespace enginetest
