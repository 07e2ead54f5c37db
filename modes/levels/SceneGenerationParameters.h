#pragma once
// The records that drive the generated levels: the grid and noise settings
// every generated scene shares, the expedition and hunting-ground records with
// their fixed spacing and clearing band, and one record per terrain kind with
// the templates and thresholds that decide what stands on a tile.
//
// The noise map holds Tiles x Tiles cells, index i + j x Tiles (i the column
// along world x, j the row along world z); tile (i, j) stands at
// (i x TileSize - halfSize, 0, j x TileSize - halfSize). A cell of 0 marks a
// tile on which nothing more may be placed.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/data/AdventureRecords.h"
#include "core/data/TerrainTypeNames.h"
#include "engine/scene/ContentRef.h"
#include "engine/scene/Fields.h"

namespace game {

struct SceneGenerationParameters {
    static constexpr int32_t DinoGroupSizeMin = 2;
    /// Exclusive: a group has 2, 3 or 4 enemies.
    static constexpr int32_t DinoGroupSizeMax = 5;

    int32_t Tiles = 256;
    /// Divisor of the tile index when sampling the noise; larger gives broader features.
    float NoiseDetail = 8.0f;
    TerrainType Terrain = TerrainType::Valley;
    /// Dinosaur ids the enemy groups are drawn from.
    std::vector<std::string> Dinos;
    /// Offset added to both noise coordinates.
    float Seed = 0.0f;

    SceneGenerationParameters() = default;
    SceneGenerationParameters(const SceneGenerationParameters&) = default;
    SceneGenerationParameters& operator=(const SceneGenerationParameters&) = default;
    virtual ~SceneGenerationParameters() = default;

    /// Tiles x Tiles cells of noise in [0, 1], sampled at (Seed + i / NoiseDetail, Seed + j / NoiseDetail).
    virtual std::vector<float> GeneratePerlinNoise() const;
    /// Cells per side, never below 0.
    int32_t TileCount() const { return Tiles > 0 ? Tiles : 0; }
};

/// What the expedition and hunting-ground records share: the pin they copy and
/// the cleared start square.
struct ModeGenerationParameters : SceneGenerationParameters {
    static constexpr float TileSize = 2.0f;
    static constexpr float ClearingRockDistance = 2.0f;
    static constexpr float StartClearingRadius = 20.0f;
    static constexpr float RockClearingRadius = 10.0f;

    /// Exchange-order stands that may be placed in clearings.
    std::vector<engine::PrefabRef> ExchangePrefabs;
    /// Dinosaur id of the objective (the pin's target).
    std::string DinoObjective;

    /// The base map with the StartClearingRadius square at the centre zeroed.
    std::vector<float> GeneratePerlinNoise() const override;
    /// Draws a new Seed in [-9999, 9999); with a pin, takes its candidates (the pin's own
    /// list, see DinoList), its target and its terrain kind.
    void SetData(std::shared_ptr<ExpeditionPinData> pinData);
    /// The candidate list in use: the pin's own list once SetData was given a pin, so what
    /// the generator appends reaches the pin; else Dinos.
    std::vector<std::string>& DinoList();
    const std::shared_ptr<ExpeditionPinData>& pin() const { return pin_; }

    virtual float ClearingDinoDistance() const = 0;
    virtual float ClearingThresholdUpper() const = 0;
    virtual float ClearingThresholdLower() const = 0;

private:
    std::shared_ptr<ExpeditionPinData> pin_;
};

struct ExpeditionGenerationParameters : ModeGenerationParameters {
    float ClearingDinoDistance() const override { return 8.0f; }
    float ClearingThresholdUpper() const override { return 0.1f; }
    float ClearingThresholdLower() const override { return 0.08f; }
};

struct HuntingGroundGenerationParameters : ModeGenerationParameters {
    float ClearingDinoDistance() const override { return 12.0f; }
    float ClearingThresholdUpper() const override { return 0.13f; }
    float ClearingThresholdLower() const override { return 0.07f; }
};

/// The templates and thresholds of one terrain kind.
struct ExpeditionTerrainParameters {
    TerrainType Type = TerrainType::Valley;
    /// Name of the ground material.
    std::string Material;
    /// Ordered from low to high noise.
    std::vector<engine::PrefabRef> RockPrefabs;
    std::vector<engine::PrefabRef> ResourcePrefabs;
    /// Chosen at random.
    std::vector<engine::PrefabRef> DecorationPrefabs;
    /// None: no trunks.
    engine::PrefabRef DestructableTrunBatch;
    int32_t DestructableTrunkBatchMaxCount = 0;
    float RockThreshold = 0.7f;
    /// Recomputed by the generator from RockThreshold.
    float ResourceThreshold = 0.0f;
    float DecorationThreshold = 0.0f;
    int32_t ExchangeOrdersCount = 2;
};

STONECLAW_RECORD(ExpeditionTerrainParameters, FIELD(Type), FIELD(Material), FIELD(RockPrefabs),
                 FIELD(ResourcePrefabs), FIELD(DecorationPrefabs), FIELD(DestructableTrunBatch),
                 FIELD(DestructableTrunkBatchMaxCount), FIELD(RockThreshold), FIELD(ExchangeOrdersCount));
STONECLAW_RECORD(ExpeditionGenerationParameters, FIELD(Tiles), FIELD(NoiseDetail), FIELD(Terrain), FIELD(Dinos),
                 FIELD(Seed), FIELD(ExchangePrefabs), FIELD(DinoObjective));
STONECLAW_RECORD(HuntingGroundGenerationParameters, FIELD(Tiles), FIELD(NoiseDetail), FIELD(Terrain), FIELD(Dinos),
                 FIELD(Seed), FIELD(ExchangePrefabs), FIELD(DinoObjective));

} // namespace game
