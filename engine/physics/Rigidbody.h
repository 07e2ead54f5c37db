#pragma once
// Rigidbody: makes its object (and the colliders on it and below it) move under
// the physics step. Its position and rotation are its transform's world
// position and rotation. A dynamic body integrates gravity, forces and drag,
// is pushed out of solid colliders and stands on the ground plane y = 0; a
// kinematic body moves only when told (MovePosition, or its transform) and
// pushes dynamic bodies. A sleeping body is not integrated until woken.
#include "engine/math/Quaternion.h"
#include "engine/object/ComponentT.h"
#include "engine/object/Transform.h"
#include "engine/physics/ForceMode.h"
#include "engine/physics/Shape.h"

namespace engine {

class Rigidbody : public ComponentT<Rigidbody, Component> {
public:
    Rigidbody() = default;
    Rigidbody(const Rigidbody&) = default;
    ~Rigidbody() override;

    /// World position of the body's transform; setting it teleports the body.
    Vector3 position() const;
    void SetPosition(const Vector3& position);
    /// World rotation of the body's transform; setting it turns the body at once.
    Quaternion rotation() const;
    void SetRotation(const Quaternion& rotation);

    /// Moves the body to `position` in the next physics step. For a kinematic body the
    /// move counts as its velocity for that step, so it pushes dynamic bodies.
    void MovePosition(const Vector3& position);
    /// Turns the body to `rotation` in the next physics step.
    void MoveRotation(const Quaternion& rotation);

    /// Linear velocity in units per second. Setting it wakes the body.
    Vector3 velocity() const { return velocity_; }
    void SetVelocity(const Vector3& velocity);
    /// Angular velocity in radians per second about a world axis. Setting it wakes the body.
    Vector3 angularVelocity() const { return angularVelocity_; }
    void SetAngularVelocity(const Vector3& angularVelocity);

    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);

    bool isKinematic() const { return isKinematic_; }
    void SetIsKinematic(bool kinematic);
    bool useGravity() const { return useGravity_; }
    void SetUseGravity(bool use) { useGravity_ = use; }
    /// When false the body's colliders take part in no contact, trigger or push.
    bool detectCollisions() const { return detectCollisions_; }
    void SetDetectCollisions(bool detect);

    float mass() const { return mass_; }
    /// Kept positive (at least 1e-7).
    void SetMass(float mass);
    /// Linear damping per second (0: none).
    float drag() const { return drag_; }
    void SetDrag(float drag) { drag_ = drag < 0.0f ? 0.0f : drag; }
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float drag) { angularDrag_ = drag < 0.0f ? 0.0f : drag; }
    RigidbodyConstraints constraints() const { return constraints_; }
    void SetConstraints(RigidbodyConstraints c) { constraints_ = c; }

    /// Local offset of the centre of mass; by default the middle of the body's colliders.
    Vector3 centerOfMass() const;
    void SetCenterOfMass(const Vector3& local);
    void ResetCenterOfMass() { hasCenterOfMass_ = false; }
    /// The centre of mass in world space.
    Vector3 worldCenterOfMass() const;

    /// Stops the body (velocities cleared) until WakeUp, a velocity or force, or a push.
    void Sleep();
    void WakeUp() { sleeping_ = false; }
    bool IsSleeping() const { return sleeping_; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    /// Adds to the change applied over the next step, or to the velocity at once.
    void Push(const Vector3& amount, ForceMode mode, Vector3& overNextStep, Vector3& velocity);

    Vector3 velocity_;
    Vector3 angularVelocity_;
    Vector3 forceAccumulated_;  // acceleration to apply over the next step
    Vector3 torqueAccumulated_; // angular acceleration to apply over the next step
    Vector3 centerOfMass_;
    bool hasCenterOfMass_ = false;
    bool hasMovePosition_ = false;
    bool hasMoveRotation_ = false;
    Vector3 movePosition_;
    Quaternion moveRotation_;
    float mass_ = 1.0f;
    // 1 / mass_, divided by SetMass, its only writer (which hands it on to the body's entry in the
    // physics world): every push of every pass weighs its sides by it, and the division would sit
    // on the push's chain each time.
    float inverseMass_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
    bool isKinematic_ = false;
    bool useGravity_ = true;
    bool detectCollisions_ = true;
    bool sleeping_ = false;
    detail::KeptTurn lastTurn_; // what the last SetRotation asked for and left
    PhysicsSlot physicsSlot_; // the physics world's slot while registered
};

} // namespace engine
