/*
 * A block stores its outline in integer clipper units and derives the wall mesh arrays from it in
 * one pass. Replacing the outline through UpdateSubEdgeMesh keeps the two in step, while Area and
 * IsWhole read the outline alone.
 */
#include "fx/terrain/DestructibleBlock.h"

#include <cmath>
#include <utility>

#include "fx/terrain/VectorEx.h"

namespace game {

void DestructibleBlock::UpdateSubEdgeMesh(ClipperLib::Paths inPolygons, float depth, Plane plane) {
    polygons = std::move(inPolygons);
    size_t points = 0;
    for (const auto& path : polygons) points += path.size();
    subVertices.resize(2 * points);
    subTexCoords.resize(2 * points);
    subNormals.resize(2 * points);
    // Each outline point starts one wall quad of two triangles. A whole square has 4 points,
    // giving 8 vertices and 24 indices.
    subTriangles.resize(6 * points);
    const engine::Vector3 normal = plane == Plane::XY ? engine::Vector3(0, 1, 0) : engine::Vector3(0, 0, -1);
    const engine::Vector3 down(0, 0, depth);
    int vertex = 0;
    size_t index = 0;
    for (const auto& path : polygons) {
        const int m = static_cast<int>(path.size());
        const int base = vertex;
        for (int j = 0; j < m; ++j) {
            const int v = base + 2 * j;
            const engine::Vector3 p = VectorEx::ToVector3f(path[static_cast<size_t>(j)]);
            subVertices[static_cast<size_t>(v)] = p;
            subVertices[static_cast<size_t>(v + 1)] = p + down;
            subTexCoords[static_cast<size_t>(v)] = {0.0f, 0.0f};
            subTexCoords[static_cast<size_t>(v + 1)] = {0.0f, 0.1f};
            subNormals[static_cast<size_t>(v)] = normal;
            subNormals[static_cast<size_t>(v + 1)] = normal;
            // The last point joins back to the first pair of its own path. For a lone square, j =
            // 3 gives v = 6 and next = 0, so the quad is 6, 0, 7, 0, 1, 7.
            const int next = j == m - 1 ? base : v + 2;
            const int quad[6] = {v, next, v + 1, next, next + 1, v + 1};
            for (int q : quad) subTriangles[index++] = q;
        }
        vertex += 2 * m;
    }
}

double DestructibleBlock::Area() const {
    double area = 0.0;
    // The clipper's areas are signed and holes run opposite to outer outlines, so adding them up
    // subtracts the holes.
    for (const auto& path : polygons) area += ClipperLib::Area(path);
    const double scale = static_cast<double>(VectorEx::float2int64);
    // Both dimensions carry the scale, hence the division by its square.
    return area / (scale * scale);
}

bool DestructibleBlock::IsWhole(int64_t side) const {
    if (polygons.size() != 1 || polygons[0].size() != 4) return false;
    const double full = static_cast<double>(side) * static_cast<double>(side);
    // Corners are integers, so areas move in steps of one half and a difference below 0.5 means
    // equal. The inner abs accepts either winding direction.
    return std::abs(std::abs(ClipperLib::Area(polygons[0])) - full) < 0.5;
}

} // namespace game
