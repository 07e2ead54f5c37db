/*
 * Registers MeshRenderer with Renderer as its base, adding no fields.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/scene/ComponentRegistry.h"

namespace engine {

STONECLAW_COMPONENT_BASE(MeshRenderer, Renderer);

} // namespace engine
