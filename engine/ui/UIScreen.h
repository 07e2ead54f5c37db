#pragma once
// The screen size the UI lays out against, in pixels (origin bottom-left).
#include "engine/math/Vector2.h"

namespace engine::detail {

/// Width and height of the screen in pixels.
Vector2 UIScreenSize();

} // namespace engine::detail
