#pragma once
// The uniform choice among an id's templates that template and effect lookups share.
#include <string>
#include <vector>

#include "engine/util/Random.h"

namespace game {

/// One entry of a non-empty list, each equally likely (the shared random generator).
inline const std::string& PickTemplate(const std::vector<std::string>& templates) {
    return engine::Random::Pick(templates);
}

} // namespace game
