#pragma once
// Flies the camera to newly unlocked or arrived things one after another and
// tells the rest of the game, through IsAnimating, that a sequence runs. Long
// cinematics register a blocker while they run, which also counts as animating.
#include <algorithm>
#include <vector>

#include "core/MonoBehaviourSingleton.h"

namespace game {

class CameraHighlightController : public MonoBehaviourSingleton<CameraHighlightController> {
public:
    /// A sequence is running.
    bool isAnimating = false;

    /// A sequence runs or a blocker is registered.
    bool IsAnimating() const { return isAnimating || AreThereBlockers(); }
    /// Registers a blocker (any object identity); while one is registered no flight starts.
    void AddBlocker(const void* blocker) {
        if (std::find(blockers_.begin(), blockers_.end(), blocker) == blockers_.end()) blockers_.push_back(blocker);
    }
    void RemoveBlocker(const void* blocker) {
        blockers_.erase(std::remove(blockers_.begin(), blockers_.end(), blocker), blockers_.end());
    }
    bool AreThereBlockers() const { return !blockers_.empty(); }

private:
    std::vector<const void*> blockers_;
};

} // namespace game
