#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/loop/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/object/Lifetime.h"
#include "engine/render/MeshRenderer.h"
#include "fx/effects/ToonMaterialFlasher.h"
#include "fx/effects/ToonMaterialFlasherController.h"

namespace game {
namespace {

// Frames a flash from 0 takes to end (the shine falls for 0.8 s, then a little more).
constexpr int kFlashFrames = 60;

ToonMaterialFlasher* MakeFlasher(const std::string& name, bool autoDestroy, bool loop) {
    engine::GameObject* go = engine::GameObject::Create(name);
    go->AddComponent<engine::MeshRenderer>();
    auto* flasher = go->AddComponent<ToonMaterialFlasher>();
    flasher->AutoDestroyWhenFinished = autoDestroy;
    flasher->Loop = loop;
    return flasher;
}

const std::vector<engine::Ref<ToonMaterialFlasher>>& Listed() {
    return ToonMaterialFlasherController::GetOrCreate().ToonMaterialFlashers;
}

// The controller steps only the flashers it saw running while none starts or dies; each case
// changes the list between frames in one of the ways that must end that shortcut.
struct ShortcutCase {
    const char* name;
    /// Runs after a kept flasher "hut" has flashed to its end and the controller has idled.
    std::function<void(ToonMaterialFlasher& hut)> between;
    /// Checked after one more frame.
    std::function<void(ToonMaterialFlasher& hut)> check;
};

class ToonMaterialFlasherControllerTest : public ::testing::TestWithParam<ShortcutCase> {
protected:
    void SetUp() override { engine::Engine::Reset(); }
    void TearDown() override { engine::Engine::Reset(); }
};

TEST_P(ToonMaterialFlasherControllerTest, TheStepAfterAChangeMatchesAWalkOfTheWholeList) {
    ToonMaterialFlasher* hut = MakeFlasher("hut", false, false);
    hut->Flash(0.0f);
    engine::Engine::StepFrames(kFlashFrames + 10);
    ASSERT_FALSE(hut->isFlashing);
    ASSERT_EQ(Listed().size(), 1u);
    GetParam().between(*hut);
    engine::Engine::StepFrames(1);
    GetParam().check(*hut);
}

const ShortcutCase kCases[] = {
    {"AFlashBegunOnAListedFlasherIsStepped",
     [](ToonMaterialFlasher& hut) { hut.Flash(0.0f); },
     [](ToonMaterialFlasher& hut) {
         EXPECT_TRUE(hut.isFlashing);
         EXPECT_GT(hut.lerpValue, 0.0f);
     }},
    {"AFlashBegunOnANewFlasherIsStepped",
     [](ToonMaterialFlasher&) { MakeFlasher("tree", true, false)->Flash(0.0f); },
     [](ToonMaterialFlasher&) {
         ASSERT_EQ(Listed().size(), 2u);
         EXPECT_GT(Listed()[1]->lerpValue, 0.0f);
     }},
    {"AResetLoopingFlasherGoesOnFlashing",
     [](ToonMaterialFlasher& hut) {
         hut.Loop = true;
         hut.ResetFlash();
     },
     [](ToonMaterialFlasher& hut) {
         EXPECT_TRUE(hut.isFlashing);
         EXPECT_GT(hut.lerpValue, 0.0f);
     }},
    {"ADestroyedIdleFlasherLeavesTheList",
     [](ToonMaterialFlasher& hut) { engine::Destroy(&hut); },
     [](ToonMaterialFlasher&) { EXPECT_TRUE(Listed().empty()); }},
};

INSTANTIATE_TEST_SUITE_P(Changes, ToonMaterialFlasherControllerTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// A flasher with no renderer below it keeps that finding while its subtree stands: each case
// brings a renderer in between two steps of a flash, and the next step gives it the shine.
struct RendererInCase {
    const char* name;
    /// Brings a renderer below `top` (whose one child is `child`); returns it.
    std::function<engine::Renderer*(engine::GameObject& top, engine::GameObject& child)> bringIn;
};

class ToonMaterialFlasherRendererTest : public ::testing::TestWithParam<RendererInCase> {
protected:
    void SetUp() override { engine::Engine::Reset(); }
    void TearDown() override { engine::Engine::Reset(); }
};

TEST_P(ToonMaterialFlasherRendererTest, ARendererBroughtInDuringAFlashGetsTheShine) {
    engine::GameObject* top = engine::GameObject::Create("top");
    engine::GameObject* child = engine::GameObject::Create("child");
    child->transform()->SetParent(top->transform());
    auto* flasher = top->AddComponent<ToonMaterialFlasher>();
    flasher->AutoDestroyWhenFinished = false;
    flasher->Flash(0.0f);
    engine::Engine::StepFrames(3);
    ASSERT_TRUE(flasher->isFlashing);
    ASSERT_TRUE(flasher->MeshRenderers.empty());
    engine::Renderer* renderer = GetParam().bringIn(*top, *child);
    engine::Engine::StepFrames(1);
    ASSERT_EQ(flasher->MeshRenderers.size(), 1u);
    EXPECT_EQ(flasher->MeshRenderers[0].Get(), renderer);
    engine::MaterialPropertyBlock block;
    renderer->GetPropertyBlock(block);
    EXPECT_TRUE(block.HasFloat(ToonMaterialFlasher::kShine));
}

engine::Renderer* WithRenderer(engine::GameObject& go) { return go.AddComponent<engine::MeshRenderer>(); }

const RendererInCase kRenderersIn[] = {
    {"AddedToTheFlashersObject", [](engine::GameObject& top, engine::GameObject&) { return WithRenderer(top); }},
    {"AddedToAChild", [](engine::GameObject&, engine::GameObject& child) { return WithRenderer(child); }},
    {"OnAnObjectMadeBelow",
     [](engine::GameObject&, engine::GameObject& child) {
         engine::GameObject* made = engine::GameObject::Create("made");
         made->transform()->SetParent(child.transform());
         return WithRenderer(*made);
     }},
    {"OnAnObjectMovedIn",
     [](engine::GameObject&, engine::GameObject& child) {
         engine::GameObject* outside = engine::GameObject::Create("outside");
         engine::Renderer* renderer = WithRenderer(*outside);
         engine::Engine::StepFrames(1);  // a step of the flash while it is still outside
         outside->transform()->SetParent(child.transform());
         return renderer;
     }},
};

INSTANTIATE_TEST_SUITE_P(Renderers, ToonMaterialFlasherRendererTest, ::testing::ValuesIn(kRenderersIn),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ToonMaterialFlasherControllerRunTest, ALoopingFlashStepsOnPastEachEnd) {
    engine::Engine::Reset();
    ToonMaterialFlasher* hut = MakeFlasher("hut", false, true);
    hut->Flash(0.0f);
    engine::Engine::StepFrames(kFlashFrames + 10);
    EXPECT_TRUE(hut->isFlashing);
    EXPECT_EQ(hut->direction, -1);
    const float before = hut->lerpValue;
    engine::Engine::StepFrames(1);
    EXPECT_GT(hut->lerpValue, before);
    engine::Engine::Reset();
}

TEST(ToonMaterialFlasherControllerRunTest, AFinishedSelfRemovingFlashLeavesTheOthersRunning) {
    engine::Engine::Reset();
    ToonMaterialFlasher* hut = MakeFlasher("hut", false, false);
    hut->Flash(0.0f);
    engine::Engine::StepFrames(20);
    ToonMaterialFlasher* tree = MakeFlasher("tree", true, false);
    tree->Flash(0.0f);
    // The hut ends first; the tree ends later and removes itself.
    engine::Engine::StepFrames(kFlashFrames - 10);
    EXPECT_FALSE(hut->isFlashing);
    ASSERT_EQ(Listed().size(), 2u);
    EXPECT_TRUE(tree->isFlashing);
    const float before = tree->lerpValue;
    engine::Engine::StepFrames(1);
    EXPECT_GT(tree->lerpValue, before);
    engine::Engine::StepFrames(40);
    ASSERT_EQ(Listed().size(), 1u);
    EXPECT_EQ(Listed()[0].Get(), hut);
    engine::Engine::Reset();
}

} // namespace
} // namespace game
