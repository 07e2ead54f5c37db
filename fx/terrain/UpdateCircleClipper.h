#pragma once
// A circle brush that follows its object: in every frame in which the object
// has moved it cuts the band swept from the previous centre to the new one (a
// trailing half circle, the two sides, a leading half circle: n + 2 corners).
// The stroke's rectangle surrounds the new centre only, so a jump farther than
// the radius leaves the part of the band near the old centre uncut where no
// selected block lies.
#include <clipper.hpp>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/object/ComponentT.h"
#include "fx/terrain/CircleBrush.h"

namespace game {

class UpdateCircleClipper : public engine::ComponentT<UpdateCircleClipper>, public CircleBrush {
public:
    /// The line through two points, normalised: a·x + b·y + c = 0, (a, b) a unit normal.
    struct LineOverlapCheck {
        float a = 0.0f, b = 0.0f, c = 0.0f;
        /// Degrees, the direction from the first point to the second.
        float angle = 0.0f;

        LineOverlapCheck() = default;
        LineOverlapCheck(const engine::Vector2& p1, const engine::Vector2& p2);
        /// The distance of p from the line.
        float GetDistance(const engine::Vector2& p) const;
    };

    /// The centre at the last stroke.
    engine::Vector2 previousPoint;
    /// The line of the last stroke.
    LineOverlapCheck line;

    /// Puts the brush at `position` without a stroke: the next stroke starts there (a
    /// brush lifted and set down).
    void MoveWithoutStroke(const engine::Vector3& position);

protected:
    void Start() override;
    void Update() override;

private:
    void BuildBand(const engine::Vector2& begin, const engine::Vector2& end);
};

} // namespace game
