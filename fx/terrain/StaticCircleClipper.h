#pragma once
// A circle brush fired on demand (or once when it starts): the scene's terrain
// controller moves it to each point it cuts or fills. Corner 0 lies straight
// below the centre on the plane's second axis; the corners run clockwise.
#include <clipper.hpp>

#include <memory>

#include "engine/math/Vector2.h"
#include "engine/object/ComponentT.h"
#include "engine/object/Ref.h"
#include "fx/terrain/BrushStroke.h"
#include "fx/terrain/TerrainTypes.h"

namespace game {

class StaticCircleClipper : public engine::ComponentT<StaticCircleClipper>, public IClip {
public:
    game::ClipType ClipType = game::ClipType::Sub;
    game::Plane Plane = game::Plane::XZ;
    /// World units.
    float Diameter = 1.2f;
    /// Corners of the circle; 0 (or less) sends an empty polygon with the rectangle.
    int SegmentCount = 10;
    /// Fire once when the brush starts.
    bool ClipOnStart = false;
    /// Reported to the trunks as the stroke's cause; the brush's own object when empty.
    engine::Ref<engine::GameObject> Source;
    /// The last projected centre.
    engine::Vector2 clipPosition;

    float Radius() const { return Diameter / 2.0f; }
    /// Fires the brush at its object's current position.
    void Clip();

    game::ClipType ActiveClipType() const override { return ClipType; }
    engine::Vector2 ClipPosition() const override { return clipPosition; }
    ClipBounds GetBounds() const override;
    const ClipperLib::Path& GetVertices() const override { return stroke_.vertices(); }
    const engine::Mesh& GetMesh() const override { return *stroke_.mesh(); }

protected:
    void Start() override;

private:
    void BuildCircle();
    BrushStroke stroke_;
};

} // namespace game
