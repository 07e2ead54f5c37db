#pragma once
// The one shared random generator (xorshift128, seeded through splitmix64), so a
// seeded run draws the same numbers on every machine. Float ranges include both
// ends; integer ranges exclude the upper end and give the lower end when the
// upper one is not above it. A uniform choice among a list's entries goes
// through PickIndex or Pick, so every such draw takes the same numbers.
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <ranges>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace engine {

class Random {
public:
    /// Generator state, to save and restore a sequence.
    struct State {
        uint32_t s0, s1, s2, s3;
        bool operator==(const State&) const = default;
    };

    /// Reseeds the shared generator. The process starts as if InitState(0) had run.
    static void InitState(int seed);
    static State state();
    static void SetState(const State& s);

    /// Uniform in [0, 1], both ends included.
    static float value();
    /// Uniform in [min, max], both ends included (either order).
    static float Range(float min, float max);
    /// Uniform in [min, max); min when max <= min.
    static int Range(int min, int max);
    /// Uniform index in [0, count): the one draw Range(0, count) makes; 0, drawing nothing,
    /// when count is 0.
    static size_t PickIndex(size_t count);
    /// A uniformly chosen entry of a non-empty list (one PickIndex draw).
    template <std::ranges::random_access_range R>
        requires std::ranges::sized_range<R>
    static decltype(auto) Pick(R&& items) {
        return std::ranges::begin(items)[static_cast<std::ranges::range_difference_t<R>>(
            PickIndex(static_cast<size_t>(std::ranges::size(items))))];
    }
    /// Uniform point inside (or on) the unit circle.
    static Vector2 insideUnitCircle();
    /// Uniform point inside (or on) the unit sphere.
    static Vector3 insideUnitSphere();
    /// Uniform point on the unit sphere.
    static Vector3 onUnitSphere();
    /// Uniformly distributed rotation.
    static Quaternion rotationUniform();
    /// Next raw 32 bits.
    static uint32_t NextUInt();
};

} // namespace engine
