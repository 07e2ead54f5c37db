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

} // namespace
} // namespace game::testing
