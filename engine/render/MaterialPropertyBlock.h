#pragma once
// Per-renderer overrides of material properties, applied without copying the
// material: Renderer::SetPropertyBlock copies the block in, GetPropertyBlock
// copies it out. One block may be applied to many renderers.
#include "engine/render/ShaderProperties.h"

namespace engine {

class MaterialPropertyBlock : public ShaderProperties {};

} // namespace engine
