#pragma once
// How a canvas's world coordinates map to the screen: identity for screen-space
// canvases (their world is in pixels); through the canvas's camera for a
// world-space canvas.
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class Canvas;

namespace detail {

/// Screen point of a world point drawn by `canvas` (a root or any canvas of the tree).
Vector2 CanvasWorldToScreen(const Canvas* canvas, const Vector3& world);
/// A ray (origin, unit direction) in the canvas's world through a screen point.
void CanvasScreenRay(const Canvas* canvas, Vector2 screen, Vector3& origin, Vector3& direction);
/// Whether hit tests can reach the canvas's elements (world-space canvases need a camera).
bool CanvasIsProjectable(const Canvas* canvas);

} // namespace detail
} // namespace engine
