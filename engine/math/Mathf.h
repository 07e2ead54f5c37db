#pragma once
// Scalar helpers with the engine's rounding rules: RoundToInt rounds halves to
// even (std::nearbyint in the default rounding mode), float-to-int conversions
// saturate instead of overflowing.
#include <cmath>
#include <limits>

namespace engine {

struct Mathf {
    static constexpr float PI = 3.14159265358979323846f;
    static constexpr float Deg2Rad = PI / 180.0f;
    static constexpr float Rad2Deg = 180.0f / PI;
    static constexpr float Infinity = std::numeric_limits<float>::infinity();
    static constexpr float NegativeInfinity = -std::numeric_limits<float>::infinity();
    /// The smallest positive float (a denormal), as the engine's Epsilon.
    static constexpr float Epsilon = std::numeric_limits<float>::denorm_min();

    static float Abs(float v) { return std::fabs(v); }
    static int Abs(int v) { return v < 0 ? -v : v; }
    static float Min(float a, float b) { return a < b ? a : b; }
    static float Max(float a, float b) { return a > b ? a : b; }
    static int Min(int a, int b) { return a < b ? a : b; }
    static int Max(int a, int b) { return a > b ? a : b; }
    static float Sqrt(float v) { return std::sqrt(v); }
    static float Pow(float v, float p) { return std::pow(v, p); }
    static float Exp(float v) { return std::exp(v); }
    static float Log(float v) { return std::log(v); }
    static float Log(float v, float base) { return std::log(v) / std::log(base); }
    static float Log10(float v) { return std::log10(v); }
    static float Sin(float v) { return std::sin(v); }
    static float Cos(float v) { return std::cos(v); }
    static float Tan(float v) { return std::tan(v); }
    static float Asin(float v) { return std::asin(v); }
    static float Acos(float v) { return std::acos(v); }
    static float Atan(float v) { return std::atan(v); }
    static float Atan2(float y, float x) { return std::atan2(y, x); }
    static float Floor(float v) { return std::floor(v); }
    static float Ceil(float v) { return std::ceil(v); }
    /// Rounds halves to even (2.5 -> 2, 3.5 -> 4).
    static float Round(float v) { return std::nearbyint(v); }

    /// Converts with saturation: NaN gives 0, out-of-range values the int limits.
    static int SaturateToInt(double v);
    /// Rounds halves to even, then converts (saturating).
    static int RoundToInt(float v) { return SaturateToInt(std::nearbyint(v)); }
    static int FloorToInt(float v) { return SaturateToInt(std::floor(v)); }
    static int CeilToInt(float v) { return SaturateToInt(std::ceil(v)); }
    /// Truncates toward zero (the plain float-to-int cast), saturating.
    static int TruncateToInt(float v) { return SaturateToInt(std::trunc(v)); }

    /// 1 for zero and positive values, -1 for negative ones.
    static float Sign(float v) { return v >= 0.0f ? 1.0f : -1.0f; }
    static float Clamp(float v, float lo, float hi) { return v < lo ? lo : (v > hi ? hi : v); }
    static int Clamp(int v, int lo, int hi) { return v < lo ? lo : (v > hi ? hi : v); }
    static float Clamp01(float v) { return Clamp(v, 0.0f, 1.0f); }

    static float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    static float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    /// Lerp taking the short way round 360 degrees.
    static float LerpAngle(float a, float b, float t);
    /// Where v lies between a and b, clamped to [0, 1]; 0 when a == b.
    static float InverseLerp(float a, float b, float v);
    static float MoveTowards(float current, float target, float maxDelta);
    static float MoveTowardsAngle(float current, float target, float maxDelta);
    /// Shortest signed difference between two angles, in (-180, 180].
    static float DeltaAngle(float current, float target);
    static float SmoothStep(float from, float to, float t);

    /// Relative comparison suited to floats that went through arithmetic.
    static bool Approximately(float a, float b);

    /// Critically damped spring towards target; updates velocity in place.
    static float SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                            float deltaTime);
    /// SmoothDamp over this frame's Time::deltaTime.
    static float SmoothDamp(float current, float target, float& velocity, float smoothTime,
                            float maxSpeed = Infinity);

    /// Wraps t into [0, length); 0 when length is 0.
    static float Repeat(float t, float length);
    /// Goes back and forth between 0 and length.
    static float PingPong(float t, float length);

    static bool IsPowerOfTwo(int v) { return v > 0 && (v & (v - 1)) == 0; }
    static int NextPowerOfTwo(int v);
    static int ClosestPowerOfTwo(int v);
};

} // namespace engine
