#pragma once
// One square block of a trunk's ground: its remaining outline (outer outlines and
// holes as the clipper returns them, in trunk-local clipper units) and the walls
// that hang from that outline (vertical strips `depth` high).
#include <clipper.hpp>

#include <cstdint>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "fx/terrain/TerrainTypes.h"

namespace game {

class DestructibleBlock {
public:
    ClipperLib::Paths polygons;
    std::vector<engine::Vector3> subVertices;
    std::vector<engine::Vector2> subTexCoords;
    std::vector<engine::Vector3> subNormals;
    std::vector<int> subTriangles;

    /// Takes `inPolygons` as the outline and rebuilds the walls: two vertices a point (on
    /// the outline and `depth` behind it), six indices a point, each outline closed.
    void UpdateSubEdgeMesh(ClipperLib::Paths inPolygons, float depth, Plane plane);

    /// The remaining ground in square world units.
    double Area() const;
    /// The outline is the whole square of side `side` (clipper units).
    bool IsWhole(int64_t side) const;
    /// Nothing of the ground is left.
    bool IsEmpty() const { return polygons.empty(); }
};

} // namespace game
