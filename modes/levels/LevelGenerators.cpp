/*
 * Runs the creation of the expedition and hunting-ground levels from first frame to start banner.
 * On waking, a generator sizes the land circle, loads the active pin into its parameters and
 * starts a routine on a host that outlives the scene; that routine makes the noise map and awaits
 * Build. Build keeps a LevelBuild in its own frame, runs the shared passes over it in a fixed
 * order, fills the clearings with enemy groups and adds the squad. Because the routine can outlive
 * its generator, self is tested again after each wait. Player input is off while the level is
 * being built.
 */
#include "modes/levels/LevelGenerators.h"

#include "camp/harvest/HarvestableController.h"
#include "core/config/GameConfig.h"
#include "core/data/DataLoader.h"
#include "core/data/GameUtils.h"
#include "core/scene/SceneAttachment.h"
#include "core/scene/SceneCache.h"
#include "core/util/Utils.h"
#include "engine/math/Mathf.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Prefabs.h"
#include "engine/util/Debug.h"
#include "engine/util/Random.h"
#include "modes/levels/ObjectiveControllers.h"
#include "screens/modes/ExpeditionOverlays.h"
#include "screens/modes/ObjectiveHUDs.h"
#include "ui/panels/DialogPanelController.h"
#include "world/anchor/AnchorGameObject.h"
#include "world/camera/CameraHighlightController.h"
#include "world/enemies/EnemyGroupController.h"
#include "world/enemies/NPCEnemyController.h"
#include "world/land/CircleLandController.h"
#include "world/player/PlayerController.h"
#include "world/player/PlayerLevelXPController.h"
#include "world/stats/PlayerStatSingleton.h"

namespace game {

namespace {

/// The playable circle touches the grid's edges: diameter 2 x Tiles.
void SizeCircle(int32_t tiles) {
    // Must run before the passes, which ask this circle whether a tile is inside. With 60 tiles
    // the diameter becomes 120. If there is no circle, LevelBuild::IsInside falls back to the
    // grid's half size.
    if (CircleLandController* circle = CircleLandController::Instance())
        circle->OverrideDiameter(2.0f * static_cast<float>(tiles), 2.0f * static_cast<float>(tiles), false);
}

/// The carving circle follows the player and goes with it.
void AnchorClipper(const engine::PrefabRef& clipper) {
    PlayerController* player = PlayerController::Instance();
    if (!clipper || player == nullptr) return;
    engine::GameObject* copy = engine::Prefabs::Instantiate(clipper);
    if (copy == nullptr) return;
    copy->AddComponent<AnchorGameObject>()->AnchorTo(player->gameObject(), engine::Vector3(), false, true);
}

// A missing controller counts as not animating, so the loops that wait on this end at once instead
// of hanging.
bool HighlightAnimating() {
    CameraHighlightController* highlight = CameraHighlightController::Instance();
    return highlight != nullptr && highlight->IsAnimating();
}

/// Chooses the terrain record, gives the ground its material, writes the two lower
/// thresholds (step = (RockThreshold - 0.5) / divisor) and fills the build's common state.
/// False, logged, when the generator has no terrain record.
bool PrepareBuild(LevelGeneratorFields& fields, ModeGenerationParameters& parameters, float divisor,
                  std::vector<float> noise, LevelBuild& build) {
    // The record belongs to the generator, so the thresholds written below remain in its
    // TerrainParameters as well.
    ExpeditionTerrainParameters* record = levels::ChooseTerrain(fields.TerrainParameters, parameters.Terrain);
    if (record == nullptr) {
        engine::Debug::LogError("level generation: the generator has no TerrainParameters record");
        return false;
    }
    levels::ApplyMaterial(fields.TerrainRenderer.Get(), *record);
    // Splits the range from 0.5 to RockThreshold into equal steps. With divisor 4 and
    // RockThreshold 0.9 the step is 0.1: decorations start above 0.6, resources above 0.7 and
    // rocks above 0.9. Divisor 3 leaves a single step for resources instead of two.
    const float step = (record->RockThreshold - 0.5f) / divisor;
    record->DecorationThreshold = 0.5f + step;
    record->ResourceThreshold = step + record->DecorationThreshold;

    build.tiles = parameters.TileCount();
    build.noise = std::move(noise);
    // LevelBuild::cell indexes without a bounds check, so the map must hold tiles x tiles values.
    // Cells added here are zero, which the main pass treats as taken.
    build.noise.resize(static_cast<size_t>(build.tiles) * static_cast<size_t>(build.tiles), 0.0f);
    build.halfSize = static_cast<float>(build.tiles) * ModeGenerationParameters::TileSize / 2.0f;
    // A copy, so it has to be taken after both thresholds are written.
    build.terrain = *record;
    build.frameDelay = fields.FrameDelayWhenGenerating;
    // Turns a distance in world units into whole tiles, the unit in which MainPass clears around a
    // clearing.
    build.clearingDinoTiles =
        engine::Mathf::RoundToInt(parameters.ClearingDinoDistance() / ModeGenerationParameters::TileSize);
    build.bandLower = parameters.ClearingThresholdLower();
    build.bandUpper = parameters.ClearingThresholdUpper();
    build.circle = CircleLandController::Instance();
    build.summary.Seed = parameters.Seed;
    build.summary.Tiles = build.tiles;
    return true;
}

/// Creation: the circle, the pin's data, then the generation on the host that outlives the scene.
template <class G>
void StartGeneration(G& generator) {
    SizeCircle(generator.GenerationParameters.TileCount());
    // Has to come before the next line, which copies the parameters into the routine; later
    // changes to the generator's own set do not reach the running build.
    generator.GenerationParameters.SetData(SceneCache::Instance().ActiveExpedition);
    SceneAttachment::AttachCoroutine(G::Generate(engine::Ref<G>(&generator), generator.GenerationParameters));
}

// Both arguments are taken by value so that they live in the routine's frame across its waits. The
// reference to the generator does not keep it alive, which is why Build tests it.
template <class G, class P>
engine::Routine GenerateLevel(engine::Ref<G> self, P parameters) {
    Utils::SetInputState(false);
    // Made in a statement of its own, since the call below moves the parameters away and the order
    // in which arguments are evaluated is not fixed.
    std::vector<float> noise = parameters.GeneratePerlinNoise();
    co_await G::Build(self, std::move(parameters), std::move(noise));
}

/// The opening's dialogue and start banner; it stops when the level's scene is gone.
template <class G>
engine::Routine PlayOpening(engine::Ref<G> self, std::string dialogId) {
    co_await engine::Wait::Seconds(0.5f);
    if (!self) co_return;
    if (DialogPanelController* dialog = DialogPanelController::Instance()) dialog->PlayDialog(dialogId);
    // The banner waits until the camera highlight has finished, testing each frame that the
    // generator still exists.
    while (HighlightAnimating()) {
        co_await engine::Wait::NextFrame();
        if (!self) co_return;
    }
    DisplayExpeditionStartOverlay();
}

} // namespace

// ---- expedition ----

void ExpeditionGenerator::AwakeSingleton() { StartGeneration(*this); }

void ExpeditionGenerator::Start() { AnchorClipper(UpdateCircleClipper); }

engine::Routine ExpeditionGenerator::Generate(engine::Ref<ExpeditionGenerator> self,
                                              ExpeditionGenerationParameters parameters) {
    return GenerateLevel(std::move(self), std::move(parameters));
}

engine::Routine ExpeditionGenerator::Build(engine::Ref<ExpeditionGenerator> self,
                                           ExpeditionGenerationParameters parameters, std::vector<float> noise) {
    Utils::SetInputState(false);
    if (!self) co_return;
    // Clears the results of an earlier build, including Finished, so that an observer does not
    // take old counts for new ones.
    self->summary = {};
    engine::GameObject* controllerObject = engine::Prefabs::Instantiate(self->ControllerPrefab);
    // Stays empty when the prefab or its component is missing. The level is still built, but its
    // objects then go to the scene root and no group becomes the objective.
    engine::Ref<ExpeditionObjectiveController> objective =
        controllerObject ? controllerObject->GetComponent<ExpeditionObjectiveController>() : nullptr;
    self->controller_ = objective;

    // Lives in this routine's frame. Handing its address to the passes works because each one is
    // awaited before the frame can end.
    LevelBuild build;
    if (!PrepareBuild(*self, parameters, 4.0f, std::move(noise), build)) {
        // The level stops here, so input must be given back or the player could not act.
        Utils::SetInputState(true);
        co_return;
    }
    // Everything the passes create hangs below the objective controller. If that object goes away,
    // ParentAlive turns false and the build ends.
    if (objective) {
        build.parent = objective->transform();
        build.hasParent = true;
    }
    // Runs before RockPass because the shuffle reads the noise, and that pass zeroes parts of it.
    // A missing objective alone is enough: the fallback then adds to the existing candidates and
    // sets a new objective.
    if (parameters.DinoList().empty() || parameters.DinoObjective.empty())
        levels::AppendFallbackDinos(parameters, build.noise);

    co_await levels::RockPass(&build);
    // A pass also returns early when its parent is gone, so its end does not prove that it
    // finished; both are tested before going on.
    if (!self || !build.ParentAlive()) co_return;
    levels::PlaceTrunkBatches(build);
    co_await levels::MainPass(&build);
    if (!self || !build.ParentAlive()) co_return;
    levels::PlaceExchangeStands(build, parameters.ExchangePrefabs);

    // Enemy groups; cell 0 (the grid's corner, outside the circle) picks the objective's clearing.
    int32_t positionIndex = 0;
    // Scales the corner value to the number of clearings left after the stands: 0.4 with 20
    // clearings gives index 8.
    const int32_t objectiveIndex = engine::Mathf::RoundToInt(
        (build.noise.empty() ? 0.0f : build.noise[0]) * static_cast<float>(build.clearingPositions.size()));
    // Read once, so all groups of the level are scaled by the same factor.
    const float difficulty = PlayerLevelXPController::Instance().LevelXPData().expeditionDifficultyMult;
    const std::vector<std::pair<engine::Vector3, float>> clearings = build.clearingPositions;
    for (const auto& [at, n] : clearings) {
        (void)n;
        // positionIndex counts the groups that received enemies, not the clearings visited. If the
        // clearing due for the objective yields no enemies, the index stays and the next clearing
        // tries for it.
        const bool isObjective = objectiveIndex == positionIndex;
        const std::vector<std::string>& candidates = parameters.DinoList();
        const std::string& id =
            isObjective ? parameters.DinoObjective
                        : (candidates.empty() ? parameters.DinoObjective
                                              : candidates[static_cast<size_t>(engine::Random::Range(
                                                    0, static_cast<int>(candidates.size())))]);
        const DinoData* dino = levels::GroupDino(id, candidates);
        if (dino == nullptr) continue;
        EnemyGroupController* group = levels::CreateGroup(build, at, *dino, 8.0f, difficulty, true);
        if (group == nullptr || group->NPCEnemyControllers.empty()) continue;
        // Passes the id of the row actually used, because GroupDino may have replaced an id that
        // has no row.
        if (isObjective && objective) objective->SetObjective(group, dino->id);
        ++positionIndex;
        if (build.frameDelay) {
            co_await engine::Wait::NextFrame();
            if (!self || !build.ParentAlive()) co_return;
        }
    }
    // Reached, for example, when the controller is missing or when too few groups got enemies to
    // arrive at objectiveIndex. The level goes on without an objective group.
    if (!clearings.empty() && (!objective || objective->Objective() == nullptr))
        engine::Debug::LogWarning("expedition level: no group became the objective (" +
                                  std::to_string(clearings.size()) + " clearings)");

    Utils::SetInputState(true);
    build.summary.SquadMembers = levels::SpawnSquad();
    // Publishes the counts while Finished is still false; the build itself ends with this routine.
    self->summary = build.summary;

    co_await PlayOpening(self, self->DialogId);
    if (!self) co_return;
    while (self && SceneCache::Instance().IsAnyPanelOpen()) co_await engine::Wait::NextFrame();
    if (!self) co_return;
    // The objective strip is animated after the open panels have closed, so that they do not cover
    // it.
    if (engine::Transform* strip = ExpeditionObjectiveHUDContainer()) GameUtils::FocusAnimateUI(strip, nullptr);
    self->summary.Finished = true;
}

// ---- hunting ground ----

void HuntingGroundGenerator::AwakeSingleton() { StartGeneration(*this); }

void HuntingGroundGenerator::Start() { AnchorClipper(UpdateCircleClipper); }

engine::Routine HuntingGroundGenerator::Generate(engine::Ref<HuntingGroundGenerator> self,
                                                 HuntingGroundGenerationParameters parameters) {
    return GenerateLevel(std::move(self), std::move(parameters));
}

engine::Routine HuntingGroundGenerator::Build(engine::Ref<HuntingGroundGenerator> self,
                                              HuntingGroundGenerationParameters parameters,
                                              std::vector<float> noise) {
    Utils::SetInputState(false);
    if (!self) co_return;
    self->summary = {};
    // Held for the whole routine: the target is read again after the opening, when the cache may
    // already hold another pin.
    const std::shared_ptr<ExpeditionPinData> pin = SceneCache::Instance().ActiveExpedition;
    engine::Ref<HuntingGroundObjectiveController> objective;
    // Without a target the hunting ground has no objective, and the level is built as usual.
    if (pin && !pin->TargetDinoId.empty()) {
        if (engine::GameObject* made = engine::Prefabs::Instantiate(self->ObjectiveControllerPrefab))
            objective = made->GetComponent<HuntingGroundObjectiveController>();
        // Set before any group exists, since the loop below compares each group's dinosaur with
        // ObjectiveId().
        if (objective)
            objective->SetObjective(pin->TargetDinoId, GameConfig::Current().HuntingGroundObjectiveTargetCount);
        else
            engine::Debug::LogWarning("hunting ground: the objective template \"" + self->ObjectiveControllerPrefab.id +
                                      "\" has no HuntingGroundObjectiveController");
    }
    self->objectiveController_ = objective;

    // No parent is set here, so the created objects go to the scene root and ParentAlive stays
    // true. That is why the checks below test self alone.
    LevelBuild build;
    if (!PrepareBuild(*self, parameters, 3.0f, std::move(noise), build)) {
        Utils::SetInputState(true);
        co_return;
    }
    // Here the empty candidate list alone decides, since this build does not read DinoObjective.
    if (parameters.DinoList().empty()) levels::AppendFallbackDinos(parameters, build.noise);

    co_await levels::RockPass(&build);
    if (!self) co_return;
    levels::PlaceTrunkBatches(build);
    co_await levels::MainPass(&build);
    if (!self) co_return;
    levels::PlaceExchangeStands(build, parameters.ExchangePrefabs);

    const int32_t averageMeatUpgrade = PlayerStatSingleton::Instance().GetMeatMultiplier(0.05f);
    const std::vector<std::pair<engine::Vector3, float>> clearings = build.clearingPositions;
    for (const auto& [at, n] : clearings) {
        (void)n;
        const std::vector<std::string>& candidates = parameters.DinoList();
        // The fallback can also leave the list empty, for example with an empty dinosaur table.
        // The level then has no groups but is still completed.
        if (candidates.empty()) break;
        const std::string& id =
            candidates[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(candidates.size())))];
        const DinoData* dino = levels::GroupDino(id, candidates);
        if (dino == nullptr) continue;
        // With scale false the difficulty of 1.0 is not applied, and the enemies keep the power of
        // their template.
        EnemyGroupController* group = levels::CreateGroup(build, at, *dino, 6.0f, 1.0f, false);
        if (group == nullptr || group->NPCEnemyControllers.empty()) continue;
        group->CooldownTimer = 30.0f;
        group->OnKillItemCount = averageMeatUpgrade;
        // Compares the row's id, which may differ from the one drawn. Each enemy of a matching
        // group is registered, so that the objective can hear from it.
        if (objective && objective->ObjectiveId() == dino->id)
            for (const auto& enemy : group->NPCEnemyControllers) objective->RegisterEnemyCallback(enemy.Get());
        if (build.frameDelay) {
            co_await engine::Wait::NextFrame();
            if (!self) co_return;
        }
    }

    build.summary.SquadMembers = levels::SpawnSquad();
    Utils::SetInputState(true);
    self->summary = build.summary;

    co_await PlayOpening(self, self->DialogId);
    if (!self) co_return;
    while (self && HighlightAnimating()) co_await engine::Wait::NextFrame();
    if (!self) co_return;
    // Uses the same condition as the creation of the objective, so the strip is not animated on a
    // ground without a target.
    if (pin && !pin->TargetDinoId.empty())
        if (engine::Transform* strip = HuntingGroundObjectiveHUDContainer()) GameUtils::FocusAnimateUI(strip, nullptr);
    self->summary.Finished = true;
}

// The fields shared through LevelGeneratorFields are repeated in both lists, so a new shared field
// has to be added to each to be registered.
STONECLAW_COMPONENT(ExpeditionGenerator, FIELD(TerrainParameters), FIELD(ControllerPrefab), FIELD(TerrainRenderer),
                   FIELD(FrameDelayWhenGenerating), FIELD(DialogId), FIELD(UpdateCircleClipper),
                   FIELD(GenerationParameters));
STONECLAW_COMPONENT(HuntingGroundGenerator, FIELD(TerrainParameters), FIELD(ObjectiveControllerPrefab),
                   FIELD(TerrainRenderer), FIELD(FrameDelayWhenGenerating), FIELD(DialogId),
                   FIELD(UpdateCircleClipper), FIELD(GenerationParameters));

} // namespace game
