#pragma once
// What both circle brushes share: the stroke's settings, the projected centre,
// the polygon and mesh rebuilt in place on every stroke, and the IClip answers
// (the rectangle is the square around the current centre for both).
#include <clipper.hpp>

#include "engine/math/Vector2.h"
#include "fx/terrain/BrushStroke.h"
#include "fx/terrain/TerrainTypes.h"

namespace game {

class CircleBrush : public IClip {
public:
    game::ClipType ClipType = game::ClipType::Sub;
    game::Plane Plane = game::Plane::XZ;
    /// World units.
    float Diameter = 1.2f;
    /// Corners of the circle; 0 (or less) sends an empty polygon with the rectangle.
    int SegmentCount = 10;
    /// The projected centre of the current (or last) stroke.
    engine::Vector2 clipPosition;

    float Radius() const { return Diameter / 2.0f; }

    game::ClipType ActiveClipType() const override { return ClipType; }
    engine::Vector2 ClipPosition() const override { return clipPosition; }
    ClipBounds GetBounds() const override {
        const float r = Radius();
        return {{clipPosition.x - r, clipPosition.y - r}, {clipPosition.x + r, clipPosition.y + r}};
    }
    const ClipperLib::Path& GetVertices() const override { return stroke_.vertices(); }
    const engine::Mesh& GetMesh() const override { return *stroke_.mesh(); }

protected:
    BrushStroke stroke_;
};

} // namespace game
