#pragma once
// The game's own named layers, next to the engine's built-in ones. Named at start-up
// and again with every fresh run of the process state, so lookups by name never fail.
#include "core/config/ConfigValues.h"

namespace game {

/// The layer portraits are drawn on by the texture camera.
inline constexpr int kRenderTextureLayer = 8;
/// Resource sources that harvesters' overlaps look for.
inline constexpr int kHarvestableLayer = 9;
/// Enemies and their herds.
inline constexpr int kEnemyLayer = 10;
/// Walls and other obstacles of the camp.
inline constexpr int kEnvironmentLayer = 11;
/// The rider (and its squad), which enemy bombs aim at.
inline constexpr int kPlayerLayer = 12;
/// The camp's workers, which enemy bombs aim at too.
inline constexpr int kWorkerLayer = 13;

/// Names the game's layers in the engine's layer table.
void NameGameLayers();

/// The query mask of an authored list of layer names (names no layer has add nothing).
int LayerMaskOf(const game::LayerMask& names);

} // namespace game
