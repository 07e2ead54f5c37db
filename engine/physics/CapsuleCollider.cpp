// CapsuleCollider's members are defined in Colliders.cpp with the other
// shapes; its authored fields register here, in its own file.
#include "engine/physics/CapsuleCollider.h"

#include "engine/scene/ComponentRegistry.h"

namespace engine {

STONECLAW_COMPONENT_BASE(CapsuleCollider, Collider, PROPERTY(radius, SetRadius), PROPERTY(height, SetHeight),
                         PROPERTY(direction, SetDirection));

} // namespace engine
