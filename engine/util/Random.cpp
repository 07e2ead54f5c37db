/*
 * Every draw here ends in NextUInt, which steps one process-wide 128-bit state held in Current().
 * Seeded fills that state from an int, and state() and SetState copy it out and back, so a saved
 * sequence can be replayed. value() and the Range overloads scale the raw bits, and the shapes and
 * rotations are built on those. Adding, dropping or reordering a draw therefore shifts the numbers
 * all later callers get.
 */
#include "engine/util/Random.h"

#include <cmath>

namespace engine {
namespace {

// Advances x through the reference, so Seeded gets two different words from back-to-back calls.
uint64_t SplitMix64(uint64_t& x) {
    uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

Random::State Seeded(int seed) {
    uint64_t x = static_cast<uint64_t>(static_cast<int64_t>(seed));
    uint64_t a = SplitMix64(x), b = SplitMix64(x);
    Random::State s{static_cast<uint32_t>(a), static_cast<uint32_t>(a >> 32), static_cast<uint32_t>(b),
                    static_cast<uint32_t>(b >> 32)};
    if ((s.s0 | s.s1 | s.s2 | s.s3) == 0) s.s0 = 1;  // xorshift must never be all zero
    return s;
}

Random::State& Current() {
    static Random::State state = Seeded(0);
    return state;
}

} // namespace

void Random::InitState(int seed) { Current() = Seeded(seed); }
Random::State Random::state() { return Current(); }
void Random::SetState(const State& s) {
    Current() = s;
    if ((s.s0 | s.s1 | s.s2 | s.s3) == 0) Current().s0 = 1;
}

uint32_t Random::NextUInt() {
    State& s = Current();
    // Taken before the words move down, because the next line overwrites s0.
    uint32_t t = s.s0 ^ (s.s0 << 11);
    s.s0 = s.s1;
    s.s1 = s.s2;
    s.s2 = s.s3;
    s.s3 = s.s3 ^ (s.s3 >> 19) ^ t ^ (t >> 8);
    return s.s3;
}

float Random::value() {
    // 24 bits map exactly onto floats; dividing by 2^24 - 1 reaches both 0 and 1.
    return static_cast<float>(NextUInt() >> 8) / 16777215.0f;
}

float Random::Range(float min, float max) { return min + (max - min) * value(); }

int Random::Range(int min, int max) {
    // Returns without drawing, so an empty range leaves the sequence where it was.
    if (max <= min) return min;
    // Widened to 64 bits because the span of the full int range, 4294967295, does not fit in an
    // int.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - static_cast<int64_t>(min));
    // Scales by multiply and shift: with span 6, a raw 0x80000000 gives 3 and 0xFFFFFFFF gives 5,
    // so max is never returned.
    uint64_t pick = (static_cast<uint64_t>(NextUInt()) * span) >> 32;
    return static_cast<int>(static_cast<int64_t>(min) + static_cast<int64_t>(pick));
}

size_t Random::PickIndex(size_t count) { return static_cast<size_t>(Range(0, static_cast<int>(count))); }

Vector2 Random::insideUnitCircle() {
    // Points of the enclosing square outside the circle are thrown away, so the number of draws
    // varies from call to call.
    for (;;) {
        Vector2 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (p.sqrMagnitude() <= 1.0f) return p;
    }
}

Vector3 Random::insideUnitSphere() {
    for (;;) {
        Vector3 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
        if (p.sqrMagnitude() <= 1.0f) return p;
    }
}

Vector3 Random::onUnitSphere() {
    for (;;) {
        Vector3 p = insideUnitSphere();
        float sqr = p.sqrMagnitude();
        // Points very near the centre are redrawn, since dividing by a length close to zero would
        // give no usable direction.
        if (sqr > 1e-6f) return p / std::sqrt(sqr);
    }
}

Quaternion Random::rotationUniform() {
    // Shoemake's method.
    float u1 = value(), u2 = value() * 2.0f * Mathf::PI, u3 = value() * 2.0f * Mathf::PI;
    float a = std::sqrt(1.0f - u1), b = std::sqrt(u1);
    return Quaternion(a * std::sin(u2), a * std::cos(u2), b * std::sin(u3), b * std::cos(u3)).normalized();
}

} // namespace engine
