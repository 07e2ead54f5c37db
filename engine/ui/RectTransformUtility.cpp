/*
 * Converts between screen and element space through the root canvas above the element, passing
 * null to the projection helpers when no enabled canvas is found. The way back from the screen is
 * a ray met with the element's plane, and the containment test builds on it.
 */
#include "engine/ui/RectTransformUtility.h"

#include <cmath>

#include "engine/object/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIProjection.h"

namespace engine::RectTransformUtility {

Vector2 WorldToScreenPoint(const RectTransform* rect, const Vector3& world) {
    Canvas* canvas = rect ? rect->canvas() : nullptr;
    return detail::CanvasWorldToScreen(canvas ? canvas->rootCanvas() : nullptr, world);
}

bool ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vector2 screenPoint, Vector2& localPoint) {
    if (rect == nullptr) return false;
    rect->ForceUpdateRectTransforms();
    Canvas* canvas = rect->canvas();
    Vector3 origin, direction;
    detail::CanvasScreenRay(canvas ? canvas->rootCanvas() : nullptr, screenPoint, origin, direction);
    Transform* t = rect->transform();
    Vector3 normal = t->rotation() * Vector3::forward();
    float facing = Vector3::Dot(direction, normal);
    // The ray runs almost along the plane here, and dividing by facing would give a huge or
    // infinite distance. localPoint is left unwritten.
    if (std::fabs(facing) < 1e-6f) return false;
    // Distance along the ray to the plane through the element's position.
    float distance = Vector3::Dot(t->position() - origin, normal) / facing;
    Vector3 hit = origin + direction * distance;
    Vector3 local = t->InverseTransformPoint(hit);
    localPoint = {local.x, local.y};
    return true;
}

bool RectangleContainsScreenPoint(const RectTransform* rect, Vector2 screenPoint) {
    Vector2 local;
    if (!ScreenPointToLocalPointInRectangle(rect, screenPoint, local)) return false;
    return rect->rect().Contains(local);
}

Rect ScreenRect(const RectTransform* rect) {
    if (rect == nullptr) return {};
    auto corners = rect->GetWorldCorners();
    // Both limits start from a real corner, so the box never takes in a point outside the
    // element's corners.
    Vector2 lo = WorldToScreenPoint(rect, corners[0]), hi = lo;
    for (const Vector3& c : corners) {
        Vector2 s = WorldToScreenPoint(rect, c);
        lo = Vector2::Min(lo, s);
        hi = Vector2::Max(hi, s);
    }
    return Rect::MinMaxRect(lo.x, lo.y, hi.x, hi.y);
}

} // namespace engine::RectTransformUtility
