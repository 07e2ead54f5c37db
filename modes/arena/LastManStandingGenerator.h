#pragma once
// The arena's island: a generated circle of resources, decorations, trunk
// batches and wild groups, with the player and every bot on a ring of cleared
// start squares, each with its team tag and squad. The generator hands the bots
// to the match controller, runs the opening and, for the rest of the scene,
// closes the safe circle down to its minimum diameter.
#include <cstdint>
#include <string>
#include <vector>

#include "core/MonoBehaviourSingleton.h"
#include "engine/loop/Routine.h"
#include "engine/math/Vector3.h"
#include "engine/object/Ref.h"
#include "engine/scene/Fields.h"
#include "modes/levels/LevelGeneration.h"
#include "modes/levels/SceneGenerationParameters.h"

namespace game {

class LastManStandingObjectiveController;

struct LastManStandingGenerationParameters : SceneGenerationParameters {
    /// Half-width in tiles of the square cleared around a start position.
    static constexpr int32_t PlayerClearingSize = 4;
    static constexpr float TileSize = 2.0f;
    static constexpr int32_t ClearingMinSize = 4;
    static constexpr float ClearingThresholdUpper = 0.1f;
    static constexpr float ClearingThresholdLower = 0.08f;

    /// Participants, the player included (below 1 reads 1).
    int32_t PlayerCount = 8;
    int32_t MinCircleDiameter = 30;
    /// Units of diameter lost per second.
    float CircleClosingSpeed = 1.0f;
    /// One start per participant; filled by GeneratePerlinNoise.
    mutable std::vector<engine::Vector3> PlayerSpawnLocations;

    int32_t Participants() const { return PlayerCount < 1 ? 1 : PlayerCount; }
    /// A new Seed in [-9999, 9999), the start list sized, the terrain kind.
    void SetData(TerrainType terrainType);
    /// The base map with a 9 x 9-tile square zeroed (clipped at the grid's edge) around each
    /// start: participant i at 360 / count x i degrees from +z towards +x, at 30 % to 80 % of the radius.
    std::vector<float> GeneratePerlinNoise() const override;
};

STONECLAW_RECORD(LastManStandingGenerationParameters, FIELD(Tiles), FIELD(NoiseDetail), FIELD(Terrain), FIELD(Dinos),
                 FIELD(Seed), FIELD(PlayerCount), FIELD(MinCircleDiameter), FIELD(CircleClosingSpeed));

/// What the last arena build made, for the console and the tests.
struct ArenaSummary {
    LevelSummary level;
    int32_t Bots = 0;
    int32_t BotSquadMembers = 0;
    int32_t PlayerIndex = -1;
};

class LastManStandingGenerator : public MonoBehaviourSingleton<LastManStandingGenerator>,
                                 public LevelGeneratorFields {
public:
    /// Carries the LastManStandingObjectiveController; every level object is placed under it.
    engine::PrefabRef ControllerPrefab;
    /// A bot participant (MultiplayerBotStatController and MultiplayerBotAIController).
    engine::PrefabRef EnemyPrefab;
    LastManStandingGenerationParameters GenerationParameters;

    ArenaSummary summary;
    LastManStandingObjectiveController* controller() const { return controller_.Get(); }
    const std::vector<std::string>& CachedPlayerSquadMembers() const { return cachedPlayerSquadMembers_; }

    static engine::Routine Generate(engine::Ref<LastManStandingGenerator> self,
                                    LastManStandingGenerationParameters parameters);

    /// The player's filled squad ids (cached at the first call); for a bot, the first
    /// 0 .. n - 1 of them (none before the player's call).
    std::vector<std::string> GetSquadMembers(bool player);
    /// Members around the follower at 2 units, one per id, at 360 / slots x k degrees; they share its team.
    int32_t SpawnSquad(engine::Transform* follower, const std::vector<std::string>& squadMembers,
                       const std::string& teamTag, bool isPlayer);

protected:
    void AwakeSingleton() override;
    void Start() override;
    void Update() override;

private:
    engine::Ref<LastManStandingObjectiveController> controller_;
    std::vector<std::string> cachedPlayerSquadMembers_;
};

} // namespace game
