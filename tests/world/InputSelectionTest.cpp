#include <string>
#include <vector>

#include "engine/input/InputInjector.h"
#include "engine/physics/BoxCollider.h"
#include "tests/world/WorldFixture.h"
#include "world/camera/CameraHighlightController.h"
#include "world/input/InputSelection.h"

namespace game::testing {
namespace {

using engine::InputInjector;

/// A selectable that records which of its operations the manager calls.
class RecordingSelectable : public engine::ComponentT<RecordingSelectable, InputSelectable> {
public:
    std::vector<std::string>* calls = nullptr;
    void DragStart() override {
        calls->push_back("DragStart");
        InputSelectable::DragStart();
    }
    void DragUpdate() override { calls->push_back("DragUpdate"); }
};

class SelectionTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        rig = MakeRig();
        selection = engine::GameObject::Create("Selection")->AddComponent<InputSelection>();
        engine::Engine::Step();
    }
    /// A selectable box at world (x, z); the top-down camera sees it at the screen centre
    /// shifted by 96 pixels a unit.
    InputSelectable* Selectable(const std::string& name, float x, float z) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->transform()->SetPosition({x, 0, z});
        go->AddComponent<engine::BoxCollider>()->SetSize({2, 2, 2});
        auto* s = go->AddComponent<InputSelectable>();
        s->onSelect.Add([this, name] { log.push_back("select " + name); });
        s->onDeSelect.Add([this, name] { log.push_back("deselect " + name); });
        return s;
    }
    static engine::Vector2 ScreenOf(float x, float z) { return {540 + x * 96, 960 + z * 96}; }
    void TapWorld(float x, float z) {
        InputInjector::Tap({540 + x * 96, 960 + z * 96});
        engine::Engine::StepFrames(3);
    }
    CameraController* rig = nullptr;
    InputSelection* selection = nullptr;
    std::vector<std::string> log;
};

TEST_F(SelectionTest, ATapSelectsWhatIsUnderItAndATapElsewhereDeselects) {
    InputSelectable* hut = Selectable("hut", 3, 2);
    InputSelectable* well = Selectable("well", -4, 0);
    TapWorld(3, 2);
    EXPECT_TRUE(selection->IsSelected(hut));
    TapWorld(3, 2); // again: selected again, no deselect
    TapWorld(-4, 0);
    EXPECT_TRUE(selection->IsSelected(well->gameObject()));
    TapWorld(0, -6);
    EXPECT_EQ(selection->CurrentSelection(), nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"select hut", "select hut", "deselect hut", "select well",
                                             "deselect well"}));
}

TEST_F(SelectionTest, OneShotAndUnselectableObjects) {
    InputSelectable* sign = Selectable("sign", 0, 0);
    sign->IsOneShot = true;
    TapWorld(0, 0);
    EXPECT_EQ(selection->CurrentSelection(), nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"select sign", "deselect sign"}));
    log.clear();
    sign->SetSelect(false); // its collider goes off too
    TapWorld(0, 0);
    EXPECT_TRUE(log.empty());
    selection->DisableSelection = true;
    sign->SetSelect(true);
    TapWorld(0, 0);
    EXPECT_TRUE(log.empty());
}

TEST_F(SelectionTest, DraggingASelectableMovesItAlongTheGroundAndHoldsTheCamera) {
    InputSelectable* crate = Selectable("crate", 0, 0);
    int starts = 0, ends = 0;
    crate->onDragStart.Add([&] { ++starts; });
    crate->onDragEnd.Add([&] { ++ends; });
    InputInjector::Press({540, 960});
    engine::Engine::Step();
    InputInjector::MoveTo({550, 960}); // the drag begins with the crate under the finger
    engine::Engine::Step();
    InputInjector::MoveTo({540 + 2 * 96, 960});
    engine::Engine::StepFrames(3);
    EXPECT_EQ(selection->CurrentDrag(), crate);
    EXPECT_TRUE(rig->disableControl) << "the camera does not pan while an object is dragged";
    // One unit short of the ground along the ray: 1 unit above it for a top-down camera.
    ExpectNear(crate->transform()->position(), {2, 1, 0}, 1e-2f);
    InputInjector::Release();
    engine::Engine::StepFrames(3);
    EXPECT_EQ(selection->CurrentDrag(), nullptr);
    EXPECT_FALSE(rig->disableControl);
    EXPECT_EQ(starts, 1);
    EXPECT_EQ(ends, 1);

    // A highlight sequence ends any drag.
    auto* highlights = engine::GameObject::Create("Highlights")->AddComponent<CameraHighlightController>();
    selection->ReplaceDrag(crate);
    highlights->AddBlocker(this);
    engine::Engine::Step();
    EXPECT_EQ(selection->CurrentDrag(), nullptr);
    EXPECT_EQ(ends, 2);
}

TEST_F(SelectionTest, ASelectAttemptOverUIFindsNothingAndDeselects) {
    InputSelectable* hut = Selectable("hut", 0, 0);
    TapWorld(0, 0);
    ASSERT_TRUE(selection->IsSelected(hut));
    // The rig raises no tap over UI itself; another caller may still try to select there.
    MakeUIBox(440, 860, 200, 200); // a button right over the hut
    InputInjector::MoveTo({540, 960});
    engine::Engine::Step();
    EXPECT_TRUE(selection->GetAllInputSelectables().empty());
    selection->TrySelect();
    EXPECT_EQ(selection->CurrentSelection(), nullptr);
    EXPECT_EQ(log, (std::vector<std::string>{"select hut", "deselect hut"}));
}

TEST_F(SelectionTest, TapAndHoldDuringACameraDragChangesNothing) {
    rig->disableControl = true; // as in the camp: the drag raises tap-and-hold every frame
    InputSelectable* well = Selectable("well", 3, 0);
    well->CanDrag = false;
    InputInjector::Press(ScreenOf(-3, 0));
    engine::Engine::Step();
    InputInjector::MoveTo(ScreenOf(-2.5f, 0));
    engine::Engine::Step();
    ASSERT_TRUE(rig->IsDragging());
    InputInjector::MoveTo(ScreenOf(3, 0)); // over the well, still dragging
    engine::Engine::StepFrames(10);
    EXPECT_EQ(selection->CurrentSelection(), nullptr);
    EXPECT_TRUE(log.empty());
    InputInjector::Release();
    engine::Engine::StepFrames(2);
}

TEST_F(SelectionTest, ADragOverNothingDraggableEndsTheDragAndClearsTheSelection) {
    InputSelectable* crate = Selectable("crate", -3, 0);
    crate->Collider->SetEnabled(false); // it follows the pointer while dragged: keep it out of the rays
    InputSelectable* hut = Selectable("hut", 3, 0);
    hut->CanDrag = false;
    int crateEnds = 0, hutStarts = 0;
    crate->onDragEnd.Add([&] { ++crateEnds; });
    hut->onDragStart.Add([&] { ++hutStarts; });
    selection->ReplaceDrag(crate);
    TapWorld(3, 0);
    ASSERT_TRUE(selection->IsSelected(hut));
    ASSERT_EQ(selection->CurrentDrag(), crate);

    InputInjector::Press(ScreenOf(3, 0));
    engine::Engine::Step();
    InputInjector::MoveTo(ScreenOf(3.5f, 0)); // a camera drag begins over the hut
    engine::Engine::Step();
    EXPECT_EQ(selection->CurrentDrag(), nullptr);
    EXPECT_EQ(selection->CurrentSelection(), nullptr);
    EXPECT_EQ(crateEnds, 1);
    EXPECT_EQ(hutStarts, 0);
    EXPECT_FALSE(rig->disableControl) << "the camera pans again";
    InputInjector::Release();
    engine::Engine::StepFrames(2);

    // Handed a selectable that cannot be dragged, ReplaceDrag still calls its DragStart.
    std::vector<std::string> calls;
    engine::GameObject* go = engine::GameObject::Create("sign");
    go->AddComponent<engine::BoxCollider>();
    auto* sign = go->AddComponent<RecordingSelectable>();
    sign->calls = &calls;
    sign->CanDrag = false;
    int signStarts = 0;
    sign->onDragStart.Add([&] { ++signStarts; });
    selection->ReplaceDrag(sign);
    EXPECT_EQ(calls, (std::vector<std::string>{"DragStart"}));
    EXPECT_EQ(signStarts, 0);
    EXPECT_EQ(selection->CurrentDrag(), nullptr);
}

TEST_F(SelectionTest, ADraggedObjectStaysWhenThePointerRayMissesTheGroundAhead) {
    std::vector<std::string> calls;
    engine::GameObject* go = engine::GameObject::Create("kite");
    go->transform()->SetPosition({1, 0, 2});
    go->AddComponent<engine::BoxCollider>();
    auto* kite = go->AddComponent<RecordingSelectable>();
    kite->calls = &calls;
    selection->ReplaceDrag(kite);
    calls.clear();
    engine::Transform* camera = rig->Camera->transform();
    struct Case {
        const char* name;
        engine::Vector3 euler;
    };
    for (const Case& c : {Case{"looking up: the ground is behind", {-90, 0, 0}}, Case{"looking level: parallel", {0, 0, 0}}}) {
        SCOPED_TRACE(c.name);
        camera->SetLocalRotation(engine::Quaternion::Euler(c.euler));
        engine::Engine::StepFrames(2);
        ExpectNear(kite->transform()->position(), {1, 0, 2});
        EXPECT_TRUE(calls.empty());
        EXPECT_EQ(selection->CurrentDrag(), kite);
    }
    // Only the highlight sequence is a gate here: a growing circle or an open panel keeps the drag.
    CircleLandController* circle = MakeCircle(20.0f, 20.0f);
    circle->IsAnimating = true;
    {
        ScopedOpenPanel panel;
        engine::Engine::StepFrames(2);
    }
    EXPECT_EQ(selection->CurrentDrag(), kite);
    circle->IsAnimating = false;
}

} // namespace
} // namespace game::testing
