#pragma once
// The uniform choice among an id's templates that template and effect lookups share.
#include <string>
#include <vector>

#include "engine/util/Random.h"

namespace game {

/// One entry of a non-empty list, each equally likely (the shared random generator). A list
/// of one draws nothing, so that an id's single template leaves the game's random sequence
/// (spawn points, drops) as it is.
inline const std::string& PickTemplate(const std::vector<std::string>& templates) {
    if (templates.size() == 1) return templates.front();
    return engine::Random::Pick(templates);
}

} // namespace game
