#pragma once

namespace engine {

/// How AddForce and AddTorque read their argument.
enum class ForceMode {
    Force,          ///< mass-scaled, over the next fixed step (units: mass * distance / s^2)
    Acceleration,   ///< over the next fixed step, ignoring mass (distance / s^2)
    Impulse,        ///< mass-scaled, at once (mass * distance / s)
    VelocityChange, ///< at once, ignoring mass (distance / s)
};

/// Axes a Rigidbody may not move or turn along (bit flags).
enum class RigidbodyConstraints : unsigned {
    None = 0,
    FreezePositionX = 1u << 1,
    FreezePositionY = 1u << 2,
    FreezePositionZ = 1u << 3,
    FreezeRotationX = 1u << 4,
    FreezeRotationY = 1u << 5,
    FreezeRotationZ = 1u << 6,
    FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
    FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
    FreezeAll = FreezePosition | FreezeRotation,
};

constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<unsigned>(a) | static_cast<unsigned>(b));
}
constexpr bool HasConstraint(RigidbodyConstraints set, RigidbodyConstraints flag) {
    return (static_cast<unsigned>(set) & static_cast<unsigned>(flag)) == static_cast<unsigned>(flag);
}

} // namespace engine
