/*
 * Registers MeshFilter with its box centre and size as properties.
 */
#include "engine/render/MeshFilter.h"

#include "engine/scene/ComponentRegistry.h"

namespace engine {

STONECLAW_COMPONENT(MeshFilter, PROPERTY(boundsCenter, SetBoundsCenter), PROPERTY(boundsSize, SetBoundsSize));

} // namespace engine
