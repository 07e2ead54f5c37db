/*
 * Builds a brush outline twice over, as clipper points and as a mesh. Begin empties the buffers,
 * AddCorner appends to all three in step, and Finish fills the mesh, which holds the previous
 * stroke until then. The mesh object is created once and refilled, so pointers to it stay valid
 * between strokes.
 */
#include "fx/terrain/BrushStroke.h"

#include <cmath>

#include "fx/terrain/Triangulate.h"
#include "fx/terrain/VectorEx.h"

namespace game {
namespace {
constexpr float kDegToRad = 3.14159265358979f / 180.0f;
}

BrushStroke::BrushStroke() : mesh_(std::make_shared<engine::Mesh>("ClipBrush")) { mesh_->MarkDynamic(); }

void BrushStroke::Begin() {
    vertices_.clear();
    corners_.clear();
    normals_.clear();
}

// Centre (2, 3), radius 0.5 and 90 degrees give the corner (2, 3.5) with normal (0, 1), up to
// rounding.
void BrushStroke::AddCorner(const engine::Vector2& centre, float radius, float degrees) {
    const float rad = degrees * kDegToRad;
    const engine::Vector2 dir(std::cos(rad), std::sin(rad));
    const engine::Vector2 corner(centre.x + radius * dir.x, centre.y + radius * dir.y);
    vertices_.push_back(VectorEx::ToVector2i(corner));
    corners_.emplace_back(corner.x, corner.y, 0.0f);
    // The offset over the radius, as the mask brush reads it (a zero radius leaves the direction).
    if (radius != 0.0f) {
        normals_.emplace_back((corner.x - centre.x) / radius, (corner.y - centre.y) / radius, 0.0f);
    } else {
        normals_.emplace_back(dir.x, dir.y, 0.0f);
    }
}

void BrushStroke::Finish() {
    mesh_->Clear();
    mesh_->SetVertices(corners_);
    mesh_->SetNormals(normals_);
    Triangulate::Execute(corners_, triangles_);
    mesh_->SetTriangles(triangles_);
}

} // namespace game
