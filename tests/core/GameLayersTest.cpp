#include "core/boot/GameLayers.h"

#include <gtest/gtest.h>

#include "core/boot/ProcessState.h"
#include "engine/object/LayerMask.h"

namespace game {
namespace {

TEST(GameLayersTest, AFreshRunNamesThePortraitLayerBesideTheBuiltInOnes) {
    engine::LayerMask::ResetLayerNames();
    EXPECT_EQ(engine::LayerMask::NameToLayer("RenderTexture"), -1);
    ResetGameProcessState();
    EXPECT_EQ(engine::LayerMask::NameToLayer("RenderTexture"), kRenderTextureLayer);
    EXPECT_EQ(engine::LayerMask::NameToLayer("UI"), 5);
    EXPECT_EQ(engine::LayerMask::NameToLayer("Player"), kPlayerLayer) << "the rider and its squad";
    EXPECT_EQ(engine::LayerMask::NameToLayer("Worker"), kWorkerLayer);
    engine::LayerMask::ResetLayerNames();
}

TEST(GameLayersTest, AKeptMaskFollowsRenamedLayersAndAnotherList) {
    ResetGameProcessState();
    KeptLayerMask kept;
    const game::LayerMask walls{{"Environment"}};
    const game::LayerMask both{{"Environment", "Enemy"}};
    EXPECT_EQ(kept.Of(walls), 1 << kEnvironmentLayer);
    struct Case {
        const char* what;
        void (*change)();
        const game::LayerMask* asked;
        int mask;
    };
    const Case cases[] = {
        {"nothing changed", [] {}, &walls, 1 << kEnvironmentLayer},
        {"another list", [] {}, &both, (1 << kEnvironmentLayer) | (1 << kEnemyLayer)},
        {"a listed name moves to another layer",
         [] {
             engine::LayerMask::SetLayerName(kEnvironmentLayer, "");
             engine::LayerMask::SetLayerName(20, "Environment");
         },
         &both, (1 << 20) | (1 << kEnemyLayer)},
        {"the names go back to the defaults", [] { engine::LayerMask::ResetLayerNames(); }, &both, 0},
        {"the game names its layers again", [] { NameGameLayers(); }, &walls, 1 << kEnvironmentLayer},
    };
    for (const Case& c : cases) {
        c.change();
        EXPECT_EQ(kept.Of(*c.asked), c.mask) << c.what;
        EXPECT_EQ(kept.Of(*c.asked), LayerMaskOf(*c.asked)) << c.what;
    }
    engine::LayerMask::ResetLayerNames();
}

} // namespace
} // namespace game
