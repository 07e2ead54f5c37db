#pragma once
// A component that can be switched on and off. Turning `enabled` off fires
// OnDisable and stops its per-frame calls; turning it on fires OnEnable.
#include "engine/object/Component.h"

namespace engine {

class Behaviour : public Component {
public:
    bool enabled() const { return enabledSelf_; }
    void SetEnabled(bool enabled);
    /// Enabled, and its object is active in the hierarchy.
    bool isActiveAndEnabled() const;

protected:
    Behaviour() = default;
    Behaviour(const Behaviour& other) : Component(other) { enabledSelf_ = other.enabledSelf_; }

private:
    // The switch itself is Component::enabledSelf_, where Component's padding has room.
    bool IsEnabledSelf() const override { return enabledSelf_; }
};

} // namespace engine
