/*
 * Draws integers from one generator shared by the whole program, so seeding it once determines the
 * draws that follow.
 */
#include "core/data/DataRandom.h"

#include <random>

namespace game {
namespace {

std::mt19937& Generator() {
    static std::mt19937 generator{std::random_device{}()};
    return generator;
}

} // namespace

int RandomRangeInt(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // The distribution includes both ends: 0 and 4 draw 0 to 3.
    std::uniform_int_distribution<int> draw(minInclusive, maxExclusive - 1);
    return draw(Generator());
}

void SeedDataRandomForTests(uint32_t seed) { Generator().seed(seed); }

} // namespace game
