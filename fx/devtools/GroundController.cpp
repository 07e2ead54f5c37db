/*
 * Registers the component with its three ground references as fields.
 */
#include "fx/devtools/GroundController.h"

#include "engine/scene/ComponentRegistry.h"

namespace game {

STONECLAW_COMPONENT(GroundController, FIELD(GlobalLand), FIELD(GlobalWater), FIELD(TempIslands));

} // namespace game
