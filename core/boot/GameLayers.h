#pragma once
// The game's own named layers, next to the engine's built-in ones. Named at start-up
// and again with every fresh run of the process state, so lookups by name never fail.
#include <cstdint>

#include "core/config/ConfigValues.h"
#include "engine/object/LayerMask.h"

namespace game {

/// The layer portraits are drawn on by the texture camera.
inline constexpr int kRenderTextureLayer = 8;
/// Resource sources that harvesters' overlaps look for.
inline constexpr int kHarvestableLayer = 9;
/// Enemies and their herds.
inline constexpr int kEnemyLayer = 10;
/// Walls and other obstacles of the camp.
inline constexpr int kEnvironmentLayer = 11;
/// The rider and its squad members.
inline constexpr int kPlayerLayer = 12;
/// The camp's building workers.
inline constexpr int kWorkerLayer = 13;

/// Names the game's layers in the engine's layer table.
void NameGameLayers();

/// The query mask of an authored list of layer names (names no layer has add nothing).
int LayerMaskOf(const game::LayerMask& names);

/// LayerMaskOf for a caller that asks every frame: the mask is worked out again only when
/// the list is another one (or the same one with other contents: its stamp tells) or a layer
/// has been renamed since.
class KeptLayerMask {
public:
    int Of(const game::LayerMask& names) {
        if (stamp_ != names.stamp() || namesVersion_ != engine::LayerMask::NamesVersion()) [[unlikely]]
            Refresh(names);
        return mask_;
    }

private:
    void Refresh(const game::LayerMask& names);

    uint64_t stamp_ = 0; // no list has it: nothing kept yet
    unsigned namesVersion_ = 0;
    int mask_ = 0;
};

} // namespace game
