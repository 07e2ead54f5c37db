#pragma once
// The stroke a brush rebuilds in place each time it fires: its polygon in
// clipper points and the same outline as a triangulated mesh (normals: the unit
// direction from the centre each corner belongs to), one buffer set reused.
#include <clipper.hpp>

#include <memory>
#include <vector>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/Mesh.h"

namespace game {

class BrushStroke {
public:
    BrushStroke();

    /// Starts a new outline (empty until corners are added).
    void Begin();
    /// Appends the corner `centre` + r (cos, sin) of `degrees`.
    void AddCorner(const engine::Vector2& centre, float radius, float degrees);
    /// Writes the outline into the mesh and triangulates it.
    void Finish();

    const ClipperLib::Path& vertices() const { return vertices_; }
    const std::shared_ptr<engine::Mesh>& mesh() const { return mesh_; }

private:
    ClipperLib::Path vertices_;
    std::shared_ptr<engine::Mesh> mesh_;
    std::vector<engine::Vector3> corners_;
    std::vector<engine::Vector3> normals_;
    std::vector<int> triangles_;
};

} // namespace game
