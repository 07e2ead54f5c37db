#pragma once
// Transform: position, rotation and scale of a GameObject, relative to its
// parent, and the hierarchy (parent, ordered children). World values are
// derived from the parent chain on every read.
#include <string_view>

#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/object/Component.h"

namespace engine {

enum class Space { World, Self };

class Transform final : public Component {
public:
    Vector3 position() const;
    void SetPosition(const Vector3& position);
    Vector3 localPosition() const { return localPosition_; }
    void SetLocalPosition(const Vector3& p) {
        localPosition_ = p;
        ++changeStamp_;
    }

    Quaternion rotation() const;
    void SetRotation(const Quaternion& rotation);
    Quaternion localRotation() const { return localRotation_; }
    void SetLocalRotation(const Quaternion& q) {
        localRotation_ = q.normalized();
        ++changeStamp_;
    }
    void SetPositionAndRotation(const Vector3& position, const Quaternion& rotation);

    /// World rotation as Euler angles in degrees, each in [0, 360).
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void SetEulerAngles(const Vector3& e) { SetRotation(Quaternion::Euler(e)); }
    Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void SetLocalEulerAngles(const Vector3& e) { SetLocalRotation(Quaternion::Euler(e)); }

    Vector3 localScale() const { return localScale_; }
    void SetLocalScale(const Vector3& s) {
        localScale_ = s;
        ++changeStamp_;
    }
    /// World scale as the product of the chain's scales (exact without rotated, non-uniform parents).
    Vector3 lossyScale() const;

    /// World +z, +x and +y of the object.
    Vector3 forward() const { return rotation() * Vector3::forward(); }
    Vector3 right() const { return rotation() * Vector3::right(); }
    Vector3 up() const { return rotation() * Vector3::up(); }
    /// Turns the object so that its forward is `direction` (world up kept as up).
    void SetForward(const Vector3& direction) { SetRotation(Quaternion::LookRotation(direction)); }
    void SetUp(const Vector3& direction) { SetRotation(Quaternion::FromToRotation(Vector3::up(), direction)); }
    void SetRight(const Vector3& direction) { SetRotation(Quaternion::FromToRotation(Vector3::right(), direction)); }

    /// Grows with every change of any transform's local placement or parent, so that caches
    /// of world placements (the physics world's shapes) know when to refresh.
    static uint64_t changeStamp() { return changeStamp_; }

    Matrix4x4 localToWorldMatrix() const;
    Matrix4x4 worldToLocalMatrix() const { return localToWorldMatrix().inverse(); }

    Transform* parent() const;
    /// Moves the object under `parent` (nullptr: to the root of its scene). With
    /// worldPositionStays the world position, rotation and scale are kept; otherwise the
    /// local values are. Parenting under a descendant is refused with an error.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    /// Topmost ancestor (itself when it is a root).
    Transform* root() const;
    int childCount() const;
    /// Child at index in sibling order; null when out of range.
    Transform* GetChild(int index) const;
    /// Position among its siblings (among the scene's roots for a root object).
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    /// Child by name, or by path "a/b/c" through descendants; inactive ones included.
    Transform* Find(std::string_view path) const;
    /// True when this is `ancestor` or below it.
    bool IsChildOf(const Transform* ancestor) const;
    /// Moves every child to the scene root, keeping world placement.
    void DetachChildren();

    Vector3 TransformPoint(const Vector3& p) const;
    Vector3 InverseTransformPoint(const Vector3& p) const;
    /// Rotation only (no scale): length kept.
    Vector3 TransformDirection(const Vector3& d) const { return rotation() * d; }
    Vector3 InverseTransformDirection(const Vector3& d) const { return Quaternion::Inverse(rotation()) * d; }
    /// Rotation and scale, no translation.
    Vector3 TransformVector(const Vector3& v) const;
    Vector3 InverseTransformVector(const Vector3& v) const;

    /// Points forward at a world position, up as close to worldUp as possible.
    void LookAt(const Vector3& worldPosition, const Vector3& worldUp = Vector3::up());
    void LookAt(const Transform* target, const Vector3& worldUp = Vector3::up());
    /// Rotates by Euler angles (degrees) about its own axes (Self) or the world's.
    void Rotate(const Vector3& eulers, Space relativeTo = Space::Self);
    void Rotate(const Vector3& axis, float angle, Space relativeTo = Space::Self);
    void RotateAround(const Vector3& point, const Vector3& axis, float angle);
    /// Moves along its own axes (Self) or the world's.
    void Translate(const Vector3& translation, Space relativeTo = Space::Self);
    /// Moves along the axes of `relativeTo` (world axes when null).
    void Translate(const Vector3& translation, const Transform* relativeTo);

private:
    friend class GameObject;
    friend struct GameObjectAccess;
    Transform() = default;
    Transform(const Transform& other) = default;

    std::unique_ptr<Component> CloneComponent() const override { return nullptr; }
    uint32_t CallbackMask() const override { return 0; }
    const std::type_info& DeclaredType() const override { return typeid(Transform); }

    Vector3 localPosition_;
    Quaternion localRotation_;
    Vector3 localScale_ = Vector3::one();
    static inline uint64_t changeStamp_ = 0;
};

} // namespace engine
