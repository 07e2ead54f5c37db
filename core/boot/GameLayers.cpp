#include "core/boot/GameLayers.h"

#include "engine/object/LayerMask.h"

namespace game {

void NameGameLayers() { engine::LayerMask::SetLayerName(kRenderTextureLayer, "RenderTexture"); }

} // namespace game
