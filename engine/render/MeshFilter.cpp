#include "engine/render/MeshFilter.h"

#include "engine/scene/ComponentRegistry.h"

namespace engine {

STONECLAW_COMPONENT(MeshFilter);

} // namespace engine
