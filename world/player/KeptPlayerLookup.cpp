/*
 * Handles the lookup's misses: four slots are overwritten in turn, and a null answer is kept like
 * any other.
 */
#include "world/player/KeptPlayerLookup.h"

#include "world/player/PlayerController.h"

namespace game {

PlayerController* KeptPlayerLookup::Keep(const engine::GameObject& object, uint64_t stamp) {
    Entry& e = entries_[next_];
    next_ = (next_ + 1) % entries_.size();
    e = {&object, stamp, object.GetComponent<PlayerController>()};
    return e.player;
}

} // namespace game
