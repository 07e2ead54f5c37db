/*
 * Tests the shared panel base through a small shop panel that counts its hooks. Display registers
 * the panel in the scene cache at once, while the container appears when the fade starts, after an
 * optional delay in which the event system is disabled. Close acts on a panel that is already
 * showing and takes it out of the registry. The tests step frames or seconds between these points,
 * since the state differs on either side of them.
 */
#include <gtest/gtest.h>

#include "../core/FoundationFixture.h"
#include "core/scene/SceneCache.h"
#include "engine/loop/Engine.h"
#include "engine/loop/Time.h"
#include "engine/object/GameObject.h"
#include "engine/object/Lifetime.h"
#include "engine/ui/EventSystem.h"
#include "ui/panels/GamePanelController.h"
#include "world/camera/CameraController.h"

namespace game {
namespace {

// The counters show how often the base really got through to a hook, which tells an ignored
// Display or Close from one that ran.
class ShopPanel : public GamePanelController<ShopPanel> {
public:
    int inits = 0, displays = 0, closes = 0;

protected:
    void InitPanel() override { ++inits; }
    void DisplayInternal() override { ++displays; }
    void CloseInternal() override { ++closes; }
};

class PanelTest : public testing::FoundationTest {
protected:
    void SetUp() override {
        FoundationTest::SetUp();
        events = engine::GameObject::Create("EventSystem")->AddComponent<engine::EventSystem>();
    }

    ShopPanel* MakePanel(float delay = 0, bool hideBanner = true) {
        auto* go = engine::GameObject::Create("Shop");
        // The container and the delay are set while the object is inactive, so that creation can
        // hide the container and add its fade group.
        go->SetActive(false);
        auto* container = engine::GameObject::Create("Container");
        container->transform()->SetParent(go->transform());
        auto* panel = go->AddComponent<ShopPanel>();
        panel->Container = container;
        panel->DisplayDelayTime = delay;
        panel->PanelHideBanner = hideBanner;
        go->SetActive(true);
        return panel;
    }

    // Reads the alpha in effect on the container, so the fade is checked by its result.
    static float Alpha(ShopPanel* p) { return engine::CanvasGroup::EffectiveAlpha(p->Container.Get()); }

    engine::EventSystem* events = nullptr;
};

TEST_F(PanelTest, CreationHidesTheContainerAddsAFadeGroupAndRunsInitPanelOnce) {
    ShopPanel* panel = MakePanel();
    EXPECT_FALSE(panel->Container->activeSelf());
    EXPECT_NE(panel->Container->GetComponent<engine::CanvasGroup>(), nullptr);
    EXPECT_EQ(panel->inits, 1);
    EXPECT_FALSE(panel->IsOpen());
    EXPECT_EQ(ShopPanel::Instance(), panel);
}

TEST_F(PanelTest, DisplayRegistersAtOnceAndShowsTheContainerAtTheNextTweenStep) {
    ShopPanel* panel = MakePanel();
    panel->Display();
    EXPECT_TRUE(SceneCache::Instance().IsAnyPanelOpen());
    EXPECT_TRUE(SceneCache::Instance().HideBanner());
    EXPECT_FALSE(panel->IsOpen()) << "not within Display";
    EXPECT_TRUE(events->enabled()) << "no delay: input is never disabled";
    // The first step starts the fade even without a delay, which is why IsOpen was still false
    // right after Display.
    engine::Engine::Step();
    EXPECT_TRUE(panel->IsOpen());
    engine::Engine::StepSeconds(1.0);
    EXPECT_FLOAT_EQ(Alpha(panel), 1.0f);

    panel->Display();  // open: nothing
    EXPECT_EQ(panel->displays, 1);
    panel->Close();
    EXPECT_FALSE(panel->IsOpen());
    EXPECT_FALSE(SceneCache::Instance().IsAnyPanelOpen());
    EXPECT_FALSE(SceneCache::Instance().HideBanner());
    panel->Close();  // closed: nothing
    EXPECT_EQ(panel->closes, 1);
}

TEST_F(PanelTest, TheDelayDisablesInputUntilTheFadeStartsAndCloseMeanwhileDoesNothing) {
    ShopPanel* panel = MakePanel(0.5f);
    panel->Display();
    EXPECT_FALSE(events->enabled());
    // The panel is not open during the delay, so the guard against a second Display does not
    // apply: the hook runs twice, but the registry must not hold a duplicate.
    panel->Display();  // waiting: runs again, one registry entry
    EXPECT_EQ(panel->displays, 2);
    EXPECT_EQ(SceneCache::Instance().ActivePanels().size(), 1u);
    panel->Close();
    EXPECT_EQ(panel->closes, 0);
    engine::Engine::StepSeconds(0.25);
    EXPECT_FALSE(panel->IsOpen());
    // Adds up to 0.65 seconds, past the 0.5 delay; the first 0.25 were still inside it.
    engine::Engine::StepSeconds(0.4);
    EXPECT_TRUE(panel->IsOpen());
    EXPECT_TRUE(events->enabled());
    EXPECT_TRUE(SceneCache::Instance().IsAnyPanelOpen());
}

TEST_F(PanelTest, ADelayedDisplayDuringACameraDragLeavesInputOn) {
    auto* rig = engine::GameObject::Create("Rig")->AddComponent<CameraController>();
    // The drag needs its input to finish, so in this state the delay must not switch the event
    // system off.
    rig->dragging = true;
    ShopPanel* panel = MakePanel(0.5f);
    panel->Display();
    EXPECT_TRUE(events->enabled());
}

TEST_F(PanelTest, TheFadeRunsOnUnscaledTime) {
    ShopPanel* panel = MakePanel();
    engine::Time::SetTimeScale(0);
    panel->Display();
    engine::Engine::StepSeconds(0.25);
    // A quarter of a second lands partway through the fade, so the range shows that it moves, with
    // room for the step size.
    EXPECT_GT(Alpha(panel), 0.3f);
    EXPECT_LT(Alpha(panel), 0.7f);
    // The scale is global. The checks above are EXPECTs, so this line runs even when one fails.
    engine::Time::SetTimeScale(1);
}

TEST_F(PanelTest, ADestroyedPanelLeavesTheRegistryAndItsLateFadeStillEnablesInput) {
    ShopPanel* panel = MakePanel(0.2f);
    panel->Display();
    // Destroyed inside the 0.2 second delay, while input is disabled. The pending fade must still
    // run its start, or the event system would stay off with no panel left to enable it.
    engine::Destroy(panel->gameObject());
    engine::Engine::Step();
    EXPECT_FALSE(SceneCache::Instance().IsAnyPanelOpen());
    engine::Engine::StepSeconds(0.5);
    EXPECT_TRUE(events->enabled());
}

TEST_F(PanelTest, ThePanelsBannerFlagComesFromTheScene) {
    ShopPanel* panel = MakePanel(0, false);
    EXPECT_FALSE(panel->HideBanner());
    // The panel is registered as open, yet asks for no hidden banner, so the cache must read the
    // flag and not just the presence of a panel.
    panel->Display();
    EXPECT_FALSE(SceneCache::Instance().HideBanner());
}

} // namespace
} // namespace game
