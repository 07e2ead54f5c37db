/*
 * Projects world points onto the ground plane and scales them to and from clipper integers. Float
 * input passes through TruncateToInt64 and integer differences through SaturatingSub, so
 * out-of-range values end at the 64-bit limits.
 */
#include "fx/terrain/VectorEx.h"

#include <cmath>
#include <limits>

namespace game {
namespace {

int64_t SaturatingSub(int64_t a, int64_t b) {
    int64_t out = 0;
    if (!__builtin_sub_overflow(a, b, &out)) return out;
    // Subtracting a negative can only overflow upwards, subtracting a positive only downwards.
    return b < 0 ? std::numeric_limits<int64_t>::max() : std::numeric_limits<int64_t>::min();
}

} // namespace

engine::Vector2 VectorEx::ToVector2f(const engine::Vector3& p, Plane plane) {
    switch (plane) {
    case Plane::XY: return {p.x, p.y};
    case Plane::XZ: return {p.x, p.z};
    }
    return {0.0f, 0.0f};
}

int64_t VectorEx::TruncateToInt64(float v) {
    // NaN would fail both limit tests below and reach a cast that is undefined for it.
    if (std::isnan(v)) return 0;
    // 2^63 is exactly representable as a float; anything at or beyond it saturates.
    constexpr float kLimit = 9223372036854775808.0f;
    if (v >= kLimit) return std::numeric_limits<int64_t>::max();
    if (v <= -kLimit) return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(v); // truncates toward zero
}

ClipperLib::IntPoint VectorEx::ToVector2i(const engine::Vector2& p) {
    // 1.5 becomes 150000. Beyond about 167.77 world units the product passes 2^24, where
    // neighbouring floats are at least 2 apart, so not every integer can be hit.
    const float x = p.x * float2int64;
    const float y = p.y * float2int64;
    return ClipperLib::IntPoint(TruncateToInt64(x), TruncateToInt64(y));
}

engine::Vector3 VectorEx::ToVector3f(const ClipperLib::IntPoint& p) {
    return {static_cast<float>(p.X) / float2int64, static_cast<float>(p.Y) / float2int64, 0.0f};
}

engine::Vector3 VectorEx::ScaleVector3(const engine::Vector3& p) {
    return {p.x / float2int64, p.y / float2int64, p.z / float2int64};
}

ClipperLib::IntPoint VectorEx::Subtract(const ClipperLib::IntPoint& a, const ClipperLib::IntPoint& b) {
    return ClipperLib::IntPoint(SaturatingSub(a.X, b.X), SaturatingSub(a.Y, b.Y));
}

} // namespace game
