/*
 * Implements the scalar helpers that need more than one expression: angle arithmetic, easing,
 * damping, wrapping and powers of two. The angle functions work in degrees and rest on Repeat,
 * which brings a difference into one turn before it is folded to the short way round. Their
 * results are not wrapped again.
 */
#include "engine/math/Mathf.h"

#include <climits>

#include "engine/loop/Time.h"
#include "engine/math/Saturating.h"

namespace engine {

int Mathf::SaturateToInt(double v) {
    return SaturatingCast<int>(v);
}

float Mathf::LerpAngle(float a, float b, float t) {
    // From 350 to 10 the difference -340 wraps to 20, so t = 0.5 gives 360 rather than 0.
    float delta = Repeat(b - a, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    return a + delta * Clamp01(t);
}

float Mathf::InverseLerp(float a, float b, float v) {
    // Equal ends would divide by zero. Reversed ends work: a = 10, b = 0, v = 2.5 gives 0.75.
    if (a == b) return 0.0f;
    return Clamp01((v - a) / (b - a));
}

float Mathf::MoveTowards(float current, float target, float maxDelta) {
    if (Abs(target - current) <= maxDelta) return target;
    // A negative maxDelta fails the test above and moves current away from target.
    return current + Sign(target - current) * maxDelta;
}

float Mathf::MoveTowardsAngle(float current, float target, float maxDelta) {
    float delta = DeltaAngle(current, target);
    if (-maxDelta < delta && delta < maxDelta) return target;
    return MoveTowards(current, current + delta, maxDelta);
}

float Mathf::DeltaAngle(float current, float target) {
    float delta = Repeat(target - current, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
}

float Mathf::SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    t = -2.0f * t * t * t + 3.0f * t * t;
    return to * t + from * (1.0f - t);
}

bool Mathf::Approximately(float a, float b) {
    // The second bound is there for zeros: with the relative one alone, 0 < 0 would make two zeros
    // differ.
    return Abs(b - a) < Max(1e-6f * Max(Abs(a), Abs(b)), Epsilon * 8.0f);
}

float Mathf::SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed,
                        float deltaTime) {
    smoothTime = Max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float originalTo = target;
    float maxChange = maxSpeed * smoothTime;
    change = Clamp(change, -maxChange, maxChange);
    // Moves the goal to match the clamped distance; originalTo keeps the real one for the
    // overshoot test.
    target = current - change;
    float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * exp;
    float output = target + (change + temp) * exp;
    // Never overshoot the target.
    if ((originalTo - current > 0.0f) == (output > originalTo)) {
        output = originalTo;
        // output already equals originalTo here, so the spring comes to rest; the test keeps a
        // zero deltaTime out of the division.
        velocity = deltaTime > 0.0f ? (output - originalTo) / deltaTime : 0.0f;
    }
    return output;
}

float Mathf::SmoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed) {
    return SmoothDamp(current, target, velocity, smoothTime, maxSpeed, Time::deltaTime());
}

float Mathf::Repeat(float t, float length) {
    if (length == 0.0f) return 0.0f;
    // floor rather than truncation lifts negative input: -30 over 360 gives 330. Rounding can
    // yield length itself, as for -1e-9, which DeltaAngle then folds to 0.
    return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}

float Mathf::PingPong(float t, float length) {
    if (length == 0.0f) return 0.0f;
    t = Repeat(t, length * 2.0f);
    return length - Abs(t - length);
}

int Mathf::NextPowerOfTwo(int v) {
    if (v <= 1) return 1;
    // Subtracting 1 first lets an exact power map to itself: 8 becomes 7, then 8 again, while 5
    // becomes 4, is filled to 7 and gives 8.
    unsigned u = static_cast<unsigned>(v) - 1;
    u |= u >> 1; u |= u >> 2; u |= u >> 4; u |= u >> 8; u |= u >> 16;
    return u >= static_cast<unsigned>(INT_MAX) ? INT_MAX : static_cast<int>(u + 1);
}

int Mathf::ClosestPowerOfTwo(int v) {
    int next = NextPowerOfTwo(v);
    int prev = next >> 1;
    if (prev == 0) return next;
    // A tie goes to the lower power: 6 lies 2 from both 4 and 8 and gives 4.
    return (next - v) < (v - prev) ? next : prev;
}

} // namespace engine
