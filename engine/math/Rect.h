/*
 * Stores a corner and a signed size, and derives the edges on demand. Width and height may be
 * negative: the edge getters sort the two ends, so the tests built on them work for either sign.
 */
#pragma once
// Axis-aligned 2D rectangle given by its minimum corner and size (y up).
#include "engine/math/Vector2.h"

namespace engine {

struct Rect {
    float x = 0.0f, y = 0.0f, width = 0.0f, height = 0.0f;

    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float w, float h) : x(x_), y(y_), width(w), height(h) {}
    Rect(const Vector2& position, const Vector2& size) : x(position.x), y(position.y), width(size.x), height(size.y) {}
    static Rect MinMaxRect(float xmin, float ymin, float xmax, float ymax) { return {xmin, ymin, xmax - xmin, ymax - ymin}; }

    // Rect(5, 0, -3, 2) spans x from 2 to 5: x + width is 2, so xMin() is 2 and xMax() is 5.
    float xMin() const { return Mathf::Min(x, x + width); }
    float xMax() const { return Mathf::Max(x, x + width); }
    float yMin() const { return Mathf::Min(y, y + height); }
    float yMax() const { return Mathf::Max(y, y + height); }
    Vector2 position() const { return {x, y}; }
    Vector2 size() const { return {width, height}; }
    Vector2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    Vector2 min() const { return {xMin(), yMin()}; }
    Vector2 max() const { return {xMax(), yMax()}; }

    /// Inside, with the minimum edges included and the maximum ones excluded.
    bool Contains(const Vector2& p) const { return p.x >= xMin() && p.x < xMax() && p.y >= yMin() && p.y < yMax(); }
    // Strict comparisons: rectangles that only share an edge do not overlap.
    bool Overlaps(const Rect& o) const {
        return o.xMax() > xMin() && o.xMin() < xMax() && o.yMax() > yMin() && o.yMin() < yMax();
    }
    /// Point at normalised coordinates (0,0 = minimum corner, 1,1 = maximum corner).
    Vector2 NormalizedToPoint(const Vector2& n) const {
        return {Mathf::Lerp(x, x + width, n.x), Mathf::Lerp(y, y + height, n.y)};
    }
    // Measures from x and y, not xMin() and yMin(), as NormalizedToPoint does, so both agree when
    // a size is negative.
    Vector2 PointToNormalized(const Vector2& p) const {
        return {Mathf::InverseLerp(x, x + width, p.x), Mathf::InverseLerp(y, y + height, p.y)};
    }
    // Exact, unlike Vector2's ==. Rect(5, 0, -3, 2) and Rect(2, 0, 3, 2) cover the same area yet
    // differ.
    bool operator==(const Rect& o) const {
        return x == o.x && y == o.y && width == o.width && height == o.height;
    }
};

} // namespace engine
