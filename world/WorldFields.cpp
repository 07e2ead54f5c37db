// The authored fields of the anchoring helpers (the camera rig and the highlight
// controller register theirs in their own files).
#include "engine/scene/ComponentRegistry.h"
#include "world/anchor/AnchorGameObject.h"
#include "world/anchor/CollisionListener.h"

namespace game {

STONECLAW_COMPONENT(AnchorGameObject, FIELD(anchor), FIELD(offset), FIELD(localOffset), FIELD(autoDestroy));
STONECLAW_COMPONENT(CollisionListener, FIELD(Collider));

} // namespace game
