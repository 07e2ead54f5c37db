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

} // namespace
} // namespace game
