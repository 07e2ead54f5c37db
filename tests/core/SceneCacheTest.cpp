/*
 * Checks how SceneCache tracks open panels and derives the banner flag from them. Panels are added
 * and removed by reference on the one shared instance, and the flag is compared after each change.
 * Fake panels expose their own hide flag as a plain field, so a test can change it without the
 * cache hearing of it.
 */
#include <gtest/gtest.h>

#include "FoundationFixture.h"
#include "core/scene/SceneCache.h"
#include "engine/object/ComponentT.h"
#include "engine/object/GameObject.h"
#include "engine/object/Lifetime.h"

namespace game {
namespace {

struct FakePanel : IGamePanelController {
    bool hide = false;
    bool HideBanner() const override { return hide; }
    void SetHideBanner(bool h) override { hide = h; }
    void Display() override {}
    void Close() override {}
    bool IsOpen() const override { return false; }
};

/// A panel that is a scene object and never unregisters itself.
class ObjectPanel : public engine::ComponentT<ObjectPanel>, public FakePanel {};

class SceneCacheTest : public testing::FoundationTest {};

TEST_F(SceneCacheTest, RegistryKeepsOneEntryPerPanelInOpeningOrder) {
    SceneCache& cache = SceneCache::Instance();
    FakePanel a, b;
    cache.AddActivePanel(a);
    cache.AddActivePanel(b);
    cache.AddActivePanel(a);
    // The second add of a neither makes a new entry nor moves a behind b.
    EXPECT_EQ(cache.ActivePanels(), (std::vector<IGamePanelController*>{&a, &b}));
    EXPECT_TRUE(cache.IsAnyPanelOpen());
    cache.RemoveActivePanel(a);
    // A repeated removal must do nothing; b is still registered here and goes with the next call.
    cache.RemoveActivePanel(a);
    cache.RemoveActivePanel(b);
    EXPECT_FALSE(cache.IsAnyPanelOpen());
}

TEST_F(SceneCacheTest, BannerFlagFollowsTheRegisteredPanels) {
    SceneCache& cache = SceneCache::Instance();
    // One row opens two panels with the given flags, closes one, then the other, and states the
    // banner flag after each closing.
    struct Case {
        bool first, second;
        int closeFirst;  // which panel closes first (0 or 1)
        bool afterOne, afterBoth;
    };
    const Case cases[] = {
        {true, true, 0, true, false},    // two hiding panels: closing one keeps it
        {true, false, 0, false, false},  // closing the hiding one clears it
        {true, false, 1, true, false},   // closing the other leaves it set
        {false, false, 0, false, false},
    };
    for (const Case& c : cases) {
        // The panels are new for each row and both are removed by its end, so the next row starts
        // with neither registered.
        FakePanel p[2];
        p[0].hide = c.first;
        p[1].hide = c.second;
        cache.AddActivePanel(p[0]);
        cache.AddActivePanel(p[1]);
        EXPECT_EQ(cache.HideBanner(), c.first || c.second);
        cache.RemoveActivePanel(p[c.closeFirst]);
        EXPECT_EQ(cache.HideBanner(), c.afterOne) << c.first << c.second << c.closeFirst;
        // Picks the other panel: 1 - 0 is 1 and 1 - 1 is 0.
        cache.RemoveActivePanel(p[1 - c.closeFirst]);
        EXPECT_EQ(cache.HideBanner(), c.afterBoth);
    }
}

TEST_F(SceneCacheTest, ChangingAPanelsFlagCountsOnlyAtTheNextAddOrRemove) {
    SceneCache& cache = SceneCache::Instance();
    FakePanel a, b;
    cache.AddActivePanel(a);
    a.hide = true;
    EXPECT_FALSE(cache.HideBanner());
    cache.AddActivePanel(b);
    EXPECT_FALSE(cache.HideBanner()) << "adding a panel that does not hide the banner changes nothing";
    // Removing b makes the cache look at the panels that remain, and a now asks to hide the
    // banner.
    cache.RemoveActivePanel(b);
    EXPECT_TRUE(cache.HideBanner());
}

TEST_F(SceneCacheTest, ADestroyedPanelObjectStopsCounting) {
    SceneCache& cache = SceneCache::Instance();
    auto* panel = engine::GameObject::Create("Panel")->AddComponent<ObjectPanel>();
    panel->hide = true;
    cache.AddActivePanel(*panel);
    ASSERT_TRUE(cache.IsAnyPanelOpen());
    // RemoveActivePanel is not called, so the cache itself has to notice that the object behind
    // the panel is gone.
    engine::Destroy(panel->gameObject());
    EXPECT_FALSE(cache.IsAnyPanelOpen());
}

} // namespace
} // namespace game
