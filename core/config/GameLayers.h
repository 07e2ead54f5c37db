#pragma once
// The game's named physics layers (the engine knows only its default ones),
// and the conversion of an authored list of layer names into a query mask.
// Documents may name these layers once Register has run, or give their numbers.
#include "core/config/ConfigValues.h"

namespace game::layers {

inline constexpr int Harvestable = 8;
inline constexpr int Enemy = 9;
inline constexpr int Environment = 10;

/// Names the game's layers (again after an engine reset restored the defaults).
void Register();
/// The mask of the named layers, registering the game's layers first.
int MaskOf(const game::LayerMask& names);

} // namespace game::layers
