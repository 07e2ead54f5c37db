/*
 * Cuts a polygon into triangles by walking three live corners a, b, c around the outline. When
 * they form an ear, the triangle is emitted and b is dropped; otherwise the walk moves on by one
 * corner. Flags mark dropped corners, so the input stays untouched and the indices keep referring
 * to it.
 */
#include "fx/terrain/Triangulate.h"

namespace game {
namespace {

float Side(const engine::Vector2& A, const engine::Vector2& B, const engine::Vector2& P) {
    return (B.x - A.x) * (P.y - A.y) - (B.y - A.y) * (P.x - A.x);
}

} // namespace

bool Triangulate::TriangleIsClockwise(const engine::Vector2& A, const engine::Vector2& B, const engine::Vector2& C) {
    return Side(A, B, C) <= 0.0f;
}

bool Triangulate::TriangleContainsPoint(const engine::Vector2& A, const engine::Vector2& B, const engine::Vector2& C,
                                        const engine::Vector2& P) {
    const float d1 = Side(A, B, P);
    const float d2 = Side(B, C, P);
    const float d3 = Side(C, A, P);
    // All three signs must agree, so either winding works, and a zero, meaning P is on an edge
    // line, fails.
    return (d1 > 0.0f && d2 > 0.0f && d3 > 0.0f) || (d1 < 0.0f && d2 < 0.0f && d3 < 0.0f);
}

std::vector<int> Triangulate::Execute(std::span<const engine::Vector3> vertices) {
    std::vector<int> out;
    Execute(vertices, out);
    return out;
}

void Triangulate::Execute(std::span<const engine::Vector3> vertices, std::vector<int>& out) {
    out.clear();
    const int n = static_cast<int>(vertices.size());
    if (n < 3) return;
    if (n == 3) {
        out.insert(out.end(), {0, 1, 2});
        return;
    }
    // Outlines have a handful of corners (10 or 12), so a small fixed flag array
    // keeps the per-stroke path free of allocation; longer ones use the heap.
    constexpr int kSmall = 64;
    bool smallFlags[kSmall] = {};
    std::vector<bool> bigFlags;
    if (n > kSmall) bigFlags.assign(static_cast<size_t>(n), false);
    auto removed = [&](int i) { return n > kSmall ? static_cast<bool>(bigFlags[static_cast<size_t>(i)]) : smallFlags[i]; };
    auto remove = [&](int i) {
        if (n > kSmall) bigFlags[static_cast<size_t>(i)] = true;
        else smallFlags[i] = true;
    };
    auto at = [&](int i) { return engine::Vector2(vertices[static_cast<size_t>(i)]); };

    int a = 0, b = 1, c = 2;
    int remaining = n;
    // Bounds the walk when no more ears turn up; the triangles found so far then stay in the
    // output.
    const int budget = 3 * n + 1;
    for (int step = 0; step < budget; ++step) {
        if (TriangleIsClockwise(at(a), at(b), at(c))) {
            bool ear = true;
            for (int p = 0; p < n && ear; ++p) {
                // Dropped corners no longer bound the remaining polygon and must not block an ear.
                if (p == a || p == b || p == c || removed(p)) continue;
                if (TriangleContainsPoint(at(a), at(b), at(c), at(p))) ear = false;
            }
            if (!ear) {
                a = b;
            } else {
                // For the clockwise square (0,0), (0,1), (1,1), (1,0), step one emits 0,1,2 and
                // drops 1; step two emits 0,2,3 and returns.
                out.insert(out.end(), {a, b, c});
                // The triangle just emitted was the whole remainder.
                if (remaining == 3) return;
                remove(b);
                --remaining;
            }
        } else {
            a = b;
        }
        int next = c;
        // Finds the next live corner after c, wrapping past the end. After an ear a stays put, so
        // the new candidate spans the gap left by b.
        for (int k = 1; k <= n; ++k) {
            const int i = (c + k) % n;
            if (!removed(i)) {
                next = i;
                break;
            }
        }
        b = c;
        c = next;
    }
}

} // namespace game
