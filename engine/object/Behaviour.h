#pragma once
// A component that can be switched on and off. Turning `enabled` off fires
// OnDisable and stops its per-frame calls; turning it on fires OnEnable.
#include "engine/object/Component.h"

namespace engine {

class Behaviour : public Component {
public:
    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    /// Enabled, and its object is active in the hierarchy.
    bool isActiveAndEnabled() const;

protected:
    Behaviour() = default;
    Behaviour(const Behaviour& other) : Component(other), enabled_(other.enabled_) {}

private:
    bool IsEnabledSelf() const override { return enabled_; }
    bool enabled_ = true;
};

} // namespace engine
