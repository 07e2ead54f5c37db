#include "engine/object/Behaviour.h"

#include "engine/object/Lifecycle.h"
#include "engine/scene/ComponentRegistry.h"

namespace engine {

// A behaviour adds no storage of its own, so a small one fits a cache line like a component.
static_assert(sizeof(Behaviour) == sizeof(Component), "Behaviour's switch lives in Component's padding");

void Behaviour::SetEnabled(bool enabled) {
    if (enabledSelf_ == enabled) return;
    enabledSelf_ = enabled;
    detail::StructureChanged(gameObject());
    if (gameObject() != nullptr) detail::RefreshComponent(this);
}

bool Behaviour::isActiveAndEnabled() const {
    return enabledSelf_ && gameObject() != nullptr && gameObject()->activeInHierarchy();
}

// Every Behaviour inherits its switch.
STONECLAW_COMPONENT(Behaviour, PROPERTY(enabled, SetEnabled));

} // namespace engine
