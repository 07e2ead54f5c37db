#include "engine/render/Frustum.h"

namespace engine {

bool Frustum::Intersects(const Bounds& box) const {
    for (const Plane& p : planes) {
        // The corner farthest along the normal; if even that is behind, the box is out.
        Vector3 c = box.center;
        Vector3 e = box.extents;
        Vector3 far{c.x + (p.normal.x >= 0 ? e.x : -e.x), c.y + (p.normal.y >= 0 ? e.y : -e.y),
                    c.z + (p.normal.z >= 0 ? e.z : -e.z)};
        if (p.GetDistanceToPoint(far) < 0.0f) return false;
    }
    return true;
}

bool Frustum::Contains(const Vector3& point) const {
    for (const Plane& p : planes) {
        if (p.GetDistanceToPoint(point) < 0.0f) return false;
    }
    return true;
}

} // namespace engine
