#pragma once
// Ear-clipping triangulation of one simple polygon given clockwise (second axis
// up), as the brushes build their outlines. Only the first two components of
// each vertex are read. Each triangle keeps the outline's corner order.
#include <span>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace game {

struct Triangulate {
    /// Triangle indices into `vertices`, three a triangle. Below 3 corners: none; 3: 0, 1, 2
    /// whatever the orientation; otherwise ears are cut for at most 3n + 1 steps, so a
    /// counter-clockwise outline gives none.
    static std::vector<int> Execute(std::span<const engine::Vector3> vertices);
    /// The same into `out` (replaced), reusing its storage.
    static void Execute(std::span<const engine::Vector3> vertices, std::vector<int>& out);

    /// Clockwise or collinear: (B - A) x (C - A) <= 0.
    static bool TriangleIsClockwise(const engine::Vector2& A, const engine::Vector2& B, const engine::Vector2& C);
    /// P strictly inside ABC (a point on an edge or a corner is not).
    static bool TriangleContainsPoint(const engine::Vector2& A, const engine::Vector2& B, const engine::Vector2& C,
                                      const engine::Vector2& P);
};

} // namespace game
