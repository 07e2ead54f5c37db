/*
 * Registers both clipping components; only showMaskGraphic is listed as a field.
 */
#include "engine/ui/Mask.h"

#include "engine/scene/ComponentRegistry.h"

namespace engine {

STONECLAW_COMPONENT(Mask, FIELD(showMaskGraphic));
STONECLAW_COMPONENT(RectMask2D);

} // namespace engine
