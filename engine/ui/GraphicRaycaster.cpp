/*
 * Registers GraphicRaycaster as a component, with no properties listed.
 */
#include "engine/ui/GraphicRaycaster.h"

#include "engine/scene/ComponentRegistry.h"

namespace engine {

STONECLAW_COMPONENT(GraphicRaycaster);

} // namespace engine
