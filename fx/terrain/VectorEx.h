#pragma once
// Conversions between the scene's float vectors and the clipper's integer
// points (one world unit is 100000 of them), and the projection of world points
// onto the ground plane.
#include <clipper.hpp>

#include <cstdint>

#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "fx/terrain/TerrainTypes.h"

namespace game {

struct VectorEx {
    /// Clipper units per world unit.
    static constexpr float float2int64 = 100000.0f;

    /// (x, y) for XY, (x, z) for XZ, (0, 0) for any other value.
    static engine::Vector2 ToVector2f(const engine::Vector3& p, Plane plane);
    /// Each coordinate times 100000 in single precision, truncated toward zero; values
    /// beyond the 64-bit range saturate and NaN gives 0.
    static ClipperLib::IntPoint ToVector2i(const engine::Vector2& p);
    /// (X / 100000, Y / 100000, 0), in single precision.
    static engine::Vector3 ToVector3f(const ClipperLib::IntPoint& p);
    /// Each component divided by 100000.
    static engine::Vector3 ScaleVector3(const engine::Vector3& p);

    /// A float truncated toward zero to a 64-bit integer, saturating (NaN gives 0).
    static int64_t TruncateToInt64(float v);
    /// a - b without overflow: saturates at the 64-bit limits.
    static ClipperLib::IntPoint Subtract(const ClipperLib::IntPoint& a, const ClipperLib::IntPoint& b);
};

} // namespace game
