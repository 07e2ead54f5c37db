#pragma once
// Rounding to the nearest integer with halves to the even neighbour (2.5 -> 2,
// 3.5 -> 4), the rule of every "rounded" game value.
#include <cmath>
#include <cstdint>

namespace game {

inline int32_t RoundHalfEven(float value) { return static_cast<int32_t>(std::nearbyint(value)); }

} // namespace game
