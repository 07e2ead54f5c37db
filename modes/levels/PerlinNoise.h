#pragma once
// Two-dimensional improved gradient noise in single precision: the classic
// permutation doubled, a quintic fade and eight gradients chosen by the hash.
// Raw values lie in about [-1, 1] and are 0 on every lattice point; Cell maps
// them to the [0, 1] values the level thresholds are tuned for.
namespace game {

class PerlinNoise {
public:
    /// The raw noise at (x, y), about -1 to 1; exactly 0 at integer coordinates.
    static float Noise(float x, float y);
    /// clamp(0.5 + 0.7 x Noise(x, y), 0, 1): a lattice point reads 0.5.
    static float Cell(float x, float y);
};

} // namespace game
