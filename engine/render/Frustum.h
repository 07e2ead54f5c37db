#pragma once
// The six planes of a view volume (normals pointing inwards) and the box test
// visibility uses.
#include <array>

#include "engine/math/Bounds.h"
#include "engine/math/Ray.h"

namespace engine {

struct Frustum {
    /// Left, right, bottom, top, near, far.
    std::array<Plane, 6> planes;

    /// True when the box is inside or crosses the volume (a box wholly outside one plane is
    /// out; boxes near a corner may pass, as usual for this test).
    bool Intersects(const Bounds& box) const;
    bool Contains(const Vector3& point) const;
};

} // namespace engine
