/*
 * Gives the game's physics layers their engine names and folds authored layer names into one bit
 * mask.
 */
#include "core/config/GameLayers.h"

#include "engine/object/LayerMask.h"

namespace game::layers {

void Register() {
    engine::LayerMask::SetLayerName(Harvestable, "Harvestable");
    engine::LayerMask::SetLayerName(Enemy, "Enemy");
    engine::LayerMask::SetLayerName(Environment, "Environment");
}

int MaskOf(const game::LayerMask& names) {
    if (engine::LayerMask::NameToLayer("Harvestable") != Harvestable) Register();
    int mask = 0;
    for (const std::string& name : names.layers) {
        const int layer = engine::LayerMask::NameToLayer(name);
        // An unknown name (negative index) adds no bit; Harvestable with Enemy gives 256 | 512 =
        // 768.
        if (layer >= 0) mask |= 1 << layer;
    }
    return mask;
}

} // namespace game::layers
