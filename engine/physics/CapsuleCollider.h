#pragma once
// A capsule: a segment along one local axis swept by a radius. `height` is the
// full length, caps included; a height below twice the radius gives a sphere.
#include "engine/physics/Collider.h"

namespace engine {

class CapsuleCollider : public ComponentT<CapsuleCollider, Collider> {
public:
    float radius() const { return radius_; }
    void SetRadius(float radius);
    float height() const { return height_; }
    void SetHeight(float height);
    /// The local axis the capsule lies along: 0 = x, 1 = y, 2 = z.
    int direction() const { return direction_; }
    void SetDirection(int direction);

    WorldShape ComputeWorldShape() const override;

private:
    bool ComputeWorldCoreAt(detail::StampedMatrix now, ShapeCore& core) const override;
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;
};

} // namespace engine
