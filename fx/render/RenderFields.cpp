// The authored fields of the portrait renderer and the dinosaur framing.
#include "engine/scene/ComponentRegistry.h"
#include "fx/effects/IconController.h"
#include "fx/render/Dino3DCameraRenderSize.h"
#include "fx/render/TextureCameraRenderer.h"

namespace game {

STONECLAW_COMPONENT(TextureCameraRenderer, FIELD(Camera), FIELD(TargetParent));
STONECLAW_COMPONENT(Dino3DCameraRenderSize, FIELD(CameraSize));
STONECLAW_COMPONENT(IconController, FIELD(Icon), FIELD(Highlight), FIELD(HighlightText));

} // namespace game
