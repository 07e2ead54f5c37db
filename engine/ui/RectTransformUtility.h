#pragma once
// Conversions between screen points and UI rectangles. Elements under a
// screen-space canvas are in screen pixels already; a world-space canvas is
// seen through its projection (see UIProjection.h).
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class RectTransform;

namespace RectTransformUtility {

/// The screen point of a world point of the element's canvas.
Vector2 WorldToScreenPoint(const RectTransform* rect, const Vector3& world);
/// Where the screen point falls on the element's plane, in its local space. False when
/// the plane is seen edge-on (or the element is null).
bool ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vector2 screenPoint, Vector2& localPoint);
/// Whether the screen point is inside the element's rectangle.
bool RectangleContainsScreenPoint(const RectTransform* rect, Vector2 screenPoint);
/// The bounding box of the element's corners on screen.
Rect ScreenRect(const RectTransform* rect);

} // namespace RectTransformUtility
} // namespace engine
