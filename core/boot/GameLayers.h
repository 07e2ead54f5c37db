#pragma once
// The game's own named layers, next to the engine's built-in ones. Named at start-up
// and again with every fresh run of the process state, so lookups by name never fail.
#include <string>
#include <vector>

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

/// LayerMaskOf for a caller that asks every frame: the mask is worked out again only
/// when the list differs from the last one asked or a layer has been renamed since.
class KeptLayerMask {
public:
    /// Inline: callers ask every frame, and the names and the list almost always stand.
    int Of(const game::LayerMask& names) {
        if (known_ && namesVersion_ == engine::LayerMask::NamesVersion() && names_ == names.layers) return mask_;
        return Find(names);
    }

private:
    int Find(const game::LayerMask& names);

    std::vector<std::string> names_;
    unsigned namesVersion_ = 0;
    bool known_ = false;
    int mask_ = 0;
};

} // namespace game
