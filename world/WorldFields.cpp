// The authored fields of the camera rig, the highlight controller and the anchoring helpers.
#include "engine/scene/ComponentRegistry.h"
#include "world/anchor/AnchorGameObject.h"
#include "world/anchor/CollisionListener.h"
#include "world/camera/CameraController.h"
#include "world/camera/CameraHighlightController.h"

namespace game {

STONECLAW_COMPONENT(AnchorGameObject, FIELD(anchor), FIELD(offset), FIELD(localOffset), FIELD(autoDestroy));
STONECLAW_COMPONENT(CollisionListener, FIELD(Collider));
STONECLAW_COMPONENT(CameraController, FIELD(Camera));
STONECLAW_COMPONENT(CameraHighlightController);

} // namespace game
