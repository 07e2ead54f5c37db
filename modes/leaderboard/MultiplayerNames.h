#pragma once
// Display names of the bot opponents of the arena and the leaderboard.
#include <string>
#include <vector>

#include "core/Singleton.h"

namespace game {

class MultiplayerNames : public Singleton<MultiplayerNames> {
public:
    /// Fills the fixed list of names, in a fixed order.
    MultiplayerNames();

    /// A name drawn uniformly from the list (repeats possible).
    std::string Generate() const;

    std::vector<std::string> multiplayerNames;
};

} // namespace game
