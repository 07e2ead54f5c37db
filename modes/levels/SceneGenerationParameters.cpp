/*
 * Fills the noise map a level is built from and takes over the map pin's data. SetData has to run
 * before the map is generated, because the noise is sampled from the Seed it draws.
 */
#include "modes/levels/SceneGenerationParameters.h"

#include <algorithm>

#include "engine/math/Mathf.h"
#include "engine/util/Random.h"
#include "modes/levels/PerlinNoise.h"

namespace game {

std::vector<float> SceneGenerationParameters::GeneratePerlinNoise() const {
    const int32_t tiles = TileCount();
    std::vector<float> noise(static_cast<size_t>(tiles) * static_cast<size_t>(tiles));
    // A zero detail would divide by zero; it samples the lattice point at Seed instead.
    const float detail = NoiseDetail != 0.0f ? NoiseDetail : 1.0f;
    for (int32_t i = 0; i < tiles; ++i) {
        // With a detail of 8, column 12 samples Seed + 1.5, so one noise lattice step spans 8
        // tiles.
        const float x = Seed + static_cast<float>(i) / detail;
        for (int32_t j = 0; j < tiles; ++j)
            noise[static_cast<size_t>(i + j * tiles)] = PerlinNoise::Cell(x, Seed + static_cast<float>(j) / detail);
    }
    return noise;
}

std::vector<float> ModeGenerationParameters::GeneratePerlinNoise() const {
    std::vector<float> noise = SceneGenerationParameters::GeneratePerlinNoise();
    const int32_t tiles = TileCount();
    // A radius of 20 over tiles of 2 gives c = 10; on a 256 map h is 128, so columns and rows 118
    // to 137 are zeroed. The clamps below keep a map smaller than the square within its array.
    const int32_t c = engine::Mathf::RoundToInt(StartClearingRadius / TileSize);
    const int32_t h = tiles / 2;
    for (int32_t i = std::max(h - c, 0); i < std::min(h + c, tiles); ++i)
        for (int32_t j = std::max(h - c, 0); j < std::min(h + c, tiles); ++j)
            noise[static_cast<size_t>(i + j * tiles)] = 0.0f;
    return noise;
}

void ModeGenerationParameters::SetData(std::shared_ptr<ExpeditionPinData> pinData) {
    // Drawn ahead of the pin check, so a level without a pin varies too.
    Seed = static_cast<float>(engine::Random::Range(-9999, 9999));
    if (!pinData) return;
    pin_ = std::move(pinData);
    DinoObjective = pin_->TargetDinoId;
    Terrain = pin_->TerrainType;
}

std::vector<std::string>& ModeGenerationParameters::DinoList() { return pin_ ? pin_->PossibleDinoIds : Dinos; }

} // namespace game
