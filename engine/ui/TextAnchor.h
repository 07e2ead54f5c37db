#pragma once
// Where content sits in a box: text in its rectangle, children in a layout group.
#include "engine/scene/EnumNames.h"

namespace engine {

enum class TextAnchor {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};
// Named here, not in a .cpp, because Text and the layout groups both author it.
STONECLAW_ENUM(TextAnchor, UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft,
               LowerCenter, LowerRight);

/// 0, 0.5 or 1 along x (left to right) or y (upper to lower) for an anchor.
inline float AlignmentOnAxis(TextAnchor a, int axis) {
    int i = static_cast<int>(a);
    return axis == 0 ? static_cast<float>(i % 3) * 0.5f : static_cast<float>(i / 3) * 0.5f;
}

} // namespace engine
