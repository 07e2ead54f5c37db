/*
 * Ties the game's layer numbers to names and turns lists of names into bit masks.
 */
#include "core/boot/GameLayers.h"

#include "engine/object/LayerMask.h"

namespace game {

void NameGameLayers() {
    engine::LayerMask::SetLayerName(kRenderTextureLayer, "RenderTexture");
    engine::LayerMask::SetLayerName(kHarvestableLayer, "Harvestable");
    engine::LayerMask::SetLayerName(kEnemyLayer, "Enemy");
    engine::LayerMask::SetLayerName(kEnvironmentLayer, "Environment");
    engine::LayerMask::SetLayerName(kPlayerLayer, "Player");
    engine::LayerMask::SetLayerName(kWorkerLayer, "Worker");
}

int LayerMaskOf(const game::LayerMask& names) {
    int mask = 0;
    for (const std::string& name : names.layers) {
        const int layer = engine::LayerMask::NameToLayer(name);
        // Each layer sets its own bit: Enemy (10) and Player (12) give 1024 + 4096 = 5120.
        if (layer >= 0) mask |= 1 << layer;
    }
    return mask;
}

void KeptLayerMask::Refresh(const game::LayerMask& names) {
    // Stamp and version are stored with the mask so Of can reuse it until either differs.
    stamp_ = names.stamp();
    namesVersion_ = engine::LayerMask::NamesVersion();
    mask_ = LayerMaskOf(names);
}

} // namespace game
