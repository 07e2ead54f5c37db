#pragma once
// A game object's subtree stamp: the world's structure stamp at the last change within its
// subtree (an object made, destroyed, or moved in or out below it; a component added or
// destroyed; an object switched on or off; a behaviour enabled or disabled; the order of
// children changed). What a walk of the subtree found still stands while the stamp reads as
// it did when the walk was made. Moving or turning a transform does not move it.
#include <cstdint>

#include "engine/object/Access.h"

namespace engine {

inline uint64_t SubtreeStamp(const GameObject& go) { return GameObjectAccess::SubtreeStamp(go); }

} // namespace engine
