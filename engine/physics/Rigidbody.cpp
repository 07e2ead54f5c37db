#include "engine/physics/Rigidbody.h"

#include "engine/object/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/ComponentRegistry.h"

namespace engine {

Vector3 Rigidbody::position() const {
    return transform()->position();
}

void Rigidbody::SetPosition(const Vector3& position) {
    transform()->SetPosition(position);
}

Quaternion Rigidbody::rotation() const {
    return transform()->rotation();
}

void Rigidbody::SetRotation(const Quaternion& rotation) {
    // A mover sets the facing it holds step after step: a set that would leave the transform as it
    // is does only what such a set does.
    detail::SetRotationKept(*transform(), rotation, lastTurn_);
}

void Rigidbody::MovePosition(const Vector3& position) {
    movePosition_ = position;
    hasMovePosition_ = true;
    sleeping_ = false;
}

void Rigidbody::MoveRotation(const Quaternion& rotation) {
    moveRotation_ = rotation;
    hasMoveRotation_ = true;
    sleeping_ = false;
}

void Rigidbody::SetVelocity(const Vector3& velocity) {
    velocity_ = velocity;
    sleeping_ = false;
}

void Rigidbody::SetAngularVelocity(const Vector3& angularVelocity) {
    angularVelocity_ = angularVelocity;
    sleeping_ = false;
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    Push(force, mode, forceAccumulated_, velocity_);
}

// The body turns as if its inertia were its mass about every axis: enough for spins
// given as impulses or velocity changes, which is how the game turns bodies.
void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode) {
    Push(torque, mode, torqueAccumulated_, angularVelocity_);
}

void Rigidbody::Push(const Vector3& amount, ForceMode mode, Vector3& overNextStep, Vector3& velocity) {
    sleeping_ = false;
    bool scaled = mode == ForceMode::Force || mode == ForceMode::Impulse;
    Vector3 change = scaled ? amount / mass_ : amount;
    if (mode == ForceMode::Force || mode == ForceMode::Acceleration) {
        overNextStep += change;
    } else {
        velocity += change;
    }
}

// Code often sets a flag every frame to the value it has: only a change refiles the bodies.
void Rigidbody::SetIsKinematic(bool kinematic) {
    if (kinematic == isKinematic_) return;
    isKinematic_ = kinematic;
    if (PhysicsWorld* world = PhysicsWorld::IfAlive()) world->BodyChanged();
}

void Rigidbody::SetDetectCollisions(bool detect) {
    if (detect == detectCollisions_) return;
    detectCollisions_ = detect;
    if (PhysicsWorld* world = PhysicsWorld::IfAlive()) world->BodyChanged();
}

void Rigidbody::SetMass(float mass) {
    mass_ = mass > 1e-7f ? mass : 1e-7f;
    inverseMass_ = 1.0f / mass_;
    // Only a filed body has an entry (and only then is the world sure to be up).
    if (physicsSlot_.value >= 0)
        if (PhysicsWorld* world = PhysicsWorld::IfAlive()) world->MassChanged(*this);
}

Vector3 Rigidbody::centerOfMass() const {
    if (hasCenterOfMass_) return centerOfMass_;
    // The middle of the solid colliders that belong to this body, in local space.
    Vector3 sum;
    int count = 0;
    for (Collider* c : GetComponentsInChildren<Collider>(true)) {
        if (c->isTrigger() || c->attachedRigidbody() != this || !c->enabled()) continue;
        sum += c->bounds().center;
        ++count;
    }
    return count == 0 ? Vector3::zero() : transform()->InverseTransformPoint(sum / static_cast<float>(count));
}

void Rigidbody::SetCenterOfMass(const Vector3& local) {
    centerOfMass_ = local;
    hasCenterOfMass_ = true;
}

Vector3 Rigidbody::worldCenterOfMass() const {
    return transform()->TransformPoint(centerOfMass());
}

void Rigidbody::Sleep() {
    sleeping_ = true;
    velocity_ = angularVelocity_ = Vector3::zero();
}

void Rigidbody::OnEnable() {
    if (PhysicsWorld* world = PhysicsWorld::IfAlive()) world->AddBody(*this);
}

void Rigidbody::OnDisable() {
    if (PhysicsWorld* world = PhysicsWorld::IfAlive()) world->RemoveBody(*this);
}

Rigidbody::~Rigidbody() {
    if (PhysicsWorld* world = PhysicsWorld::IfAlive()) world->RemoveBody(*this);
}

/// Constraints are written as the list of frozen axes: ["FreezePositionY", "FreezeRotationX"].
template <>
struct FieldCodec<RigidbodyConstraints> {
    static constexpr EnumEntry<RigidbodyConstraints> kFlags[] = {
        {"FreezePositionX", RigidbodyConstraints::FreezePositionX},
        {"FreezePositionY", RigidbodyConstraints::FreezePositionY},
        {"FreezePositionZ", RigidbodyConstraints::FreezePositionZ},
        {"FreezeRotationX", RigidbodyConstraints::FreezeRotationX},
        {"FreezeRotationY", RigidbodyConstraints::FreezeRotationY},
        {"FreezeRotationZ", RigidbodyConstraints::FreezeRotationZ},
        {"FreezePosition", RigidbodyConstraints::FreezePosition},
        {"FreezeRotation", RigidbodyConstraints::FreezeRotation},
        {"FreezeAll", RigidbodyConstraints::FreezeAll},
    };

    static void Read(RigidbodyConstraints& out, const Json& value, ReadContext& ctx) {
        if (!value.is_array()) return ctx.Error("expected a list of frozen axes, got " + detail::JsonKind(value));
        RigidbodyConstraints set = RigidbodyConstraints::None;
        for (size_t i = 0; i < value.size(); ++i) {
            bool found = false;
            for (const auto& flag : kFlags) {
                if (value[i].is_string() && value[i].get<std::string>() == flag.name) {
                    set = set | flag.value;
                    found = true;
                }
            }
            if (!found) {
                auto scope = ctx.Element(i);
                ctx.Error("expected one of FreezePositionX/Y/Z, FreezeRotationX/Y/Z, FreezePosition, "
                          "FreezeRotation, FreezeAll; got " + detail::JsonKind(value[i]));
            }
        }
        out = set;
    }

    static Json Write(RigidbodyConstraints value) {
        Json out = Json::array();
        for (size_t i = 0; i < 6; ++i)
            if (HasConstraint(value, kFlags[i].value)) out.push_back(std::string(kFlags[i].name));
        return out;
    }
};

STONECLAW_COMPONENT(Rigidbody, PROPERTY(isKinematic, SetIsKinematic), PROPERTY(useGravity, SetUseGravity),
                    PROPERTY(mass, SetMass), PROPERTY(drag, SetDrag), PROPERTY(angularDrag, SetAngularDrag),
                    PROPERTY(detectCollisions, SetDetectCollisions), PROPERTY(constraints, SetConstraints),
                    PROPERTY(velocity, SetVelocity), PROPERTY(angularVelocity, SetAngularVelocity));

} // namespace engine
