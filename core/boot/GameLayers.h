#pragma once
// The game's own named layers, next to the engine's built-in ones. Named at start-up
// and again with every fresh run of the process state, so lookups by name never fail.

namespace game {

/// The layer portraits are drawn on by the texture camera.
inline constexpr int kRenderTextureLayer = 8;

/// Names the game's layers in the engine's layer table.
void NameGameLayers();

} // namespace game
