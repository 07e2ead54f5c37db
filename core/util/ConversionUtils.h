#pragma once
// Number helpers for values shown to the player.
#include <cstdint>

namespace game {

class ConversionUtils {
public:
    /// The nearest multiple of `multiple` (halves up); the number unchanged
    /// unless both are positive.
    static float MRound(float number, float multiple);
    /// The same computed in single precision, truncated to an integer.
    static int32_t MRound(int32_t number, int32_t multiple);
};

} // namespace game
