/*
 * Builds the arena in one coroutine, then shrinks its circle frame by frame. AwakeSingleton fixes
 * the participant count, seed and terrain and starts Generate on a copy of the parameters.
 * Generate makes the noise map, runs the shared level pass, adds wild groups, places the
 * participants with their squads, and registers the bots with the match controller before calling
 * its Init. Input is off while it does so. Update shares controller_ with the coroutine and starts
 * the showdown through it once the circle is small enough.
 */
#include "modes/arena/LastManStandingGenerator.h"

#include <algorithm>
#include <cmath>

#include "camp/harvest/HarvesterController.h"
#include "core/config/ConfigAssets.h"
#include "core/config/GameConfig.h"
#include "core/config/TemplateIds.h"
#include "core/data/DataLoader.h"
#include "core/data/GameUtils.h"
#include "core/scene/SceneAttachment.h"
#include "core/scene/SceneCache.h"
#include "core/util/Utils.h"
#include "engine/loop/Time.h"
#include "engine/math/Mathf.h"
#include "engine/object/LayerMask.h"
#include "engine/object/Lifetime.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Prefabs.h"
#include "engine/util/Debug.h"
#include "engine/util/Random.h"
#include "modes/arena/LastManStandingObjectiveController.h"
#include "modes/arena/MultiplayerBotStatController.h"
#include "modes/squad/PlayerSquadController.h"
#include "modes/squad/SquadMemberAIController.h"
#include "modes/squad/SquadMemberBotStatController.h"
#include "screens/modes/ArenaOverlays.h"
#include "ui/widgets/ContextUIAttacher.h"
#include "ui/panels/DialogPanelController.h"
#include "world/anchor/AnchorGameObject.h"
#include "world/camera/CameraController.h"
#include "world/camera/CameraHighlightController.h"
#include "world/characters/HPController.h"
#include "world/combat/PlayerAttackControllers.h"
#include "world/enemies/EnemyGroupController.h"
#include "world/enemies/EnemyGroupEggDropper.h"
#include "world/enemies/NPCEnemyController.h"
#include "world/land/CircleLandController.h"
#include "world/player/PlayerController.h"
#include "world/player/PlayerLevelXPController.h"
#include "world/player/PlayerSpawnerController.h"
#include "world/stats/PlayerStatController.h"

namespace game {

namespace {

constexpr float kTwoPi = 6.2831855f;

// Without a highlight controller this reads as not animating, so neither Update nor the opening's
// wait loop can hang in a scene that lacks one.
bool HighlightAnimating() {
    CameraHighlightController* highlight = CameraHighlightController::Instance();
    return highlight != nullptr && highlight->IsAnimating();
}

void Block(const void* key, bool on) {
    if (CameraHighlightController* highlight = CameraHighlightController::Instance()) {
        if (on)
            highlight->AddBlocker(key);
        else
            highlight->RemoveBlocker(key);
    }
}

engine::Transform* ParentOf(const LevelBuild& build) { return build.hasParent ? build.parent.Get() : nullptr; }

/// Arena groups fight wherever the camera is, show no widget and drop nothing.
void ConfigureArenaGroup(EnemyGroupController& group) {
    group.CooldownTimer = 10.0f;
    group.OnKillItemCount = 0;
    group.ActivationDistance = 99999.0f;
    group.DisableKilledEnemyDelay = 5.0f;
    group.ForceRespawnAfter = 5.0f;
    if (auto* attacher = group.GetComponent<ContextUIAttacher>()) engine::Destroy(attacher);
    if (auto* dropper = group.GetComponent<EnemyGroupEggDropper>()) engine::Destroy(dropper);
}

} // namespace

// ---- parameters ----

void LastManStandingGenerationParameters::SetData(TerrainType terrainType) {
    Seed = static_cast<float>(engine::Random::Range(-9999, 9999));
    PlayerSpawnLocations.assign(static_cast<size_t>(Participants()), engine::Vector3());
    Terrain = terrainType;
}

// Besides returning the map, this writes PlayerSpawnLocations, which is mutable because the method
// is const. Generate reads the starts later from the same parameters object, so this has to run
// before a participant is placed.
std::vector<float> LastManStandingGenerationParameters::GeneratePerlinNoise() const {
    std::vector<float> noise = SceneGenerationParameters::GeneratePerlinNoise();
    const int32_t tiles = TileCount();
    if (PlayerCount < 1 || tiles == 0) return noise;
    const int32_t count = PlayerCount;
    PlayerSpawnLocations.resize(static_cast<size_t>(count));
    const int32_t h = tiles / 2;
    for (int32_t i = 0; i < count; ++i) {
        // Equal angles give each participant its own direction whatever its radius. With 8 of
        // them, i = 2 is a quarter turn, so s is 1, c is about 0 and the start lies on +x.
        const float theta = kTwoPi / static_cast<float>(count) * static_cast<float>(i);
        // r counts tiles, not units. On a map of 100 tiles it falls between 15 and 40; the factor
        // 2 below is the tile size, so the start lies 30 to 80 units from the centre.
        const float r = engine::Random::Range(0.3f, 0.8f) * static_cast<float>(tiles) * 0.5f;
        const float s = std::sin(theta);
        const float c = std::cos(theta);
        PlayerSpawnLocations[static_cast<size_t>(i)] = engine::Vector3(2.0f * r * s, 0.0f, 2.0f * r * c);
        const int32_t cx = h + engine::Mathf::RoundToInt(r * s);
        const int32_t cz = h + engine::Mathf::RoundToInt(r * c);
        // Clamping both ends keeps the square inside the map, so a start near the rim clears fewer
        // tiles instead of writing into a neighbouring row or past the vector. With cx = 65 the
        // columns run from 61 to 69.
        for (int32_t a = std::max(cx - PlayerClearingSize, 0); a <= std::min(cx + PlayerClearingSize, tiles - 1); ++a)
            for (int32_t b = std::max(cz - PlayerClearingSize, 0); b <= std::min(cz + PlayerClearingSize, tiles - 1);
                 ++b)
                noise[static_cast<size_t>(a + b * tiles)] = 0.0f;
    }
    return noise;
}

// ---- generator ----

void LastManStandingGenerator::AwakeSingleton() {
    // Two units per tile, the same extent Generate later works out through halfSize, so 100 tiles
    // start with a circle 200 units wide.
    const float diameter = 2.0f * static_cast<float>(GenerationParameters.TileCount());
    if (CircleLandController* circle = CircleLandController::Instance())
        circle->OverrideDiameter(diameter, diameter, false);
    // The configured match size replaces the value stored on the component. It must be set before
    // SetData, which sizes the start list from it, and before the parameters are copied into
    // Generate.
    GenerationParameters.PlayerCount = GameConfig::Current().PlayersInMultiplayer;
    if (TerrainParameters.empty()) {
        engine::Debug::LogError("arena generation: the generator has no TerrainParameters record");
        return;
    }
    const auto pick = static_cast<size_t>(engine::Random::Range(0, static_cast<int>(TerrainParameters.size())));
    GenerationParameters.SetData(TerrainParameters[pick].Type);
    // Generate gets its own copy, so the starts and dinosaurs it fills in do not reach
    // GenerationParameters, and later edits there do not reach a running build. Update still reads
    // the member itself for the closing speed and minimum diameter.
    SceneAttachment::AttachCoroutine(Generate(engine::Ref<LastManStandingGenerator>(this), GenerationParameters));
}

void LastManStandingGenerator::Start() {
    PlayerController* player = PlayerController::Instance();
    if (!UpdateCircleClipper || player == nullptr) return;
    if (engine::GameObject* copy = engine::Prefabs::Instantiate(UpdateCircleClipper))
        copy->AddComponent<AnchorGameObject>()->AnchorTo(player->gameObject(), engine::Vector3(), false, true);
}

void LastManStandingGenerator::Update() {
    // The closing stands still while there is no player, a camera highlight runs or a panel is
    // open, so that time costs no ground.
    if (PlayerController::Instance() == nullptr || HighlightAnimating() || SceneCache::Instance().IsAnyPanelOpen())
        return;
    CircleLandController* circle = CircleLandController::Instance();
    if (circle == nullptr) return;
    // Going from 200 to 30 at 1 unit per second takes 170 seconds of unpaused play. The last step
    // may land just under the minimum; a later frame then starts the showdown, and IsShowdown
    // guards against a repeat.
    if (circle->GetDiameter() > static_cast<float>(GenerationParameters.MinCircleDiameter))
        circle->IncreaseDiameter(-(GenerationParameters.CircleClosingSpeed * engine::Time::deltaTime()), false);
    else if (controller_ && !controller_->IsShowdown())
        controller_->BeginShowdown();
}

std::vector<std::string> LastManStandingGenerator::GetSquadMembers(bool player) {
    if (player) {
        // Blank slots are dropped here, so positions in the cache are not slot numbers; SpawnSquad
        // maps them back for the player's own squad.
        if (cachedPlayerSquadMembers_.empty())
            for (const std::string& id : PlayerSquadController::Instance().SquadMembers())
                if (!id.empty()) cachedPlayerSquadMembers_.push_back(id);
        return cachedPlayerSquadMembers_;
    }
    // The upper bound is exclusive: with 3 cached ids a bot gets the first 0, 1 or 2 of them, not
    // the full squad.
    const int n = engine::Random::Range(0, static_cast<int>(cachedPlayerSquadMembers_.size()));
    return {cachedPlayerSquadMembers_.begin(), cachedPlayerSquadMembers_.begin() + n};
}

int32_t LastManStandingGenerator::SpawnSquad(engine::Transform* follower, const std::vector<std::string>& squadMembers,
                                             const std::string& teamTag, bool isPlayer) {
    if (follower == nullptr || squadMembers.empty()) return 0;
    const std::vector<std::string>& slots = PlayerSquadController::Instance().SquadMembers();
    const float slotCount = static_cast<float>(std::max<size_t>(slots.size(), 1));
    const std::string* memberTemplate = PrefabConfig::FindPrefab(TemplateIds::SquadMember);
    if (memberTemplate == nullptr) return 0;
    int32_t spawned = 0;
    for (size_t k = 0; k < squadMembers.size(); ++k) {
        // Spacing follows the number of slots, not of members, so a member's place does not shift
        // with squad size. With 4 slots, k = 1 is turned 90 degrees and k = 2 stands opposite k =
        // 0.
        const engine::Vector3 at = follower->position() + levels::Yaw(360.0f / slotCount * static_cast<float>(k)) *
                                                              engine::Vector3(2.0f, 0.0f, 0.0f);
        engine::GameObject* member = engine::Prefabs::Instantiate(*memberTemplate, at, engine::Quaternion::identity());
        if (member == nullptr) continue;
        if (auto* ai = member->GetComponent<SquadMemberAIController>()) ai->SetFollow(follower->gameObject(), 7.0f);
        if (auto* stats = member->GetComponent<SquadMemberBotStatController>()) {
            if (isPlayer) {
                // The slot of the (k + 1)-th filled entry, so the member loads its own slot's dinosaur.
                int32_t filled = -1;
                // With slots A, blank, B and k = 1, the blank is not counted because && stops
                // before ++filled, and the match falls on s = 2. This relies on the slots being
                // unchanged since GetSquadMembers cached them.
                for (size_t s = 0; s < slots.size(); ++s)
                    if (!slots[s].empty() && ++filled == static_cast<int32_t>(k)) {
                        stats->SquadMemberIndex = static_cast<int32_t>(s);
                        break;
                    }
            } else {
                stats->OverrideSquadMemberData(static_cast<int32_t>(k), squadMembers[k]);
            }
        }
        if (auto* hp = member->GetComponent<HPController>()) hp->SetTeamTag(teamTag);
        // Counts the members really made; a failed instantiation leaves a gap in the ring but does
        // not stop the rest.
        ++spawned;
    }
    return spawned;
}

// Static, with a reference and a copied parameter set, so the coroutine frame holds what it needs
// while suspended. The generator can be destroyed during a co_await, so self is tested after each
// one before it is used again.
engine::Routine LastManStandingGenerator::Generate(engine::Ref<LastManStandingGenerator> self,
                                                   LastManStandingGenerationParameters parameters) {
    Utils::SetInputState(false);
    if (!self) co_return;
    self->summary = {};
    std::vector<float> noise = parameters.GeneratePerlinNoise();
    // A missing controller does not stop the build: objects are then made without a parent, and
    // registering bots and starting the match are skipped.
    engine::GameObject* controllerObject = engine::Prefabs::Instantiate(self->ControllerPrefab);
    engine::Ref<LastManStandingObjectiveController> objective =
        controllerObject ? controllerObject->GetComponent<LastManStandingObjectiveController>() : nullptr;
    self->controller_ = objective;

    const ExpeditionTerrainParameters* chosen = levels::ChooseTerrain(self->TerrainParameters, parameters.Terrain);
    if (chosen == nullptr) {
        Utils::SetInputState(true);
        co_return;
    }
    LevelBuild build;
    // The record is copied, so the thresholds worked out below change this build only and leave
    // TerrainParameters as configured.
    build.terrain = *chosen;
    levels::ApplyMaterial(self->TerrainRenderer.Get(), build.terrain);
    // The two lower thresholds sit a quarter and a half of the way from 0.5 to the rock threshold.
    // A RockThreshold of 0.9 gives a step of 0.1, so decorations get 0.6 and resources 0.7.
    const float step = (build.terrain.RockThreshold - 0.5f) * 0.25f;
    build.terrain.DecorationThreshold = 0.5f + step;
    build.terrain.ResourceThreshold = step + build.terrain.DecorationThreshold;
    build.tiles = parameters.TileCount();
    build.noise = std::move(noise);
    build.noise.resize(static_cast<size_t>(build.tiles) * static_cast<size_t>(build.tiles), 0.0f);
    build.halfSize = static_cast<float>(build.tiles) * LastManStandingGenerationParameters::TileSize * 0.5f;
    build.frameDelay = self->FrameDelayWhenGenerating;
    build.clearingRockTiles = LastManStandingGenerationParameters::ClearingMinSize;
    build.clearingDinoTiles = LastManStandingGenerationParameters::ClearingMinSize;
    build.bandLower = LastManStandingGenerationParameters::ClearingThresholdLower;
    build.bandUpper = LastManStandingGenerationParameters::ClearingThresholdUpper;
    build.circle = CircleLandController::Instance();
    build.summary.Seed = parameters.Seed;
    build.summary.Tiles = build.tiles;
    if (objective) {
        build.parent = objective->transform();
        build.hasParent = true;
    }

    // Only an empty list is filled, from huntable rows of the average mount rarity, capped at 2.
    // The ids go into the local copy, so the next build chooses again.
    if (parameters.Dinos.empty()) {
        const auto rarity = static_cast<Rarity>(std::min(GameUtils::GetAverageRarityMount(), 2));
        for (const DinoData* row :
             DataLoader::Instance().GetDinoRarity(rarity, [](const DinoData& d) { return d.canHuntInMap; }))
            parameters.Dinos.push_back(row->id);
    }

    // Trunk batches between half the radius and the rim.
    if (build.terrain.DestructableTrunBatch) {
        const float radius = (build.circle ? build.circle->GetDiameter() : build.halfSize * 2.0f) * 0.5f;
        for (int32_t i = 0; i < build.terrain.DestructableTrunkBatchMaxCount; ++i) {
            // Distance and angle are drawn in separate statements because C++ leaves the order of
            // evaluating arguments open, and a seeded run needs its draws in a fixed order. With a
            // diameter of 200, d lies between 50 and 100.
            const float d = engine::Random::Range(radius * 0.5f, radius);
            const float a = engine::Random::Range(0.0f, 360.0f);
            if (engine::Prefabs::Instantiate(build.terrain.DestructableTrunBatch,
                                             levels::Yaw(a) * engine::Vector3(d, 0.0f, 0.0f),
                                             engine::Quaternion::identity(), ParentOf(build)) != nullptr)
                ++build.summary.TrunkBatches;
        }
    }

    co_await levels::MainPass(&build);
    // build lives in the coroutine frame, so the pointer given to MainPass holds across its waits.
    // The generator or the parent may have gone meanwhile, though, and the groups and bots below
    // are placed under that parent.
    if (!self || !build.ParentAlive()) co_return;

    // Wild groups, one per clearing, in scan order.
    const float difficulty = PlayerLevelXPController::Instance().LevelXPData().expeditionDifficultyMult;
    const std::string* groupTemplate = parameters.Dinos.empty()
                                           ? nullptr
                                           : PrefabConfig::FindPrefab(TemplateIds::EnemyGroupController);
    const std::vector<std::pair<engine::Vector3, float>> clearings = build.clearingPositions;
    for (const auto& [at, n] : clearings) {
        (void)n;
        if (groupTemplate == nullptr) break;
        const std::string& id = parameters.Dinos[static_cast<size_t>(
            engine::Random::Range(0, static_cast<int>(parameters.Dinos.size())))];
        const DinoData* dino = DataLoader::Instance().GetDinoData(id);
        // An id without a row costs only this clearing; a failed group prefab below ends the loop,
        // since later clearings would use the same template.
        if (dino == nullptr) {
            engine::Debug::LogWarning("arena generation: no dinosaur row \"" + id + "\"");
            continue;
        }
        auto* group = engine::Prefabs::Instantiate<EnemyGroupController>(*groupTemplate, at,
                                                                         engine::Quaternion::identity(), ParentOf(build));
        if (group == nullptr) break;
        if (EnemyGroupEggDropper* dropper = group->GetEggDropper()) dropper->DropId = dino->id;
        const int32_t size = engine::Random::Range(SceneGenerationParameters::DinoGroupSizeMin,
                                                   SceneGenerationParameters::DinoGroupSizeMax);
        const std::string& enemyTemplate = levels::EnemyTemplate(build, *dino);
        if (enemyTemplate.empty()) continue;
        EnemyGroupController::Members enemies;
        for (int32_t i = 0; i < size; ++i) {
            // Each offset is 0 to 3 whole units, so members stand in a small patch on the +x and
            // +z side of the clearing point and may share a spot.
            const int t = engine::Random::Range(0, 4);
            const int u = engine::Random::Range(0, 4);
            auto* enemy = engine::Prefabs::Instantiate<NPCEnemyController>(
                enemyTemplate, at + engine::Vector3(static_cast<float>(t), 0.0f, static_cast<float>(u)),
                engine::Quaternion::identity(), ParentOf(build));
            if (enemy == nullptr) continue;
            enemy->ScalePower(difficulty);
            enemy->CheckEnvironmentCollision = false;
            enemies.emplace_back(enemy);
        }
        group->SetEnemies(enemies);
        ConfigureArenaGroup(*group);
        ++build.summary.Groups;
        if (build.frameDelay) {
            co_await engine::Wait::NextFrame();
            if (!self || !build.ParentAlive()) co_return;
        }
    }

    // Participants on the start ring; the player at a random index.
    const int32_t count = parameters.PlayerCount;
    // Bots with a lower index than the player are placed before the call that fills the squad
    // cache. With p = 3 and an empty cache, participants 0 to 2 therefore come without a squad.
    const int32_t p = count > 0 ? engine::Random::Range(0, count) : 0;
    self->summary.PlayerIndex = p;
    PlayerSpawnerController* spawner = PlayerSpawnerController::Instance();
    for (int32_t i = 0; i < count; ++i) {
        // The index doubles as the team, so a participant and its squad share one tag and no two
        // participants have the same.
        const std::string teamTag = std::to_string(i);
        const engine::Vector3 start = i < static_cast<int32_t>(parameters.PlayerSpawnLocations.size())
                                          ? parameters.PlayerSpawnLocations[static_cast<size_t>(i)]
                                          : engine::Vector3();
        if (i == p) {
            engine::GameObject* made = spawner ? spawner->SpawnPlayer() : nullptr;
            PlayerController* player = made ? made->GetComponent<PlayerController>() : nullptr;
            if (player == nullptr) {
                engine::Debug::LogError("arena generation: the scene's spawner made no player");
                continue;
            }
            player->IgnoreCircleBoundaries = false;
            player->transform()->SetPosition(start);
            if (auto* body = made->GetComponent<engine::Rigidbody>()) body->SetPosition(start);
            made->SetLayerRecursively(engine::LayerMask::NameToLayer("Enemy"));
            if (HPController* hp = player->HPController()) {
                hp->RegenerateHP = false;
                hp->SetTeamTag(teamTag);
            }
            if (auto* stats = made->GetComponent<PlayerStatController>()) stats->CanCollectPower = true;
            if (auto* harvester = made->GetComponent<HarvesterController>()) harvester->DisableAutoHarvest = true;
            if (auto* ranged = made->GetComponent<PlayerRangeAttackController>()) ranged->IgnoreHarvestable = true;
            if (CameraController* camera = CameraController::Instance()) camera->transform()->SetPosition(start);
            if (auto* attacher = made->GetComponent<ContextUIAttacher>())
                attacher->ContextUIId = "player_power_context_ui";
            build.summary.SquadMembers = self->SpawnSquad(player->transform(), self->GetSquadMembers(true), teamTag, true);
        } else {
            engine::GameObject* bot = engine::Prefabs::Instantiate(self->EnemyPrefab, start,
                                                                   engine::Quaternion::identity(), ParentOf(build));
            auto* stats = bot ? bot->GetComponent<MultiplayerBotStatController>() : nullptr;
            if (stats == nullptr) {
                engine::Debug::LogError("arena generation: the bot template \"" + self->EnemyPrefab.id +
                                        "\" has no MultiplayerBotStatController");
                break;
            }
            if (auto* hp = bot->GetComponent<HPController>()) hp->SetTeamTag(teamTag);
            // Registration has to come before Init below, which takes the number of registered
            // bots as the match total.
            if (objective) objective->AddEnemy(stats);
            ++self->summary.Bots;
            self->summary.BotSquadMembers += self->SpawnSquad(bot->transform(), self->GetSquadMembers(false), teamTag, false);
        }
    }
    if (objective) objective->Init();
    Utils::SetInputState(true);
    // The level counters were gathered in the local build and are published here. Finished is set
    // at the very end on the published copy, because build is not read again.
    self->summary.level = build.summary;

    // The opening: dialogue, start banner, focus on the objective strip.
    Block(self.Get(), true);
    co_await engine::Wait::Seconds(0.5f);
    if (!self) co_return;
    if (DialogPanelController* dialog = DialogPanelController::Instance()) dialog->PlayDialog(self->DialogId);
    Block(self.Get(), false);
    while (HighlightAnimating()) {
        co_await engine::Wait::NextFrame();
        if (!self) co_return;
    }
    Block(self.Get(), true);
    DisplayLastManStandingStartOverlay();
    // Waits until no panel at all is open, not just the start overlay, before the objective strip
    // gets the focus.
    while (SceneCache::Instance().IsAnyPanelOpen()) {
        co_await engine::Wait::NextFrame();
        if (!self) co_return;
    }
    Block(self.Get(), false);
    if (engine::Transform* strip = LastManStandingObjectiveHUDContainer()) GameUtils::FocusAnimateUI(strip, nullptr);
    self->summary.level.Finished = true;
}

STONECLAW_COMPONENT(LastManStandingGenerator, FIELD(TerrainParameters), FIELD(ControllerPrefab), FIELD(EnemyPrefab),
                   FIELD(TerrainRenderer), FIELD(FrameDelayWhenGenerating), FIELD(DialogId),
                   FIELD(UpdateCircleClipper), FIELD(GenerationParameters));

} // namespace game
