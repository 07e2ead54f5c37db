// BoxCollider's members are defined in Colliders.cpp with the other
// shapes; its authored fields register here, in its own file.
#include "engine/physics/BoxCollider.h"

#include "engine/scene/ComponentRegistry.h"

namespace engine {

STONECLAW_COMPONENT_BASE(BoxCollider, Collider, PROPERTY(size, SetSize));

} // namespace engine
