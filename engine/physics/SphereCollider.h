#pragma once
// A sphere around the collider's centre. Its world radius is scaled by the
// largest axis of the transform's world scale.
#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider : public ComponentT<SphereCollider, Collider> {
public:
    float radius() const { return radius_; }
    void SetRadius(float radius);

    WorldShape ComputeWorldShape() const override;

private:
    bool ComputeWorldCoreAt(detail::StampedMatrix now, ShapeCore& core) const override;
    float radius_ = 0.5f;
};

} // namespace engine
