#include "engine/object/Behaviour.h"

#include "engine/object/Lifecycle.h"

namespace engine {

void Behaviour::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    ++detail::GetWorld().structureStamp;
    if (gameObject() != nullptr) detail::RefreshComponent(this);
}

bool Behaviour::isActiveAndEnabled() const {
    return enabled_ && gameObject() != nullptr && gameObject()->activeInHierarchy();
}

} // namespace engine
