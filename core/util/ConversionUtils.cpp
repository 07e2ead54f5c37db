#include "core/util/ConversionUtils.h"

#include <cmath>

namespace game {

float ConversionUtils::MRound(float number, float multiple) {
    if (!(number > 0 && multiple > 0)) return number;
    float r = std::fmod(number, multiple);
    return r >= multiple / 2 ? number + (multiple - r) : number - r;
}

int32_t ConversionUtils::MRound(int32_t number, int32_t multiple) {
    return static_cast<int32_t>(MRound(static_cast<float>(number), static_cast<float>(multiple)));
}

} // namespace game
