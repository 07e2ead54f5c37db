// Pointer events from the engine input: presses, clicks, hover, drags, and
// tapping elements by path the way a player would.
#include <algorithm>
#include <string>
#include <vector>

#include "engine/input/InputInjector.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "tests/engine/ui/UIFixture.h"

namespace enginetest {
namespace {

using namespace engine;

// Injects pointer gestures, steps the engine so the event system handles them, and checks either
// the exact order of events or the number of clicks. The recorder components append to this one
// static log, and TakeEvents empties it between gestures. Because the log outlives a test, SetUp
// has to clear it. Buttons don't use the log; they count clicks through a pointer into the test.
// Each gesture needs at least one frame after its last input before anything is checked.
std::vector<std::string>& Events() {
    static std::vector<std::string> log;
    return log;
}

/// Logs every pointer event it takes as "name:Kind".
class Recorder : public ComponentT<Recorder>,
                 public IPointerEnterHandler,
                 public IPointerExitHandler,
                 public IPointerDownHandler,
                 public IPointerUpHandler,
                 public IPointerClickHandler {
public:
    void OnPointerEnter(PointerEventData&) override { Log("Enter"); }
    void OnPointerExit(PointerEventData&) override { Log("Exit"); }
    void OnPointerDown(PointerEventData&) override { Log("Down"); }
    void OnPointerUp(PointerEventData&) override { Log("Up"); }
    void OnPointerClick(PointerEventData&) override { Log("Click"); }

private:
    void Log(const char* kind) { Events().push_back(gameObject()->name() + ":" + kind); }
};

/// Also takes drags.
class DragRecorder : public ComponentT<DragRecorder>, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
public:
    void OnBeginDrag(PointerEventData&) override { Events().push_back(gameObject()->name() + ":BeginDrag"); }
    void OnDrag(PointerEventData&) override { Events().push_back(gameObject()->name() + ":Drag"); }
    void OnEndDrag(PointerEventData&) override { Events().push_back(gameObject()->name() + ":EndDrag"); }
};

using Log = std::vector<std::string>;

// Swapping leaves the shared log empty, so the next check sees just what happened since this call.
Log TakeEvents() {
    Log out;
    out.swap(Events());
    return out;
}

class UIEventTest : public UICanvasTest {
protected:
    // The base set-up runs first because the tests draw on its canvas. The event system is made
    // anew each time; without an enabled one, pointer input reaches no element.
    void SetUp() override {
        UICanvasTest::SetUp();
        Events().clear();
        system = GameObject::Create("EventSystem")->AddComponent<EventSystem>();
    }

    RectTransform* RecordedBox(Transform* parent, const std::string& name, float x, float y, float w, float h) {
        RectTransform* rt = ImageBox(parent, name, x, y, w, h);
        rt->gameObject()->AddComponent<Recorder>();
        return rt;
    }

    // The listener keeps the pointer, so the counter has to live for as long as the button can be
    // clicked.
    Button* ButtonAt(Transform* parent, const std::string& name, float x, float y, int* clicks) {
        RectTransform* rt = ImageBox(parent, name, x, y, 200, 100);
        auto* b = rt->gameObject()->AddComponent<Button>();
        b->onClick.Add([clicks] { ++*clicks; });
        return b;
    }

    /// Lets any queued gesture play out.
    static void Settle() {
        // The cap of 120 frames makes a gesture that never finishes fail the test instead of
        // hanging it. The extra step gives the last queued input a frame to be handled in.
        for (int i = 0; i < 120 && InputInjector::Busy(); ++i) Engine::Step();
        Engine::Step();
    }

    EventSystem* system = nullptr;
};

TEST_F(UIEventTest, TapSendsEnterDownUpClickExitToTheTopMostElement) {
    RecordedBox(canvas->transform(), "Under", 0, 0, 300, 300);
    RectTransform* over = RecordedBox(canvas->transform(), "Over", 100, 100, 100, 100);
    RecordedBox(over->transform(), "Inner", 0, 0, 50, 50);
    // Inner covers 100 to 150 on screen, so this point is its far corner, which doesn't count as
    // inside; Over takes the tap. Under is a sibling below and hears nothing, not even an enter.
    InputInjector::Tap({150, 150});
    Settle();
    EXPECT_EQ(TakeEvents(), (Log{"Over:Enter", "Over:Down", "Over:Up", "Over:Click", "Over:Exit"}));

    // An element with no handler of its own passes the press to the nearest one above it;
    // enter and exit reach every object entered.
    over->gameObject()->transform()->Find("Inner")->gameObject()->GetComponent<Recorder>()->SetEnabled(false);
    // This point is well inside Inner, unlike the first tap, so the event really has to climb to
    // Over.
    InputInjector::Tap({120, 120});
    Settle();
    EXPECT_EQ(TakeEvents(), (Log{"Over:Enter", "Over:Down", "Over:Up", "Over:Click", "Over:Exit"}));
}

TEST_F(UIEventTest, ClickNeedsDownAndUpOnTheSameElement) {
    struct Gesture {
        const char* name;
        // The third gesture clicks although the pointer went 400 px away: what counts is the
        // element under the press and under the release, not the path between.
        std::vector<Vector2> path;  // pressed at the first point, moved through the rest, released at the last
        int clicksA, clicksB;
    };
    const Gesture gestures[] = {
        {"tap on A", {{100, 50}}, 1, 0},
        {"press on A, release on B", {{100, 50}, {500, 50}}, 0, 0},
        {"press on A, leave and come back", {{100, 50}, {500, 50}, {120, 60}}, 1, 0},
        {"press outside, release on A", {{100, 800}, {100, 50}}, 0, 0},
        {"press on B, release on B", {{450, 40}, {460, 45}}, 0, 1},
    };
    for (const Gesture& g : gestures) {
        SCOPED_TRACE(g.name);
        int a = 0, b = 0;
        Button* buttonA = ButtonAt(canvas->transform(), "A", 0, 0, &a);
        Button* buttonB = ButtonAt(canvas->transform(), "B", 400, 0, &b);
        InputInjector::Press(g.path.front());
        // Each point gets its own frame, so hover and press states are brought up to date on the
        // way and the passage over B is really seen.
        Engine::Step();
        // Button A covers x 0 to 200 and y 0 to 100, so just the gestures that begin inside it may
        // show it as pressed.
        EXPECT_EQ(buttonA->currentSelectionState() == Selectable::SelectionState::Pressed,
                  g.path.front().x < 200 && g.path.front().y < 100);
        for (size_t i = 1; i < g.path.size(); ++i) {
            InputInjector::MoveTo(g.path[i]);
            Engine::Step();
        }
        InputInjector::Release();
        Engine::Step();
        EXPECT_EQ(a, g.clicksA);
        EXPECT_EQ(b, g.clicksB);
        // Both return to Normal wherever the release happened, so a press that ended elsewhere
        // leaves no button looking held.
        EXPECT_EQ(buttonA->currentSelectionState(), Selectable::SelectionState::Normal);
        EXPECT_EQ(buttonB->currentSelectionState(), Selectable::SelectionState::Normal);
        // The listeners point at counters that end with this round, so the buttons go first. The
        // step lets them disappear before the next pair is put in the same places.
        Destroy(buttonA->gameObject());
        Destroy(buttonB->gameObject());
        Engine::Step();
    }
}

TEST_F(UIEventTest, PressAndReleaseBetweenTwoFramesIsATap) {
    int clicks = 0;
    ButtonAt(canvas->transform(), "Button", 0, 0, &clicks);
    // Both inputs arrive before a single step, so looking at the pointer's state once a frame
    // would find it up and miss the tap.
    InputInjector::Press({50, 50});
    InputInjector::Release();
    Engine::Step();
    EXPECT_EQ(clicks, 1);
}

TEST_F(UIEventTest, TapElementTapsWhatIsOnTopThere) {
    int under = 0, over = 0;
    ButtonAt(canvas->transform(), "Under", 0, 0, &under);
    // Its near corner is exactly the centre of Under, and near edges count as inside, so Over gets
    // that tap.
    ButtonAt(canvas->transform(), "Over", 100, 50, &over);

    EXPECT_TRUE(UI::TapElement("Canvas/Under"));  // its centre (100, 50) lies under "Over"
    Settle();
    EXPECT_EQ(under, 0);
    EXPECT_EQ(over, 1);

    GameObject::Find("Canvas/Over")->SetActive(false);
    // True means that the element was found and a tap was sent, not that the element received it,
    // as the first tap showed.
    EXPECT_TRUE(UI::TapElement("Canvas/Under"));
    Settle();
    EXPECT_EQ(under, 1);

    // Opened here so that the three failed calls below, one error each, are all it counts.
    LogCapture logs;
    EXPECT_FALSE(UI::TapElement("Canvas/Over"));  // inactive: not found
    EXPECT_FALSE(UI::TapElement("Canvas/Missing"));
    EXPECT_FALSE(UI::TapElement("EventSystem"));  // not a UI element
    EXPECT_EQ(logs.Count(LogLevel::Error), 3u);
    EXPECT_TRUE(logs.Contains("Canvas/Missing"));
}

TEST_F(UIEventTest, InertControlsStillCoverWhatIsBelow) {
    int under = 0, over = 0;
    ButtonAt(canvas->transform(), "Under", 0, 0, &under);
    Button* top = ButtonAt(canvas->transform(), "Over", 0, 0, &over);
    top->SetInteractable(false);
    UI::TapElement("Canvas/Over");
    Settle();
    EXPECT_EQ(under + over, 0);

    top->SetInteractable(true);
    // The button itself is interactable again, and now its group refuses. The tap must still stop
    // here and not reach the button beneath.
    top->gameObject()->AddComponent<CanvasGroup>()->interactable = false;
    UI::TapElement("Canvas/Over");
    Settle();
    EXPECT_EQ(under + over, 0);

    top->GetComponent<CanvasGroup>()->blocksRaycasts = false;  // now taps go through
    // The path still names Over, which gives the point to tap; the hit then falls to the button
    // under it.
    UI::TapElement("Canvas/Over");
    Settle();
    EXPECT_EQ(under, 1);
    EXPECT_EQ(over, 0);
}

TEST_F(UIEventTest, DisabledEventSystemIgnoresThePointer) {
    int clicks = 0;
    Button* button = ButtonAt(canvas->transform(), "Button", 0, 0, &clicks);
    EXPECT_EQ(EventSystem::current(), system);
    system->SetEnabled(false);
    EXPECT_EQ(EventSystem::current(), nullptr);
    UI::TapElement("Canvas/Button");
    Settle();
    EXPECT_EQ(clicks, 0);

    // The tap sent while the system was off must not be kept for later: the total below is 1, not
    // 2.
    system->SetEnabled(true);
    UI::TapElement("Canvas/Button");
    Settle();
    EXPECT_EQ(clicks, 1);

    // Switched off in the middle of a press: the press is dropped, nothing clicks.
    InputInjector::Press({50, 50});
    Engine::Step();
    EXPECT_EQ(button->currentSelectionState(), Selectable::SelectionState::Pressed);
    system->SetEnabled(false);
    // Checked with no frame in between, so switching the system off has to release the button
    // itself.
    EXPECT_EQ(button->currentSelectionState(), Selectable::SelectionState::Normal);
    system->SetEnabled(true);
    // The system is on again but no longer knows of a press, so this release has nothing to
    // complete and the total stays at 1.
    InputInjector::Release();
    Engine::Step();
    EXPECT_EQ(clicks, 1);
}

TEST_F(UIEventTest, DragsGoToTheFirstDragHandlerAndCancelThePress) {
    RectTransform* area = ImageBox(canvas->transform(), "Area", 0, 0, 600, 600);
    area->gameObject()->AddComponent<DragRecorder>();
    RecordedBox(area->transform(), "Item", 100, 100, 100, 100);

    // Under the threshold: still a click.
    InputInjector::Press({150, 150});
    Engine::Step();
    // A move of (5, 5) is about 7 px, which stays a click.
    InputInjector::MoveTo({155, 155});
    Engine::Step();
    InputInjector::Release();
    Engine::Step();
    EXPECT_EQ(TakeEvents(), (Log{"Item:Enter", "Item:Down", "Item:Up", "Item:Click", "Item:Exit"}));

    InputInjector::Drag({150, 150}, {150, 400}, 0.1f);
    Settle();
    Log log = TakeEvents();
    // An assert, because the lines after it index the log and must not run on a shorter one.
    ASSERT_GE(log.size(), 8u);
    // The drag begins before the item's press is cancelled, and the Up carries no Click. The
    // number of Drag events depends on the frames the gesture takes, so just the start and the end
    // are compared exactly.
    EXPECT_EQ((Log{log[0], log[1], log[2], log[3], log[4]}),
              (Log{"Item:Enter", "Item:Down", "Area:BeginDrag", "Item:Up", "Area:Drag"}));
    EXPECT_EQ(log.back(), "Area:EndDrag");
    EXPECT_EQ(std::count(log.begin(), log.end(), "Item:Exit"), 1);  // when the finger left it
    EXPECT_EQ(std::count(log.begin(), log.end(), "Item:Click"), 0);
}

TEST_F(UIEventTest, ScrollListDragMovesContentWithoutClickingItsButtons) {
    RectTransform* view = ImageBox(canvas->transform(), "View", 0, 0, 400, 400);
    auto* scroll = view->gameObject()->AddComponent<ScrollRect>();
    scroll->horizontal = false;
    // Without inertia the content stops where the finger does, which lets its position be checked
    // exactly.
    scroll->inertia = false;
    RectTransform* content = RectTransform::Of(UI::CreateElement("Content", view->transform()));
    content->SetAnchors({0, 1}, {1, 1});
    content->SetPivot({0.5f, 1});
    content->SetSizeDelta({0, 1200});
    content->SetAnchoredPosition({0, 0});
    scroll->content = content;
    int clicks = 0;
    // The content is 1200 high and hangs from the view's top at 400, so its bottom is at -800. A
    // row 800 above that covers y 0 to 100, where the drag starts.
    ButtonAt(content->transform(), "Row", 0, 800, &clicks);  // the lowest row in view

    InputInjector::Drag({100, 50}, {100, 350}, 0.2f);
    Settle();
    EXPECT_EQ(clicks, 0);
    // The full 300 px count: the distance needed to recognise the drag is not lost. With 1200 -
    // 400 = 800 hidden, the position is 1 - 300 / 800 = 0.625.
    EXPECT_NEAR(content->anchoredPosition().y, 300, 1e-2f);  // dragged up by 300 px
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.0f - 300.0f / 800.0f, 1e-4f);
}

TEST_F(UIEventTest, SliderFollowsThePointer) {
    RectTransform* track = ImageBox(canvas->transform(), "Slider", 100, 100, 400, 40);
    auto* slider = track->gameObject()->AddComponent<Slider>();
    InputInjector::Press({200, 120});
    Engine::Step();
    // The press alone sets the value, before any move: the track runs from x = 100 to 500, so 200
    // gives (200 - 100) / 400 = 0.25.
    EXPECT_FLOAT_EQ(slider->value(), 0.25f);
    InputInjector::MoveTo({400, 120});
    Engine::Step();
    EXPECT_FLOAT_EQ(slider->value(), 0.75f);
    // Beyond the track's end at 500: the held slider keeps following the pointer and clamps to 1.
    InputInjector::MoveTo({900, 120});
    Engine::Step();
    EXPECT_FLOAT_EQ(slider->value(), 1.0f);
    InputInjector::Release();
    Engine::Step();
}

TEST_F(UIEventTest, PointerOverUI) {
    ImageBox(canvas->transform(), "Bar", 0, 0, 1080, 200);
    InputInjector::MoveTo({500, 100});
    Engine::Step();
    EXPECT_TRUE(system->IsPointerOverGameObject());
    InputInjector::MoveTo({500, 1000});
    Engine::Step();
    EXPECT_FALSE(system->IsPointerOverGameObject());
    // The pointer is still at (500, 1000), off the bar, so this lookup has to go by the point it
    // is given.
    EXPECT_EQ(UI::ElementAt({10, 10}), GameObject::Find("Canvas/Bar"));
    EXPECT_EQ(UI::PathOf(UI::ElementAt({10, 10})), "Canvas/Bar");
}

} // namespace
} // namespace enginetest
