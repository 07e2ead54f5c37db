#pragma once
// Steps every enabled AutoDestroy once a frame, in registration order, on
// unscaled time, so that none of them needs a frame callback of its own.
#include <vector>

#include "core/MonoBehaviourSingleton.h"
#include "core/lifetime/AutoDestroy.h"

namespace game {

class AutoDestroyController : public MonoBehaviourSingleton<AutoDestroyController> {
public:
    /// Registered components, in registration order. Not owned: each one removes itself
    /// when it is disabled, which always happens before it is destroyed.
    std::vector<AutoDestroy*> autoDestroys;

    /// Appends (no duplicate check).
    void Add(AutoDestroy* autoDestroy);
    /// Removes the first occurrence.
    void Remove(AutoDestroy* autoDestroy);

protected:
    void Update() override;
};

} // namespace game
