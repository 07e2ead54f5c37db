// SphereCollider's members are defined in Colliders.cpp with the other
// shapes; its authored fields register here, in its own file.
#include "engine/physics/SphereCollider.h"

#include "engine/scene/ComponentRegistry.h"

namespace engine {

STONECLAW_COMPONENT_BASE(SphereCollider, Collider, PROPERTY(radius, SetRadius));

} // namespace engine
