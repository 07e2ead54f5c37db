#pragma once
// Plain value types of configuration documents: colours, vectors and layer masks.
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/VectorInt.h"

namespace game {

using Color = engine::Color;
using Vector2 = engine::Vector2;
using Vector2Int =
    engine::Vector2Int; ///< a pair of integers, such as a range with x inclusive and y exclusive
using Vector3 = engine::Vector3;

/// Physics layers by name; the physics layer turns the names into a mask.
struct LayerMask {
    std::vector<std::string> layers;
    bool operator==(const LayerMask&) const = default;
};

} // namespace game
