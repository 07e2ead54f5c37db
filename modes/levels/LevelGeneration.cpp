/*
 * Builds a level from a square noise map held in a shared LevelBuild: a cell's value decides what
 * stands on its tile, and a cell set to zero counts as taken. RockPass goes first and zeroes the
 * surroundings of its rocks, then MainPass turns the remaining cells into resources, decorations
 * or clearings. The clearings it collects go first to PlaceExchangeStands and then, one by one, to
 * the caller, which picks a dinosaur with GroupDino and fills the spot with CreateGroup. The two
 * passes are routines that can wait between steps, so the LevelBuild behind their pointer must
 * outlive them.
 */
#include "modes/levels/LevelGeneration.h"

#include <algorithm>
#include <cmath>

#include "camp/harvest/HarvestableController.h"
#include "core/config/ConfigAssets.h"
#include "core/config/GameConfig.h"
#include "core/config/TemplateIds.h"
#include "core/data/DataLoader.h"
#include "engine/math/Mathf.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Prefabs.h"
#include "engine/util/Debug.h"
#include "engine/util/Random.h"
#include "modes/squad/PlayerSquadController.h"
#include "modes/squad/SquadMemberAIController.h"
#include "modes/squad/SquadMemberBotStatController.h"
#include "world/enemies/EnemyGroupController.h"
#include "world/enemies/EnemyGroupEggDropper.h"
#include "world/enemies/NPCEnemyController.h"
#include "world/land/CircleLandController.h"
#include "world/player/PlayerController.h"

namespace game {

// The grid is centred on the world origin: tile 0 lies at -halfSize and, with 100 tiles, tile 50
// lies at 0. The last tile lies one TileSize short of +halfSize.
engine::Vector3 LevelBuild::TilePosition(int32_t x, int32_t y) const {
    return {static_cast<float>(x) * ModeGenerationParameters::TileSize - halfSize, 0.0f,
            static_cast<float>(y) * ModeGenerationParameters::TileSize - halfSize};
}

// Height plays no part in the fallback test. The grid is square, so its corners, about 1.41 x
// halfSize from the centre, fall outside and stay empty.
bool LevelBuild::IsInside(const engine::Vector3& position) const {
    if (circle) return circle->IsInsideMax(position);
    // Without a land circle the playable circle is the one the generator asks for.
    return position.x * position.x + position.z * position.z < halfSize * halfSize;
}

namespace levels {

namespace {
// A null result makes the callers create their objects at the scene root.
engine::Transform* ParentOf(const LevelBuild& build) { return build.hasParent ? build.parent.Get() : nullptr; }

// Maps a noise value within low..high to one of count prefabs, so a higher value picks a later
// entry. With n 0.8, band 0.6 to 1.0 and four prefabs, t is 0.5 and the index 2. Rounding gives 4
// near the top, which the clamp turns into 3, so the last prefab covers a wider share than the
// first. A band without width picks the last one. The count must be at least 1; both callers leave
// on an empty list first.
int32_t BandIndex(float n, float low, float high, size_t count) {
    const float span = high - low;
    const float t = span != 0.0f ? (n - low) / span : 1.0f;
    const int32_t index = engine::Mathf::RoundToInt(t * static_cast<float>(count));
    return std::clamp(index, 0, static_cast<int32_t>(count) - 1);
}
} // namespace

engine::Quaternion Yaw(float degrees) { return engine::Quaternion::Euler(0.0f, degrees, 0.0f); }

// The result points into the caller's vector, so writes through it change the generator's own
// record. It is valid until that vector is resized.
ExpeditionTerrainParameters* ChooseTerrain(std::vector<ExpeditionTerrainParameters>& records, TerrainType terrain) {
    if (records.empty()) return nullptr;
    for (auto& record : records)
        if (record.Type == terrain) return &record;
    return &records.front();
}

void ApplyMaterial(engine::GameObject* terrainRenderer, const ExpeditionTerrainParameters& record) {
    if (terrainRenderer == nullptr || record.Material.empty()) return;
    if (auto* renderer = terrainRenderer->GetComponent<engine::Renderer>())
        renderer->SetSharedMaterial(std::make_shared<engine::Material>(record.Material));
}

// Each table row is inserted at a place chosen by its own noise cell, so the same noise and table
// give the same list. Rows A, B, C with cells 1 to 3 holding 0.5, 0.2, 0.9 give B, A, C: A starts
// the list, B goes to round(0.2 x 1) = 0, C to round(0.9 x 2) = 2. B becomes the objective, A and
// C the candidates.
void AppendFallbackDinos(ModeGenerationParameters& parameters, const std::vector<float>& noise) {
    std::vector<std::string> list;
    // Counting starts at 1, so cell 0 has no part in the shuffle; the expedition uses that cell to
    // pick its objective clearing.
    size_t k = 1;
    for (const auto& entry : DataLoader::Instance().DinoData) {
        const float n = k < noise.size() ? noise[k] : 0.0f;
        const auto at = static_cast<size_t>(
            std::clamp(engine::Mathf::RoundToInt(n * static_cast<float>(list.size())), 0,
                       static_cast<int32_t>(list.size())));
        list.insert(list.begin() + static_cast<std::ptrdiff_t>(at), entry.key);
        ++k;
    }
    const auto wanted = static_cast<size_t>(std::max(GameConfig::Current().MaxDinosaurInExpeditions, 0));
    // Entry 0 is kept for the objective, so wanted + 1 rows are needed to fill the candidates.
    if (list.size() <= wanted)
        engine::Debug::LogWarning("level generation: the dinosaur table has " + std::to_string(list.size()) +
                                  " rows, the fallback list wants more than " + std::to_string(wanted));
    std::vector<std::string>& dinos = parameters.DinoList();
    for (size_t i = 1; i <= wanted && i < list.size(); ++i) dinos.push_back(list[i]);
    if (!list.empty()) parameters.DinoObjective = list.front();
}

// Without rock prefabs the pass leaves the noise as it is, and the high cells go on to MainPass,
// which treats them as resources.
engine::Routine RockPass(LevelBuild* build) {
    const auto& rocks = build->terrain.RockPrefabs;
    if (rocks.empty()) co_return;
    const float threshold = build->terrain.RockThreshold;
    const int32_t tiles = build->tiles;
    const int32_t square = build->rockClearingTiles;
    for (int32_t x = 0; x < tiles; ++x) {
        for (int32_t y = 0; y < tiles; ++y) {
            const float n = build->cell(x, y);
            const engine::Vector3 position = build->TilePosition(x, y);
            if (!build->IsInside(position)) continue;
            if (n > threshold) {
                const int32_t index = BandIndex(n, threshold, 1.0f, rocks.size());
                // Each turn is multiplied onto the previous one. All are yaws, so the rocks stay
                // upright.
                build->rotation = build->rotation * Yaw(engine::Random::Range(0.0f, 360.0f));
                if (engine::Prefabs::Instantiate(rocks[static_cast<size_t>(index)], position, build->rotation,
                                                 ParentOf(*build)) != nullptr)
                    ++build->summary.Rocks;
                // Zeroing keeps later tiles of this pass from putting another rock here and makes
                // MainPass skip the spot. The upper bound is exclusive: with 5 tiles, a rock at x
                // = 20 clears columns 15 to 24. The block is cleared even if no rock could be
                // created.
                for (int32_t i = std::max(x - square, 0); i < std::min(x + square, tiles); ++i)
                    for (int32_t j = std::max(y - square, 0); j < std::min(y + square, tiles); ++j)
                        build->cell(i, j) = 0.0f;
            }
            // Waits after each tile inside the circle. The scene can go away during a wait, so the
            // parent is checked before anything more is created under it.
            if (build->frameDelay) {
                co_await engine::Wait::NextFrame();
                if (!build->ParentAlive()) co_return;
            }
        }
    }
}

// Scatters the batches around the world origin without reading or changing the noise map. The
// radius starts at 20 units, which keeps the middle free, and is drawn evenly, so batches stand
// denser towards the inner edge of the ring.
void PlaceTrunkBatches(LevelBuild& build) {
    const engine::PrefabRef& batch = build.terrain.DestructableTrunBatch;
    if (!batch) return;
    const float d = build.circle ? build.circle->GetDiameter() : build.halfSize * 2.0f;
    for (int32_t i = 0; i < build.terrain.DestructableTrunkBatchMaxCount; ++i) {
        const float r = engine::Random::Range(20.0f, d * 0.5f);
        const float a = engine::Random::Range(0.0f, 360.0f);
        const engine::Vector3 at = Yaw(a) * engine::Vector3(r, 0.0f, 0.0f);
        if (engine::Prefabs::Instantiate(batch, at, engine::Quaternion::identity(), ParentOf(build)) != nullptr)
            ++build.summary.TrunkBatches;
    }
}

// The branches test the value from high to low: above ResourceThreshold a resource, above
// DecorationThreshold a decoration, and below that a clearing if the value lies in the clearing
// band. The thresholds must already be set in build->terrain.
engine::Routine MainPass(LevelBuild* build) {
    build->clearingPositions.clear();
    const ExpeditionTerrainParameters& terrain = build->terrain;
    const int32_t tiles = build->tiles;
    const int32_t edge = build->clearingRockTiles;
    const int32_t square = build->clearingDinoTiles;
    const float lower = build->bandLower;
    const float upper = build->bandUpper;
    auto inBand = [lower, upper](float n) { return lower < n && n < upper; };
    for (int32_t x = 0; x < tiles; ++x) {
        for (int32_t y = 0; y < tiles; ++y) {
            const float n = build->cell(x, y);
            // Skips cells zeroed by a rock or by an earlier clearing, as well as ground where the
            // noise itself is close to zero.
            if (n < 0.01f) continue;
            const engine::Vector3 position = build->TilePosition(x, y);
            if (!build->IsInside(position)) continue;
            // Drawn for each tile that gets this far, even if nothing is placed. It moves
            // resources and decorations off the grid; clearings keep the exact tile position.
            engine::Vector3 offset;
            offset.x = engine::Random::Range(-3.0f, 3.0f);
            offset.z = engine::Random::Range(-3.0f, 3.0f);
            if (n > terrain.ResourceThreshold) {
                if (terrain.ResourcePrefabs.empty()) continue;
                // Values above RockThreshold, left over when there were no rocks to place, are
                // clamped to the last resource.
                const int32_t index =
                    BandIndex(n, terrain.ResourceThreshold, terrain.RockThreshold, terrain.ResourcePrefabs.size());
                engine::GameObject* resource =
                    engine::Prefabs::Instantiate(terrain.ResourcePrefabs[static_cast<size_t>(index)], position + offset,
                                                 engine::Quaternion::identity(), ParentOf(*build));
                if (resource == nullptr) continue;
                if (auto* harvestable = resource->GetComponent<HarvestableController>())
                    harvestable->SetReadyAwake = true;
                ++build->summary.Resources;
            } else if (n > terrain.DecorationThreshold) {
                // The turn comes before the check for prefabs, so the shared rotation advances
                // even when there is nothing to place.
                build->rotation = build->rotation * Yaw(engine::Random::Range(0.0f, 360.0f));
                if (terrain.DecorationPrefabs.empty()) continue;
                const auto pick = static_cast<size_t>(
                    engine::Random::Range(0, static_cast<int>(terrain.DecorationPrefabs.size())));
                if (engine::Prefabs::Instantiate(terrain.DecorationPrefabs[pick], position + offset, build->rotation,
                                                 ParentOf(*build)) != nullptr)
                    ++build->summary.Decorations;
            } else if (inBand(n) && edge < x && x < tiles - edge && edge < y && y < tiles - edge &&
                       build->cell(x - edge, y - edge) > 0.01f && build->cell(x + edge, y - edge) > 0.01f &&
                       build->cell(x - edge, y + edge) > 0.01f && build->cell(x + edge, y + edge) > 0.01f) {
                // A clearing is accepted when its four diagonal neighbours, edge tiles away, are
                // not zeroed, which keeps it off ground already taken. The bounds on x and y are
                // tested first because cell() does not check its indices.
                build->clearingPositions.emplace_back(position, n);
                // Only cells in the clearing band are zeroed, so no second clearing starts close
                // by, while resources and decorations around it still get their tiles.
                for (int32_t i = std::max(x - square, 0); i < std::min(x + square, tiles); ++i)
                    for (int32_t j = std::max(y - square, 0); j < std::min(y + square, tiles); ++j)
                        if (inBand(build->cell(i, j))) build->cell(i, j) = 0.0f;
            }
        }
        // Waits once per column, not per tile as RockPass does.
        if (build->frameDelay) {
            co_await engine::Wait::NextFrame();
            if (!build->ParentAlive()) co_return;
        }
    }
    build->summary.Clearings = static_cast<int32_t>(build->clearingPositions.size());
}

// Uses each template at most once and stops when ten clearings are left, so the enemy groups keep
// their places. With 12 clearings, three templates and a count of 5, two stands are made. A used
// clearing is removed from the build, so no group lands on a stand.
void PlaceExchangeStands(LevelBuild& build, const std::vector<engine::PrefabRef>& exchangePrefabs) {
    // Works on a copy, because the loop removes the templates it has used.
    std::vector<engine::PrefabRef> templates = exchangePrefabs;
    auto& clearings = build.clearingPositions;
    for (int32_t i = 0; i < build.terrain.ExchangeOrdersCount && !templates.empty() && clearings.size() > 10; ++i) {
        const auto p = static_cast<size_t>(engine::Random::Range(0, static_cast<int>(clearings.size())));
        const auto q = static_cast<size_t>(engine::Random::Range(0, static_cast<int>(templates.size())));
        const engine::Quaternion rotation =
            engine::Random::Range(0.0f, 1.0f) > 0.5f ? engine::Quaternion::identity() : Yaw(-90.0f);
        if (engine::Prefabs::Instantiate(templates[q], clearings[p].first, rotation, ParentOf(build)) != nullptr)
            ++build.summary.ExchangeStands;
        clearings.erase(clearings.begin() + static_cast<std::ptrdiff_t>(p));
        templates.erase(templates.begin() + static_cast<std::ptrdiff_t>(q));
    }
}

const DinoData* GroupDino(const std::string& id, const std::vector<std::string>& candidates) {
    const DataLoader& data = DataLoader::Instance();
    if (const DinoData* dino = data.GetDinoData(id)) return dino;
    if (candidates.empty()) {
        engine::Debug::LogWarning("level generation: no candidate dinosaur for a group (asked \"" + id + "\")");
        return nullptr;
    }
    // There is a single new draw: if that id has no row either, the result is null and the caller
    // passes over the clearing.
    const std::string& drawn =
        candidates[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(candidates.size())))];
    const DinoData* dino = data.GetDinoData(drawn);
    if (dino == nullptr) engine::Debug::LogWarning("level generation: no dinosaur row \"" + drawn + "\"");
    return dino;
}

const std::string& EnemyTemplate(LevelBuild& build, const DinoData& dino) {
    const std::string key = dino.prefab + "_enemy";
    auto it = build.enemyPrefabDictionary.find(key);
    // A missing template is stored as an empty string, so each kind is looked up, and its absence
    // logged, once per build. The returned reference stays valid when more kinds are added, since
    // std::map does not move its entries.
    if (it == build.enemyPrefabDictionary.end()) {
        const std::string* found = PrefabConfig::FindPrefab(key); // a missing id is logged
        it = build.enemyPrefabDictionary.emplace(key, found ? *found : std::string()).first;
    }
    return it->second;
}

EnemyGroupController* CreateGroup(LevelBuild& build, const engine::Vector3& at, const DinoData& dino, float scatter,
                                  float difficulty, bool scale) {
    const std::string* groupTemplate = PrefabConfig::FindPrefab(TemplateIds::EnemyGroupController);
    if (groupTemplate == nullptr) return nullptr;
    auto* group = engine::Prefabs::Instantiate<EnemyGroupController>(*groupTemplate, at, engine::Quaternion::identity(),
                                                                     ParentOf(build));
    if (group == nullptr) {
        engine::Debug::LogError("level generation: \"" + *groupTemplate + "\" has no EnemyGroupController");
        return nullptr;
    }
    if (EnemyGroupEggDropper* dropper = group->GetEggDropper()) dropper->DropId = dino.id;
    const int32_t size =
        engine::Random::Range(SceneGenerationParameters::DinoGroupSizeMin, SceneGenerationParameters::DinoGroupSizeMax);
    const std::string& enemyTemplate = EnemyTemplate(build, dino);
    // The group object already exists here and is returned without enemies and uncounted. Callers
    // must check its enemy list before using it.
    if (enemyTemplate.empty()) return group;
    EnemyGroupController::Members enemies;
    for (int32_t i = 0; i < size; ++i) {
        // Both offsets are zero or more, so the members spread towards +x and +z from the
        // clearing: at (10, 0, 5) with scatter 8 they stand within x 10 to 18 and z 5 to 13.
        const float dx = engine::Random::Range(0.0f, scatter);
        const float dz = engine::Random::Range(0.0f, scatter);
        auto* enemy = engine::Prefabs::Instantiate<NPCEnemyController>(
            enemyTemplate, at + engine::Vector3(dx, 0.0f, dz), engine::Quaternion::identity(), ParentOf(build));
        // A template without the enemy component adds no member, so the group can end up smaller
        // than the size drawn.
        if (enemy == nullptr) continue;
        if (scale) enemy->ScalePower(difficulty);
        enemies.emplace_back(enemy);
    }
    group->SetEnemies(enemies);
    ++build.summary.Groups;
    return group;
}

int32_t SpawnSquad() {
    PlayerController* player = PlayerController::Instance();
    if (player == nullptr) return 0;
    const std::vector<std::string> squad = PlayerSquadController::Instance().SquadMembers();
    // Counts empty slots too, so a member's angle depends on its slot alone. With four slots of
    // which 0 and 2 are filled, the members stand at 0 and 180 degrees, one unit from the player.
    // For an empty squad the loop does not run and nothing is divided by zero.
    const float count = static_cast<float>(squad.size());
    int32_t spawned = 0;
    for (size_t k = 0; k < squad.size(); ++k) {
        if (squad[k].empty()) continue;
        const std::string* memberTemplate = PrefabConfig::FindPrefab(TemplateIds::SquadMember);
        if (memberTemplate == nullptr) return spawned;
        const engine::Vector3 at = player->transform()->position() +
                                   Yaw(360.0f / count * static_cast<float>(k)) * engine::Vector3(1.0f, 0.0f, 0.0f);
        engine::GameObject* member = engine::Prefabs::Instantiate(*memberTemplate, at, engine::Quaternion::identity());
        if (member == nullptr) continue;
        if (auto* ai = member->GetComponent<SquadMemberAIController>()) ai->SetFollow(player->gameObject(), 7.0f);
        // Stores the slot number, not the running count of members, so it still matches the squad
        // list when slots are empty.
        if (auto* stats = member->GetComponent<SquadMemberBotStatController>())
            stats->SquadMemberIndex = static_cast<int32_t>(k);
        ++spawned;
    }
    return spawned;
}

} // namespace levels
} // namespace game
