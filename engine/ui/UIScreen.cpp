/*
 * Reads the screen's current width and height on each call and returns them as floats.
 */
#include "engine/ui/UIScreen.h"

#include "engine/render/Screen.h"

namespace engine::detail {

Vector2 UIScreenSize() { return {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())}; }

} // namespace engine::detail
