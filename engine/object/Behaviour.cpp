#include "engine/object/Behaviour.h"

#include "engine/object/Lifecycle.h"
#include "engine/scene/ComponentRegistry.h"

namespace engine {

void Behaviour::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    detail::StructureChanged(gameObject());
    if (gameObject() != nullptr) detail::RefreshComponent(this);
}

bool Behaviour::isActiveAndEnabled() const {
    return enabled_ && gameObject() != nullptr && gameObject()->activeInHierarchy();
}

// Every Behaviour inherits its switch.
STONECLAW_COMPONENT(Behaviour, PROPERTY(enabled, SetEnabled));

} // namespace engine
