#pragma once
// The walk of the list of moved followed transforms, for the physics world (which measures them
// as it takes them) and for TakeMovedTransforms.
#include <cstdint>

#include "engine/object/Transform.h"
#include "engine/object/World.h"

namespace engine {

template <class Measure>
void detail::MeasureMovedTransforms(Measure&& measure) {
    // Nothing queues a transform while the list is walked (`measure` changes none), so each one is
    // taken off it as it is reached.
    auto& moved = GetWorld().movedTransforms;
    for (std::uint32_t i = 0; i < moved.count; ++i) {
        Transform* t = moved.room[i];
        if (t == nullptr) continue;
        t->queued_ = false;
        const bool relinked = t->relinked_;
        t->relinked_ = false;
        if (t->follower_ < 0) continue;  // no longer followed
        measure(MovedTransform{t, relinked, t->follower_});
        // Its matrix waits for a reader unless `measure` read it (one the physics world moved
        // itself is not read). A later change of it or an ancestor must still queue it again.
        SettleTaken(t);
    }
    moved.count = 0;
}

} // namespace engine
