/*
 * Registers RawImage over its Graphic base, with textureName as the only listed field.
 */
#include "engine/ui/RawImage.h"

#include "engine/scene/ComponentRegistry.h"

namespace engine {

STONECLAW_COMPONENT_BASE(RawImage, Graphic, FIELD(textureName));

} // namespace engine
