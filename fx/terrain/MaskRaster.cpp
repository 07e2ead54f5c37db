/*
 * Rasterises stroke triangles into a 64 x 64 byte grid and answers questions about it. Paint maps
 * vertices from the ground plane to texel space, then tests texel centres with edge functions. At
 * reads a single texel and GroundShare counts the ones, so values other than 1 do not count as
 * ground.
 */
#include "fx/terrain/MaskRaster.h"

#include <algorithm>
#include <cmath>

namespace game {
namespace {

// Twice the signed area of a, b, p: positive when p lies left of a to b. For (0,0), (4,0), (0,4)
// it is 16.
float Edge(const engine::Vector2& a, const engine::Vector2& b, float px, float py) {
    return (b.x - a.x) * (py - a.y) - (b.y - a.y) * (px - a.x);
}

int Clamp(float v) { return std::clamp(static_cast<int>(std::floor(v)), 0, MaskRaster::kSize - 1); }

} // namespace

void MaskRaster::Fill(uint8_t value) { std::fill(texels_.begin(), texels_.end(), value); }

void MaskRaster::Paint(const engine::Mesh& mesh, const engine::Vector2& offset, const engine::Vector2& size,
                       uint8_t value) {
    // A trunk without area has no mapping, and the scales below would divide by zero.
    if (size.x <= 0.0f || size.y <= 0.0f) return;
    const auto& vertices = mesh.vertices();
    const std::vector<int>& triangles = mesh.GetTriangles(0);
    // Texels per world unit: a trunk 8 wide gives 8, so x = 3 with offset 1 lands at texel 16.
    const float sx = static_cast<float>(kSize) / size.x;
    const float sy = static_cast<float>(kSize) / size.y;
    auto toTexels = [&](int i) {
        const auto& v = vertices[static_cast<size_t>(i)];
        return engine::Vector2((v.x - offset.x) * sx, (v.y - offset.y) * sy);
    };
    for (size_t t = 0; t + 2 < triangles.size(); t += 3) {
        const engine::Vector2 a = toTexels(triangles[t]), b = toTexels(triangles[t + 1]), c = toTexels(triangles[t + 2]);
        const float area = Edge(a, b, c.x, c.y);
        // With zero area the three weights can all be 0 for centres on the line, which the test
        // below would accept.
        if (area == 0.0f) continue;
        const float minX = std::min({a.x, b.x, c.x}), maxX = std::max({a.x, b.x, c.x});
        const float minY = std::min({a.y, b.y, c.y}), maxY = std::max({a.y, b.y, c.y});
        if (maxX < 0.0f || maxY < 0.0f || minX > kSize || minY > kSize) continue;
        for (int y = Clamp(minY); y <= Clamp(maxY); ++y) {
            for (int x = Clamp(minX); x <= Clamp(maxX); ++x) {
                const float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
                float w0 = Edge(b, c, px, py), w1 = Edge(c, a, px, py), w2 = Edge(a, b, px, py);
                // Flipping the signs lets both windings pass the same test.
                if (area < 0.0f) {
                    w0 = -w0;
                    w1 = -w1;
                    w2 = -w2;
                }
                // Zero counts as covered, so centres on an edge shared by two triangles leave no
                // gap.
                if (w0 >= 0.0f && w1 >= 0.0f && w2 >= 0.0f) texels_[static_cast<size_t>(y * kSize + x)] = value;
            }
        }
    }
}

uint8_t MaskRaster::At(float u, float v) const {
    // Written as a negated range test so that NaN also fails and returns 0.
    if (!(u >= 0.0f && u < 1.0f && v >= 0.0f && v < 1.0f)) return 0;
    const int x = std::min(static_cast<int>(u * kSize), kSize - 1);
    const int y = std::min(static_cast<int>(v * kSize), kSize - 1);
    return texels_[static_cast<size_t>(y * kSize + x)];
}

float MaskRaster::GroundShare() const {
    const auto ground = std::count(texels_.begin(), texels_.end(), uint8_t{1});
    return static_cast<float>(ground) / static_cast<float>(texels_.size());
}

} // namespace game
