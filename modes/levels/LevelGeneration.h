#pragma once
// The passes the expedition and hunting-ground generators share: rocks,
// trunk batches, resources, decorations and clearings over the noise map, the
// exchange stands, the enemy groups' enemies and the squad beside the player.
// The routines take a pointer to the build; it lives in the frame of the
// generator's routine that awaits them.
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/loop/Routine.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"
#include "modes/levels/SceneGenerationParameters.h"

namespace game {

class CircleLandController;
class EnemyGroupController;
struct DinoData;

/// What a built level holds, for the console and the tests.
struct LevelSummary {
    float Seed = 0.0f;
    int32_t Tiles = 0;
    int32_t Rocks = 0;
    int32_t Resources = 0;
    int32_t Decorations = 0;
    int32_t TrunkBatches = 0;
    /// Clearings found by the main pass, before the stands took theirs.
    int32_t Clearings = 0;
    int32_t ExchangeStands = 0;
    int32_t Groups = 0;
    int32_t SquadMembers = 0;
    /// The routine has reached its end.
    bool Finished = false;
};

/// The generators' shared authored fields.
struct LevelGeneratorFields {
    /// One record per terrain kind; at least one.
    std::vector<ExpeditionTerrainParameters> TerrainParameters;
    /// The ground; it takes the terrain record's material.
    engine::Ref<engine::GameObject> TerrainRenderer;
    /// Waits a frame at the passes' steps, so the level is seen growing.
    bool FrameDelayWhenGenerating = false;
    /// Dialogue played when the level is ready.
    std::string DialogId;
    /// The circle that carves the trunk batches around the player.
    engine::PrefabRef UpdateCircleClipper;
};

struct LevelBuild {
    std::vector<float> noise;
    int32_t tiles = 0;
    float halfSize = 0.0f;
    ExpeditionTerrainParameters terrain;
    bool frameDelay = false;
    /// Parent of what the passes create (none: the scene root).
    engine::Ref<engine::Transform> parent;
    bool hasParent = false;
    int32_t rockClearingTiles = 5;
    int32_t clearingRockTiles = 1;
    int32_t clearingDinoTiles = 4;
    float bandLower = 0.0f;
    float bandUpper = 0.0f;
    /// Shared by rocks and decorations; accumulates random turns.
    engine::Quaternion rotation = engine::Quaternion::identity();
    std::vector<std::pair<engine::Vector3, float>> clearingPositions;
    std::map<std::string, std::string, std::less<>> enemyPrefabDictionary;
    engine::Ref<CircleLandController> circle;
    LevelSummary summary;

    float& cell(int32_t i, int32_t j) { return noise[static_cast<size_t>(i + j * tiles)]; }
    engine::Vector3 TilePosition(int32_t x, int32_t y) const;
    bool IsInside(const engine::Vector3& position) const;
    /// The parent's transform, or null for the root; false when the parent was set and is gone.
    bool ParentAlive() const { return !hasParent || static_cast<bool>(parent); }
};

namespace levels {

/// The first record of the terrain kind, else the first record; null for an empty list.
ExpeditionTerrainParameters* ChooseTerrain(std::vector<ExpeditionTerrainParameters>& records, TerrainType terrain);
/// Gives the ground the record's material.
void ApplyMaterial(engine::GameObject* terrainRenderer, const ExpeditionTerrainParameters& record);
/// Appends the noise-shuffled dinosaur table's entries 1 .. MaxDinosaurInExpeditions to the
/// candidates and makes entry 0 the objective. A table too short for it is logged and gives
/// what it has.
void AppendFallbackDinos(ModeGenerationParameters& parameters, const std::vector<float>& noise);

engine::Routine RockPass(LevelBuild* build);
void PlaceTrunkBatches(LevelBuild& build);
engine::Routine MainPass(LevelBuild* build);
void PlaceExchangeStands(LevelBuild& build, const std::vector<engine::PrefabRef>& exchangePrefabs);

/// The dinosaur of a group: the row of `id`, or, for an id without row, one drawn anew from
/// the candidates; null when neither gives a row.
const DinoData* GroupDino(const std::string& id, const std::vector<std::string>& candidates);
/// The enemy template of the dinosaur ("<prefab>_enemy"), asked of the configuration once a
/// kind; empty when there is none (logged).
const std::string& EnemyTemplate(LevelBuild& build, const DinoData& dino);
/// A group of the "enemy_group_controller" template at the clearing, dropping the dinosaur's
/// eggs, with 2 to 4 enemies scattered up to `scatter` units; null without the template. The
/// enemies stay empty without an enemy template.
EnemyGroupController* CreateGroup(LevelBuild& build, const engine::Vector3& at, const DinoData& dino, float scatter,
                                  float difficulty, bool scale);

/// One member per filled squad slot, around the player, each following it.
int32_t SpawnSquad();

/// A yaw of `degrees` about the vertical axis.
engine::Quaternion Yaw(float degrees);

} // namespace levels
} // namespace game
