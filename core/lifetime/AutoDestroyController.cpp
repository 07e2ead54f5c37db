#include "core/lifetime/AutoDestroyController.h"

#include <algorithm>

#include "engine/loop/Time.h"
#include "engine/scene/ComponentRegistry.h"

namespace game {

void AutoDestroyController::Add(AutoDestroy* autoDestroy) { autoDestroys.push_back(autoDestroy); }

void AutoDestroyController::Remove(AutoDestroy* autoDestroy) {
    const auto it = std::find(autoDestroys.begin(), autoDestroys.end(), autoDestroy);
    if (it != autoDestroys.end()) autoDestroys.erase(it);
}

void AutoDestroyController::Update() {
    const float dt = engine::Time::unscaledDeltaTime();
    // By index: an object switched off during the walk unregisters at once and the later
    // entries shift by one for the rest of this frame. Each step reads its item's flags and
    // timers from another pool slot: the items a few places on are asked for meanwhile (only
    // asked for: one that a step switches off before its turn is never read).
    constexpr size_t kAhead = 4;
    for (size_t i = 0; i < autoDestroys.size(); ++i) {
        if (i + kAhead < autoDestroys.size()) {
            const AutoDestroy* ahead = autoDestroys[i + kAhead];
            __builtin_prefetch(&ahead->autoStart);
            __builtin_prefetch(&ahead->currentTimer);
        }
        AutoDestroy* item = autoDestroys[i];
        if (item->IsAlive()) item->ForceUpdate(dt);
    }
}

STONECLAW_COMPONENT(AutoDestroyController);

} // namespace game
