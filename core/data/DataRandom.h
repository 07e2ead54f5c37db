#pragma once
// Random draws of the data layer (a random worker kind, arena bot opponents),
// kept behind one function so they use the game's shared generator.
#include <cstdint>

namespace game {

/// An integer from minInclusive to maxExclusive; minInclusive when the range is empty.
int RandomRangeInt(int minInclusive, int maxExclusive);
/// Makes the draws repeatable. Tests only.
void SeedDataRandomForTests(uint32_t seed);

} // namespace game
