/*
 * Registers the collision listener with its one authored field.
 */
#include "world/anchor/CollisionListener.h"

#include "engine/scene/ComponentRegistry.h"

namespace game {

STONECLAW_COMPONENT(CollisionListener, FIELD(Collider));

} // namespace game
