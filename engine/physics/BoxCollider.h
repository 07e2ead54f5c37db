#pragma once
// A box around the collider's centre, turned and scaled with its transform.
#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public ComponentT<BoxCollider, Collider> {
public:
    /// Full size along the local axes, before the transform's scale.
    Vector3 size() const { return size_; }
    void SetSize(const Vector3& size);

    WorldShape ComputeWorldShape() const override;

private:
    Vector3 size_ = Vector3::one();
};

} // namespace engine
