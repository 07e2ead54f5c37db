// Hit-testing the UI by screen point: drawing order, canvas groups, targets,
// active flags, canvases and masks.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Mask.h"
#include "engine/ui/UIRaycast.h"
#include "tests/engine/ui/UIFixture.h"

namespace enginetest {
namespace {

using namespace engine;

// Builds small UI trees and checks which objects a screen point hits, from front to back, and at
// which depth. NamesAt turns a hit list into names, so one comparison covers membership and
// drawing order, and it checks the yes-or-no query at the same point. Tests of kept state follow a
// fixed order: build, hit test, change, hit test again; without the first hit test nothing would
// be kept that could go stale. The table-driven tests reset the engine for each case and build
// their own canvas instead of using the fixture's.
std::vector<std::string> NamesAt(Vector2 point) {
    std::vector<std::string> names;
    // The order of the result is kept, front first, so a test that compares names also fails when
    // the right objects come back in the wrong order.
    for (const RaycastResult& hit : UI::RaycastAll(point)) names.push_back(hit.gameObject->name());
    // The yes-or-no query stops at the first hit: it must agree with the whole list.
    EXPECT_EQ(detail::RaycastHitsAnyUI(point), !names.empty()) << point.x << ", " << point.y;
    return names;
}

using Names = std::vector<std::string>;

// Adds nothing to the base fixture: it gives the suite its name, and the tests that do not reset
// the engine use the inherited canvas.
class UIRaycastTest : public UICanvasTest {
protected:
};

// Drawing goes parent first, then children, then the next sibling, and the hit list is that order
// reversed: A, B, BChild drawn gives BChild, B, A hit.
TEST_F(UIRaycastTest, LaterSiblingsAndChildrenAreOnTop) {
    ImageBox(canvas->transform(), "A", 100, 100, 200, 200);
    RectTransform* b = ImageBox(canvas->transform(), "B", 150, 150, 200, 200);
    // The child's offset counts from B's lower-left corner, so it covers 160 to 210 on both axes.
    // The point (170, 170) lies in all three boxes, while (120, 120) lies only in A, as B starts
    // at 150.
    ImageBox(b->transform(), "BChild", 10, 10, 50, 50);

    EXPECT_EQ(NamesAt({170, 170}), (Names{"BChild", "B", "A"}));
    EXPECT_EQ(NamesAt({120, 120}), (Names{"A"}));
    // B takes its child along: the drawing order becomes B, BChild, A, so A now covers both of
    // them.
    b->transform()->SetAsFirstSibling();
    EXPECT_EQ(NamesAt({170, 170}), (Names{"A", "BChild", "B"}));
    // A plain container without a graphic is not itself a hit, its children are.
    RectTransform* holder = Box(canvas->transform(), "Holder", 0, 0, 1080, 1920);
    // Holder is the last child of the canvas, so its child, covering 160 to 180, is drawn after
    // everything else although it sits one level deeper.
    ImageBox(holder->transform(), "Top", 160, 160, 20, 20);
    EXPECT_EQ(NamesAt({170, 170}), (Names{"Top", "A", "BChild", "B"}));
}

TEST_F(UIRaycastTest, CopiesAreHitOnTheirOwn) {
    RectTransform* original = ImageBox(canvas->transform(), "Card", 100, 100, 100, 100);
    RectTransform* other = Box(canvas->transform(), "Other", 500, 500, 300, 300);
    // With false the copy keeps its anchored position instead of its place on the screen: (100,
    // 100) inside a parent at (500, 500) puts it at 600 to 700, so (650, 650) hits it and (150,
    // 150) can only hit the original.
    GameObject* copy = Instantiate(original->gameObject(), other->transform(), false);
    ExpectNear2(copy->GetComponent<RectTransform>()->anchoredPosition(), {100, 100});
    // No frame is stepped between this and the next hit test, so a destroyed element has to be
    // gone from the hits at once.
    Destroy(original->gameObject());
    EXPECT_TRUE(NamesAt({150, 150}).empty());
    EXPECT_EQ(NamesAt({650, 650}), (Names{"Card(Clone)"}));
}

// The object is created without a rectangle. Adding the image has to supply one, or the object
// would have no area that a point could hit.
TEST_F(UIRaycastTest, AGraphicBringsItsRectangle) {
    GameObject* icon = GameObject::Create("Icon");
    icon->transform()->SetParent(canvas->transform(), false);
    icon->AddComponent<Image>();
    ASSERT_NE(icon->GetComponent<RectTransform>(), nullptr);
    EXPECT_EQ(NamesAt({540, 960}), (Names{"Icon"}));  // 100 x 100 at the canvas centre
    // With a height of 100 around y = 960 the icon ends at 1010, so 1020 is just above it.
    EXPECT_TRUE(NamesAt({540, 1020}).empty());
}

TEST_F(UIRaycastTest, EdgesAndOffScreenPoints) {
    ImageBox(canvas->transform(), "Box", 100, 100, 100, 100);
    EXPECT_EQ(NamesAt({100, 100}), (Names{"Box"}));  // minimum edges are inside
    EXPECT_EQ(NamesAt({199.9f, 199.9f}), (Names{"Box"}));
    EXPECT_TRUE(NamesAt({200, 150}).empty());         // maximum edges are not
    // This box reaches from -100 to 1900 across and from -100 to 2900 up, so both points below lie
    // inside it. They still give no hits because they are off the screen: x = -1 is left of it,
    // and y = 1920 is one past its last row, by the same half-open rule as for boxes.
    ImageBox(canvas->transform(), "Everything", -100, -100, 2000, 3000);
    EXPECT_TRUE(NamesAt({-1, 50}).empty());
    EXPECT_TRUE(NamesAt({50, 1920}).empty());
}

// Back (full screen) behind Panel (a canvas group with an image) holding Item.
struct TreeCase {
    const char* name;
    // Applied to a finished tree that has already been hit tested once; a row that needs only one
    // of the two objects ignores the other argument.
    std::function<void(GameObject* panel, GameObject* item)> change;
    // The names expected at (200, 200) after the change, front first.
    Names expected;
};

// The rows separate what stops hits from what only changes looks or input: alpha and interactable
// leave the list alone, while blocksRaycasts, the target flag, the enabled flags and the active
// flags take elements out of it.
TEST_F(UIRaycastTest, CanvasGroupsTargetsAndActiveFlags) {
    const TreeCase cases[] = {
        {"as built", [](GameObject*, GameObject*) {}, {"Item", "Panel", "Back"}},
        {"transparent group still takes hits",
         [](GameObject* p, GameObject*) { p->GetComponent<CanvasGroup>()->SetAlpha(0); }, {"Item", "Panel", "Back"}},
        {"non-interactable group still takes hits",
         [](GameObject* p, GameObject*) { p->GetComponent<CanvasGroup>()->interactable = false; },
         {"Item", "Panel", "Back"}},
        {"group not blocking raycasts passes them through",
         [](GameObject* p, GameObject*) { p->GetComponent<CanvasGroup>()->blocksRaycasts = false; }, {"Back"}},
        {"a disabled group does nothing",
         [](GameObject* p, GameObject*) {
             // On its own this line would leave only Back, as in the row before. The full list is
             // therefore proof that switching the group off on the next line cancels its effect.
             p->GetComponent<CanvasGroup>()->blocksRaycasts = false;
             p->GetComponent<CanvasGroup>()->SetEnabled(false);
         },
         {"Item", "Panel", "Back"}},
        {"a group ignoring its parents lets its element be hit again",
         [](GameObject* p, GameObject* i) {
             p->GetComponent<CanvasGroup>()->blocksRaycasts = false;
             // The item's own group cuts it off from the panel's group, and its blocksRaycasts is
             // left as created, so the item is hit again. Panel is still under its own group and
             // stays out, which gives Item and Back without Panel between them.
             i->AddComponent<CanvasGroup>()->ignoreParentGroups = true;
         },
         {"Item", "Back"}},
        {"a child group cannot unblock without ignoring its parents",
         [](GameObject* p, GameObject* i) {
             p->GetComponent<CanvasGroup>()->blocksRaycasts = false;
             // This group is left as created, which the row above shows is enough to take hits
             // when parents are ignored. Here the parent's false still counts, so one group that
             // does not block is enough to let the point through.
             i->AddComponent<CanvasGroup>();
         },
         {"Back"}},
        {"raycast target off", [](GameObject*, GameObject* i) { i->GetComponent<Image>()->raycastTarget = false; },
         {"Panel", "Back"}},
        {"disabled image", [](GameObject*, GameObject* i) { i->GetComponent<Image>()->SetEnabled(false); },
         {"Panel", "Back"}},
        {"inactive element", [](GameObject*, GameObject* i) { i->SetActive(false); }, {"Panel", "Back"}},
        {"inactive parent", [](GameObject* p, GameObject*) { p->SetActive(false); }, {"Back"}},
        {"destroyed element", [](GameObject*, GameObject* i) { Destroy(i); }, {"Panel", "Back"}},
    };
    for (const TreeCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case starts from an empty engine, since the changes switch off or destroy parts of
        // the tree and would otherwise leak into the next row.
        Engine::Reset();
        Screen::SetResolution(1080, 1920);
        Canvas* root = UI::CreateCanvas("Canvas");
        ImageBox(root->transform(), "Back", 0, 0, 1080, 1920);
        RectTransform* panel = ImageBox(root->transform(), "Panel", 100, 100, 400, 400);
        panel->gameObject()->AddComponent<CanvasGroup>();
        // Panel covers 100 to 500 and Item, offset from Panel's corner, 150 to 250, so (200, 200)
        // lies in all three boxes and a missing name can only come from the change.
        RectTransform* item = ImageBox(panel->transform(), "Item", 50, 50, 100, 100);
        // A hit test before the change: what it learnt of the tree must not outlive it.
        EXPECT_EQ(NamesAt({200, 200}), (Names{"Item", "Panel", "Back"}));
        c.change(panel->gameObject(), item->gameObject());
        EXPECT_EQ(NamesAt({200, 200}), c.expected);
    }
}

TEST_F(UIRaycastTest, EachCanvasSeesEveryChangeInsideItsOwnTree) {
    // A canvas keeps its walk while nothing in its own tree changed: a change deep inside it,
    // an element moving between canvases or arriving from outside any, must still be seen.
    struct Tree {
        // Created first and holding the deep tree; with equal sorting orders its elements lie
        // behind those of the second canvas.
        Canvas* a;
        Canvas* b;
        RectTransform* holder;
        RectTransform* panel;
        RectTransform* icon;
        RectTransform* label;
        RectTransform* badge;
        // Starts under a plain object that belongs to no canvas, so it is missing from the first
        // hit list although its box, 140 to 240, contains the tested point.
        RectTransform* stray;
    };
    struct ChangeCase {
        const char* name;
        std::function<void(Tree&)> change;
        Names expected;
    };
    const ChangeCase cases[] = {
        {"a deep element is deactivated", [](Tree& t) { t.label->gameObject()->SetActive(false); }, {"Badge", "Icon"}},
        {"their parent is hidden", [](Tree& t) { t.panel->gameObject()->SetActive(false); }, {"Badge"}},
        {"an image arrives on the plain parent", [](Tree& t) { t.panel->gameObject()->AddComponent<Image>(); },
         {"Badge", "Label", "Icon", "Panel"}},
        {"a deep image is destroyed", [](Tree& t) { Destroy(t.icon->GetComponent<Image>()); }, {"Badge", "Label"}},
        {"a deep element is moved first", [](Tree& t) { t.label->transform()->SetAsFirstSibling(); },
         {"Badge", "Icon", "Label"}},
        {"an element moves to the other canvas", [](Tree& t) { t.label->transform()->SetParent(t.b->transform(), false); },
         {"Label", "Badge", "Icon"}},
        {"an element of the other canvas moves in",
         [](Tree& t) {
             // Badge leaves the front canvas and becomes the first child of Panel, so it is drawn
             // before Icon and Label and drops from the front of the list to its end. Both
             // canvases have to notice: one loses an element, the other gains one.
             t.badge->transform()->SetParent(t.panel->transform(), false);
             t.badge->transform()->SetAsFirstSibling();
         },
         {"Label", "Icon", "Badge"}},
        {"an element arrives from outside any canvas",
         [](Tree& t) { t.stray->transform()->SetParent(t.panel->transform(), false); },
         {"Badge", "Stray", "Label", "Icon"}},
        {"the other canvas is placed inside, first",
         [](Tree& t) {
             // The second canvas stops being a root here. It does not override sorting, so it is
             // drawn in line as the first child of Holder, before Panel, and Badge ends up behind
             // Label and Icon.
             t.b->transform()->SetParent(t.holder->transform(), false);
             t.b->transform()->SetAsFirstSibling();
         },
         {"Label", "Icon", "Badge"}},
        {"only things outside the canvases change",
         [](Tree& t) {
             // Neither object is inside a canvas, so the expected list equals the one before the
             // change: walks that are kept must also remain correct when unrelated objects come
             // and go.
             GameObject::Create("Elsewhere");
             Destroy(t.stray->gameObject());
         },
         {"Badge", "Label", "Icon"}},
    };
    for (const ChangeCase& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::Reset();
        Screen::SetResolution(1080, 1920);
        Tree t{};
        t.a = UI::CreateCanvas("A");
        t.holder = Box(t.a->transform(), "Holder", 0, 0, 1080, 1920);
        // Panel starts at the canvas corner, so offsets inside it are screen points: Icon covers
        // 100 to 200 and Label 120 to 220. Both contain (150, 150), as does Badge with 0 to 300.
        t.panel = Box(t.holder->transform(), "Panel", 0, 0, 500, 500);
        t.icon = ImageBox(t.panel->transform(), "Icon", 100, 100, 100, 100);
        t.label = ImageBox(t.panel->transform(), "Label", 120, 120, 100, 100);
        t.b = UI::CreateCanvas("B");
        t.badge = ImageBox(t.b->transform(), "Badge", 0, 0, 300, 300);
        GameObject* stash = GameObject::Create("Stash");
        RectTransform::Of(stash);
        t.stray = ImageBox(stash->transform(), "Stray", 140, 140, 100, 100);
        // The hit test before the change keeps what it learnt of both trees.
        EXPECT_EQ(NamesAt({150, 150}), (Names{"Badge", "Label", "Icon"}));
        // The change comes straight after a hit test, with no frame stepped in between, so nothing
        // but the next hit test itself can notice that the kept walk is out of date.
        c.change(t);
        EXPECT_EQ(NamesAt({150, 150}), c.expected);
    }
}

// Depths count graphics in drawing order from 0, also those that are no raycast target. As built
// that is L1 0, L2 1, M1 2, Right 3, R1 4; after L3 arrives in Left it takes 2, and M1, Right and
// R1 move up to 3, 4 and 5.
TEST_F(UIRaycastTest, AChangedSubtreeIsFoundAgainWithoutDisturbingItsSiblings) {
    // After a change only the subtree it touched is walked afresh; the others keep their
    // nodes, shifted to new places. Each step checks hits and depths, so a kept subtree
    // that lands at the wrong place, keeps a stale flag or clips wrongly shows, also on the
    // step after, which keeps again what the one before put together.
    using Hits = std::vector<std::pair<std::string, int>>;
    struct Tree {
        RectTransform* holder;
        RectTransform* left;
        RectTransform* l1;
        RectTransform* l2;
        RectTransform* m1;
        RectTransform* right;
        RectTransform* r1;
    };
    struct Step {
        // Steps of one case build on each other: they run on the same tree, so each expected list
        // includes the effect of the steps before it.
        std::function<void(Tree&)> change;
        Hits expected;
    };
    struct StepsCase {
        const char* name;
        std::vector<Step> steps;
    };
    const StepsCase cases[] = {
        {"a child arrives in the first subtree, then the later ones change",
         {{[](Tree& t) { ImageBox(t.left->transform(), "L3", 100, 100, 100, 100); },
           {{"R1", 5}, {"M1", 3}, {"L3", 2}, {"L1", 0}}},
          {[](Tree& t) { t.r1->gameObject()->SetActive(false); }, {{"M1", 3}, {"L3", 2}, {"L1", 0}}},
          {[](Tree& t) { t.l2->GetComponent<Image>()->raycastTarget = true; },
           {{"M1", 3}, {"L3", 2}, {"L2", 1}, {"L1", 0}}}}},
        {"a subtree is destroyed and new ones take its place, frame after frame",
         {{[](Tree& t) {
               // Left takes two graphics with it and New brings one in at the front. The count
               // becomes New 0, M1 1, Right 2, R1 3, so the kept subtrees have to shift down, not
               // up as in the first case.
               Destroy(t.left->gameObject());
               ImageBox(t.holder->transform(), "New", 100, 100, 100, 100)->transform()->SetAsFirstSibling();
           },
           {{"R1", 3}, {"M1", 1}, {"New", 0}}},
          {[](Tree& t) {
               // Lets a frame pass, so what the first step put together is carried over it. Newer
               // then arrives last and gets the next free depth, 4, without moving the others.
               Engine::Step();
               ImageBox(t.holder->transform(), "Newer", 100, 100, 100, 100);
           },
           {{"Newer", 4}, {"R1", 3}, {"M1", 1}, {"New", 0}}}}},
        {"the masked subtree moves first, then a sibling turns off and the mask moves away",
         {{[](Tree& t) { t.right->transform()->SetAsFirstSibling(); }, {{"M1", 4}, {"L1", 2}, {"R1", 1}}},
          {[](Tree& t) { t.m1->GetComponent<Image>()->SetEnabled(false); }, {{"L1", 2}, {"R1", 1}}},
          {[](Tree& t) { t.right->SetAnchoredPosition({500, 500}); }, {{"L1", 0}}}}},
    };
    for (const StepsCase& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::Reset();
        Screen::SetResolution(1080, 1920);
        Canvas* root = UI::CreateCanvas("Canvas");
        Tree t{};
        t.holder = Box(root->transform(), "Holder", 0, 0, 1080, 1920);
        t.left = Box(t.holder->transform(), "Left", 0, 0, 1080, 1920);
        t.l1 = ImageBox(t.left->transform(), "L1", 100, 100, 100, 100);
        t.l2 = ImageBox(t.left->transform(), "L2", 100, 100, 100, 100);
        // L2 and Right take no hits but still use up a depth. This is why R1 and M1 are not
        // numbered by their place in the hit list.
        t.l2->GetComponent<Image>()->raycastTarget = false;
        RectTransform* mid = Box(t.holder->transform(), "Mid", 0, 0, 1080, 1920);
        t.m1 = ImageBox(mid->transform(), "M1", 100, 100, 100, 100);
        t.right = ImageBox(t.holder->transform(), "Right", 100, 100, 100, 100);
        t.right->GetComponent<Image>()->raycastTarget = false;
        // R1 is tested only where Right's rectangle contains the point. Once the last case moves
        // Right to (500, 500), the whole masked subtree drops out, its own graphic included, and
        // L1 goes from depth 2 to 0.
        t.right->gameObject()->AddComponent<Mask>();
        t.r1 = ImageBox(t.right->transform(), "R1", 0, 0, 100, 100);
        EXPECT_EQ(NamesAt({150, 150}), (Names{"R1", "M1", "L1"}));  // the walk is kept from here on
        // The tree is not rebuilt between steps, unlike between cases, and the trace names the
        // step counted from 1.
        for (size_t i = 0; i < c.steps.size(); ++i) {
            SCOPED_TRACE("step " + std::to_string(i + 1));
            c.steps[i].change(t);
            Hits hits;
            for (const RaycastResult& hit : UI::RaycastAll({150, 150})) {
                hits.emplace_back(hit.gameObject->name(), hit.depth);
            }
            EXPECT_EQ(hits, c.steps[i].expected);
        }
    }
}

TEST_F(UIRaycastTest, ElementsWithoutTargetsStillCountTowardsDepth) {
    // A hit's depth counts the graphics drawn before it in its canvas, also those of a
    // subtree the walk steps over because nothing in it is a raycast target.
    struct DepthCase {
        const char* name;
        // Gets the container of the two pictures and the upper picture, both of which lie behind
        // Button.
        std::function<void(RectTransform* pictures, Image* second)> change;
        std::vector<std::pair<std::string, int>> expected;
    };
    // Gives the container a graphic and a mask and shrinks it to 100 x 100 with its corner at (x,
    // 100). The graphic takes no hits but is counted, so around the point Button has three
    // graphics before it: Pictures, First and Second.
    auto maskAt = [](RectTransform* pictures, float x) {
        pictures->gameObject()->AddComponent<Image>()->raycastTarget = false;
        pictures->gameObject()->AddComponent<Mask>();
        pictures->SetAnchoredPosition({x, 100});
        pictures->SetSizeDelta({100, 100});
    };
    // As built, First is 0, Second 1 and Button 2. Hiding Second lowers Button to 1. With the mask
    // at x = 500 the point (150, 150) is outside it and the subtree counts for nothing, and with a
    // canvas that sorts on its own the pictures are counted there, so in both cases Button gets 0.
    const DepthCase cases[] = {
        {"as built", [](RectTransform*, Image*) {}, {{"Button", 2}}},
        {"a picture becomes a target", [](RectTransform*, Image* second) { second->raycastTarget = true; },
         {{"Button", 2}, {"Second", 1}}},
        {"a picture is hidden", [](RectTransform*, Image* second) { second->gameObject()->SetActive(false); },
         {{"Button", 1}}},
        {"a mask holds them away from the point", [&](RectTransform* p, Image*) { maskAt(p, 500); },
         {{"Button", 0}}},
        {"a mask holds them around the point", [&](RectTransform* p, Image*) { maskAt(p, 100); },
         {{"Button", 3}}},
        {"a canvas sorted on its own holds them",
         [](RectTransform* p, Image*) { p->gameObject()->AddComponent<Canvas>()->SetOverrideSorting(true); },
         {{"Button", 0}}},
    };
    for (const DepthCase& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::Reset();
        Screen::SetResolution(1080, 1920);
        Canvas* root = UI::CreateCanvas("Canvas");
        RectTransform* pictures = Box(root->transform(), "Pictures", 0, 0, 1080, 1920);
        ImageBox(pictures->transform(), "First", 0, 0, 300, 300)->GetComponent<Image>()->raycastTarget = false;
        auto* second = ImageBox(pictures->transform(), "Second", 0, 0, 300, 300)->GetComponent<Image>();
        second->raycastTarget = false;
        // Drawn after both pictures and covering 100 to 300, it is hit in every row; only its
        // depth tells the rows apart.
        ImageBox(root->transform(), "Button", 100, 100, 200, 200);
        EXPECT_EQ(NamesAt({150, 150}), (Names{"Button"}));  // the walk is kept from here on
        c.change(pictures, second);
        std::vector<std::pair<std::string, int>> hits;
        for (const RaycastResult& hit : UI::RaycastAll({150, 150})) hits.emplace_back(hit.gameObject->name(), hit.depth);
        EXPECT_EQ(hits, c.expected);
    }
}

TEST_F(UIRaycastTest, AKeptWalkSeesEveryChangeBelowIt) {
    // The walk keeps its nodes' rectangles from test to test: every change that moves or
    // reshapes an element, or takes it out, shows at once, and on the test after, which
    // keeps again what the one before worked out. The panel hangs from the top-right corner
    // of a holder stretched over the canvas; the button sits inside it at (630, 1470).
    struct Tree {
        RectTransform* holder;
        RectTransform* panel;
        RectTransform* button;
        RectTransform* other;
    };
    struct KeptCase {
        const char* name;
        std::function<void(Tree&)> change;
        // Points with the names expected at each: mostly one the button has newly come to cover,
        // and one that shows what happened to its old place.
        std::vector<std::pair<Vector2, Names>> probes;
    };
    const Names button{"Button"};
    // The middle of the button as built, which covers 630 to 730 across and 1470 to 1570 up.
    const Vector2 before{680, 1520};
    // The probes follow from the panel's corner at (1080 - 500, 1920 - 500) = (580, 1420). Scaling
    // the panel by 2 about that corner puts the button at 580 + 2 * 50 = 680 to 880 across and
    // 1520 to 1720 up, so (730, 1670) hits and (650, 1500) no longer does. On a 720 x 1280 screen
    // the panel's corner is (220, 780), and the button starts at (270, 830).
    const KeptCase cases[] = {
        {"the panel moves", [](Tree& t) { t.panel->SetAnchoredPosition({-900, -900}); },
         {{{280, 1120}, button}, {before, {}}}},
        {"the button is scaled", [](Tree& t) { t.button->transform()->SetLocalScale({2, 2, 1}); },
         {{{800, 1650}, button}, {before, button}}},
        {"the panel is scaled", [](Tree& t) { t.panel->transform()->SetLocalScale({2, 2, 1}); },
         {{{730, 1670}, button}, {{650, 1500}, {}}}},
        {"the panel is turned",
         [](Tree& t) { t.panel->transform()->SetLocalRotation(Quaternion::Euler(0, 0, 90)); },
         {{{480, 1520}, button}, {before, {}}}},
        {"the button is turned",
         [](Tree& t) { t.button->transform()->SetLocalRotation(Quaternion::Euler(0, 0, 90)); },
         {{{580, 1520}, button}, {before, {}}}},
        {"the button is resized", [](Tree& t) { t.button->SetSizeDelta({300, 300}); },
         {{{800, 1650}, button}, {before, button}}},
        {"the button deep below moves", [](Tree& t) { t.button->SetAnchoredPosition({0, 0}); },
         {{{600, 1440}, button}, {{700, 1540}, {}}}},
        {"the canvas is resized", [](Tree&) { Screen::SetResolution(720, 1280); },
         {{{300, 850}, button}, {before, {}}}},
        {"the stretched holder shrinks", [](Tree& t) { t.holder->SetOffsetMax({-200, -200}); },
         {{{480, 1320}, button}, {before, {}}}},
        {"the panel is moved under another parent",
         [](Tree& t) { t.panel->transform()->SetParent(t.other->transform(), false); },
         {{{200, 200}, button}, {before, {}}}},
        {"the panel is hidden", [](Tree& t) { t.panel->gameObject()->SetActive(false); }, {{before, {}}}},
        {"the button stops being a target",
         [](Tree& t) { t.button->GetComponent<Image>()->raycastTarget = false; }, {{before, {}}}},
    };
    for (const KeptCase& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::Reset();
        Screen::SetResolution(1080, 1920);
        Canvas* root = UI::CreateCanvas("Canvas");
        Tree t{};
        t.holder = Box(root->transform(), "Holder", 0, 0, 0, 0);
        // Stretching comes after a zero size, so the holder covers the canvas exactly and follows
        // it when the screen is resized.
        t.holder->SetAnchors({0, 0}, {1, 1});
        t.panel = Box(t.holder->transform(), "Panel", -500, -500, 400, 400);
        // Ties the panel to the holder's top-right corner; the negative offsets then lead back
        // inside. Any change to the holder's size therefore moves the button two levels below.
        t.panel->SetAnchors({1, 1}, {1, 1});
        t.button = ImageBox(t.panel->transform(), "Button", 50, 50, 100, 100);
        t.other = Box(root->transform(), "Other", 0, 0, 600, 600);
        EXPECT_EQ(NamesAt(before), button);  // the walk and its rectangles are kept from here on
        // The first hit test works out the walk and the second has to give the same answer from
        // what was kept, before the change is made.
        EXPECT_EQ(NamesAt(before), button);
        c.change(t);
        // The first pass has to notice the change, the second has to keep what the first worked
        // out afresh.
        for (int pass = 0; pass < 2; ++pass) {
            for (const auto& [at, expected] : c.probes) EXPECT_EQ(NamesAt(at), expected) << at.x << ", " << at.y;
        }
    }
}

TEST_F(UIRaycastTest, ACanvasSortedOnItsOwnFollowsWhatItHangsFrom) {
    // Such a canvas is tested under its parent's world placement, and the placements below
    // it are kept while that one stands: moving, scaling or turning the parent shows at
    // once, and on the test after. The button sits at (400, 400) to (500, 500).
    struct ParentCase {
        const char* name;
        std::function<void(RectTransform* holder)> change;
        std::vector<std::pair<Vector2, Names>> probes;
    };
    const Names button{"Button"};
    const Vector2 before{450, 450};
    // The button's corner is 100 from the holder's on both axes. With the holder at (500, 500) the
    // button covers 600 to 700. Scaled by 2 about (300, 300) it covers 500 to 700, and turned by
    // 90 degrees 100 to 200 across and 400 to 500 up.
    const ParentCase cases[] = {
        {"the parent moves", [](RectTransform* h) { h->SetAnchoredPosition({500, 500}); },
         {{{650, 650}, button}, {before, {}}}},
        {"the parent is scaled", [](RectTransform* h) { h->transform()->SetLocalScale({2, 2, 1}); },
         {{{550, 550}, button}, {before, {}}}},
        {"the parent is turned",
         [](RectTransform* h) { h->transform()->SetLocalRotation(Quaternion::Euler(0, 0, 90)); },
         {{{150, 450}, button}, {before, {}}}},
    };
    for (const ParentCase& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::Reset();
        Screen::SetResolution(1080, 1920);
        Canvas* root = UI::CreateCanvas("Canvas");
        RectTransform* holder = Box(root->transform(), "Holder", 300, 300, 400, 400);
        RectTransform* layer = Box(holder->transform(), "Layer", 0, 0, 400, 400);
        // Overriding the sorting makes this canvas a list of its own instead of part of the root's
        // walk, yet its place still comes from the holder above it. The change is made on the
        // holder only, so nothing inside this canvas tells it to look again.
        layer->gameObject()->AddComponent<Canvas>()->SetOverrideSorting(true);
        // Without its own raycaster the elements of a nested canvas take no hits, and both tests
        // before the change would find nothing.
        layer->gameObject()->AddComponent<GraphicRaycaster>();
        ImageBox(layer->transform(), "Button", 100, 100, 100, 100);
        EXPECT_EQ(NamesAt(before), button);  // the walk and its placements are kept from here on
        EXPECT_EQ(NamesAt(before), button);
        c.change(holder);
        for (int pass = 0; pass < 2; ++pass) {
            for (const auto& [at, expected] : c.probes) EXPECT_EQ(NamesAt(at), expected) << at.x << ", " << at.y;
        }
    }
}

TEST_F(UIRaycastTest, GroupAboveTheCanvasApplies) {
    GameObject* holder = GameObject::Create("Holder");
    // The group sits on a plain object above a root canvas, so the search for groups must not end
    // at the canvas.
    auto* group = holder->AddComponent<CanvasGroup>();
    Canvas* inner = UI::CreateCanvas("Inner");
    inner->transform()->SetParent(holder->transform(), false);
    ImageBox(inner->transform(), "Button", 0, 0, 100, 100);
    EXPECT_EQ(NamesAt({50, 50}), (Names{"Button"}));
    // Changed after a hit test that found the button, and on an object outside the canvas's own
    // tree.
    group->blocksRaycasts = false;
    EXPECT_TRUE(NamesAt({50, 50}).empty());
}

TEST_F(UIRaycastTest, CanvasesSortByModeThenOrderThenCreation) {
    ImageBox(canvas->transform(), "First", 0, 0, 100, 100);
    Canvas* second = UI::CreateCanvas("Second");
    ImageBox(second->transform(), "Second", 0, 0, 100, 100);
    EXPECT_EQ(NamesAt({50, 50}), (Names{"Second", "First"}));  // equal orders: the later canvas on top

    // A higher order beats later creation, so the first canvas moves to the front.
    canvas->SetSortingOrder(1);
    EXPECT_EQ(NamesAt({50, 50}), (Names{"First", "Second"}));

    Canvas* camera = UI::CreateCanvas("CameraSpace", RenderMode::ScreenSpaceCamera);
    // Even an order of 100 does not lift this canvas over the overlays with orders 0 and 1,
    // because the render mode is compared first.
    camera->SetSortingOrder(100);
    ImageBox(camera->transform(), "Behind", 0, 0, 100, 100);
    EXPECT_EQ(NamesAt({50, 50}), (Names{"First", "Second", "Behind"}));  // overlays above all others

    // A disabled canvas draws nothing.
    canvas->SetEnabled(false);
    EXPECT_EQ(NamesAt({50, 50}), (Names{"Second", "Behind"}));
}

TEST_F(UIRaycastTest, NestedCanvasesDrawInlineUnlessTheySortOnTheirOwn) {
    RectTransform* layer = Box(canvas->transform(), "Layer", 0, 0, 1080, 1920);
    // The nested canvas is the first child of the root and does not sort on its own, so InLayer is
    // drawn before After and lies behind it once it takes hits.
    auto* nested = layer->gameObject()->AddComponent<Canvas>();
    ImageBox(layer->transform(), "InLayer", 0, 0, 100, 100);
    ImageBox(canvas->transform(), "After", 0, 0, 100, 100);
    Canvas* other = UI::CreateCanvas("Other");
    ImageBox(other->transform(), "OtherBox", 0, 0, 100, 100);

    // Without a raycaster of its own, the nested canvas's elements take no taps.
    EXPECT_EQ(NamesAt({50, 50}), (Names{"OtherBox", "After"}));
    layer->gameObject()->AddComponent<GraphicRaycaster>();
    EXPECT_EQ(NamesAt({50, 50}), (Names{"OtherBox", "After", "InLayer"}));

    nested->SetOverrideSorting(true);
    // Order 5 now counts against the other canvases, so InLayer passes both the root that contains
    // it and Other.
    nested->SetSortingOrder(5);
    EXPECT_EQ(NamesAt({50, 50}), (Names{"InLayer", "OtherBox", "After"}));
    // The list looks like the one drawn in line, but for another reason: -5 puts this canvas
    // behind all the others, where before it lay only behind After.
    nested->SetSortingOrder(-5);
    EXPECT_EQ(NamesAt({50, 50}), (Names{"OtherBox", "After", "InLayer"}));
}

TEST_F(UIRaycastTest, MasksClipTheirChildren) {
    // Both kinds of mask have to clip hits in the same way, so they share one tree and the same
    // points.
    for (bool rectMask : {true, false}) {
        SCOPED_TRACE(rectMask ? "RectMask2D" : "Mask");
        Engine::Reset();
        Screen::SetResolution(1080, 1920);
        Canvas* root = UI::CreateCanvas("Canvas");
        RectTransform* viewport = ImageBox(root->transform(), "Viewport", 100, 100, 200, 200);
        if (rectMask) {
            viewport->gameObject()->AddComponent<RectMask2D>();
        } else {
            viewport->gameObject()->AddComponent<Mask>();
        }
        // Row covers y 250 to 350 while Viewport ends at 300: (150, 280) is inside both, and (150,
        // 320) is inside Row but clipped away.
        ImageBox(viewport->transform(), "Row", 0, 150, 200, 100);  // half of it sticks out at the top
        EXPECT_EQ(NamesAt({150, 280}), (Names{"Row", "Viewport"}));
        EXPECT_TRUE(NamesAt({150, 320}).empty());
    }
}

TEST_F(UIRaycastTest, APartSwitchedOnOrOffAfterAHitTestIsSeen) {
    // The walk keeps which parts of each object are on; a switch must still be seen.
    struct Tree {
        Mask* mask;
        // The graphic on the mask's own object. Switching it off must not switch the clipping off,
        // so the mask and its graphic are tested apart.
        Image* viewportImage;
        Canvas* nested;
        GraphicRaycaster* nestedRaycaster;
    };
    struct SwitchCase {
        const char* name;
        std::function<void(Tree&)> change;
        // The names expected at (150, 320), where Row sticks out of the mask, and at (50, 50),
        // inside the nested canvas. Each row checks both, so a switch on one side must leave the
        // other alone.
        Names aboveViewport, inLayer;
    };
    const SwitchCase cases[] = {
        {"as built", [](Tree&) {}, {"Back"}, {"InLayer", "Back"}},
        {"the mask switched off", [](Tree& t) { t.mask->SetEnabled(false); }, {"Row", "Back"}, {"InLayer", "Back"}},
        {"the mask's own graphic switched off: it still clips",
         [](Tree& t) { t.viewportImage->SetEnabled(false); }, {"Back"}, {"InLayer", "Back"}},
        {"the mask switched off and on again",
         [](Tree& t) {
             t.mask->SetEnabled(false);
             // The hit test between the two switches makes the walk learn the mask as off. Without
             // it the second switch would merely restore what was already kept, and the case could
             // pass without anything being noticed.
             EXPECT_EQ(NamesAt({150, 320}), (Names{"Row", "Back"}));
             t.mask->SetEnabled(true);
         },
         {"Back"}, {"InLayer", "Back"}},
        {"the nested canvas's raycaster switched off", [](Tree& t) { t.nestedRaycaster->SetEnabled(false); },
         {"Back"}, {"Back"}},
        {"the nested canvas switched off: its elements belong to the root's",
         [](Tree& t) {
             // With the raycaster alone switched off InLayer takes no hits, as in the row before.
             // Switching the canvas off too hands its elements to the root, whose raycaster serves
             // them, so InLayer is hit again.
             t.nestedRaycaster->SetEnabled(false);
             t.nested->SetEnabled(false);
         },
         {"Back"}, {"InLayer", "Back"}},
    };
    for (const SwitchCase& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::Reset();
        Screen::SetResolution(1080, 1920);
        Canvas* root = UI::CreateCanvas("Canvas");
        ImageBox(root->transform(), "Back", 0, 0, 1080, 1920);
        RectTransform* viewport = ImageBox(root->transform(), "Viewport", 100, 100, 200, 200);
        Tree t{};
        t.mask = viewport->gameObject()->AddComponent<Mask>();
        t.viewportImage = viewport->GetComponent<Image>();
        t.viewportImage->raycastTarget = false;
        ImageBox(viewport->transform(), "Row", 0, 150, 200, 100);  // half of it sticks out at the top
        // Covers 0 to 100 and so stays clear of Viewport, which starts at 100; neither tested
        // point is touched by both parts.
        RectTransform* layer = Box(root->transform(), "Layer", 0, 0, 100, 100);
        t.nested = layer->gameObject()->AddComponent<Canvas>();
        t.nestedRaycaster = layer->gameObject()->AddComponent<GraphicRaycaster>();
        ImageBox(layer->transform(), "InLayer", 0, 0, 100, 100);
        EXPECT_EQ(NamesAt({150, 320}), (Names{"Back"}));
        EXPECT_EQ(NamesAt({50, 50}), (Names{"InLayer", "Back"}));
        c.change(t);
        EXPECT_EQ(NamesAt({150, 320}), c.aboveViewport);
        EXPECT_EQ(NamesAt({50, 50}), c.inLayer);
    }
}

TEST_F(UIRaycastTest, AKeptPlanSeesEveryWayATargetFlagChanges) {
    // While no raycastTarget flag changed since the last hit test, the kept walk reads none of
    // them: each way of setting one must still be seen by the next test, also a second change
    // of the same flag, and a flag copied from another graphic's.
    struct FlagCase {
        const char* name;
        std::function<void(Image* front, Image* off)> change;
        Names expected;
    };
    const FlagCase cases[] = {
        {"as built", [](Image*, Image*) {}, {"Front", "Back"}},
        {"switched off", [](Image* front, Image*) { front->raycastTarget = false; }, {"Back"}},
        {"switched off and, after a test, on again",
         [](Image* front, Image*) {
             front->raycastTarget = false;
             // Makes the hit test take in the first change, so that the second change of the same
             // flag has to be noticed on its own.
             EXPECT_EQ(NamesAt({150, 150}), (Names{"Back"}));
             front->raycastTarget = true;
         },
         {"Front", "Back"}},
        {"copied from a graphic that takes no hits",
         [](Image* front, Image* off) { front->raycastTarget = off->raycastTarget; }, {"Back"}},
        {"the other one copied from it",
         [](Image* front, Image* off) { off->raycastTarget = front->raycastTarget; }, {"Off", "Front", "Back"}},
    };
    for (const FlagCase& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::Reset();
        Screen::SetResolution(1080, 1920);
        Canvas* root = UI::CreateCanvas("Canvas");
        ImageBox(root->transform(), "Back", 0, 0, 1080, 1920);
        Image* front = ImageBox(root->transform(), "Front", 100, 100, 200, 200)->GetComponent<Image>();
        // Lies over Front with the same rectangle, but takes no hits as built. When Front's flag
        // is copied to it, it appears first in the list.
        Image* off = ImageBox(root->transform(), "Off", 100, 100, 200, 200)->GetComponent<Image>();
        off->raycastTarget = false;
        EXPECT_EQ(NamesAt({150, 150}), (Names{"Front", "Back"}));  // the walk and its plan are kept from here on
        // Repeats the test with no flag changed in between, the state in which the kept walk
        // answers without reading the flags.
        EXPECT_EQ(NamesAt({150, 150}), (Names{"Front", "Back"}));
        c.change(front, off);
        EXPECT_EQ(NamesAt({150, 150}), c.expected);
        // Asked a second time, since the answer may now come from what the test above has just
        // kept.
        EXPECT_EQ(NamesAt({150, 150}), c.expected);
    }
}

TEST_F(UIRaycastTest, RotatedAndScaledElements) {
    RectTransform* box = ImageBox(canvas->transform(), "Diamond", 500, 500, 100, 100);
    // Turning goes around the pivot, so it is moved to the middle first. The position is then set
    // again so that the middle lies at (500, 500) and the square covers 450 to 550.
    box->SetPivot({0.5f, 0.5f});
    box->SetAnchoredPosition({500, 500});
    box->transform()->SetLocalEulerAngles({0, 0, 45});
    // Half the diagonal of the square is about 70.7. The point 65 above the middle is inside the
    // turned shape, while (545, 545) is 45 + 45 = 90 away measured along both axes, more than
    // 70.7.
    EXPECT_EQ(NamesAt({500, 565}), (Names{"Diamond"}));  // a corner now points up
    EXPECT_TRUE(NamesAt({545, 545}).empty());            // the square's old corner is empty

    RectTransform* small = ImageBox(canvas->transform(), "Small", 0, 0, 100, 100);
    // Scaled about its lower-left corner, the box shrinks to 0 to 50, so 40 is inside and 60,
    // within the unscaled size, is not.
    small->transform()->SetLocalScale({0.5f, 0.5f, 1});
    EXPECT_EQ(NamesAt({40, 40}), (Names{"Small"}));
    EXPECT_TRUE(NamesAt({60, 60}).empty());
}

TEST_F(UIRaycastTest, WorldSpaceCanvasIsSeenThroughTheMainCamera) {
    Canvas* world = UI::CreateCanvas("World", RenderMode::WorldSpace);
    RectTransform* board = ImageBox(world->transform(), "Board", 0, 0, 2, 2);
    // Anchors, pivot and position put the middle of the board on the middle of the canvas,
    // whatever size the canvas has.
    board->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    board->SetPivot({0.5f, 0.5f});
    board->SetAnchoredPosition({0, 0});
    EXPECT_TRUE(NamesAt({540, 960}).empty());  // no camera: nothing to see it through

    GameObject* camGo = GameObject::Create("Camera");
    // The hit test is given no camera, so it has to find this one by its tag.
    camGo->SetTag("MainCamera");
    auto* cam = camGo->AddComponent<Camera>();
    cam->SetOrthographic(true);
    // Five units from the middle to the top fill 960 pixels, which is 192 pixels per unit. The 2 x
    // 2 board reaches 192 pixels from the screen's middle, up to y = 1152, so 1300 misses it.
    cam->SetOrthographicSize(5);
    // Moves the board in front of the camera, which stays at the origin; at the same depth as the
    // camera there would be no distance to look across.
    world->transform()->SetPosition({0, 0, 10});
    EXPECT_EQ(NamesAt({540, 960}), (Names{"Board"}));
    EXPECT_TRUE(NamesAt({540, 1300}).empty());
}

} // namespace
} // namespace enginetest
