// The generated levels over a given noise map of 32 x 32 tiles (tile (i, j) at
// (2i - 32, 0, 2j - 32), the playable circle of radius 32): what the noise
// decides on a tile, where clearings may start, how many exchange stands the
// clearings hold, the squad around the player, which group is the objective,
// and the hunting ground's registration of the target's enemies. And the noise
// itself, against a reference written independently of the code.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "camp/harvest/HarvestableController.h"
#include "core/scene/SceneAttachment.h"
#include "core/scene/SceneCache.h"
#include "engine/object/Find.h"
#include "engine/util/Debug.h"
#include "engine/ui/EventSystem.h"
#include "engine/util/Random.h"
#include "modes/levels/LevelGenerators.h"
#include "modes/levels/ObjectiveControllers.h"
#include "modes/levels/PerlinNoise.h"
#include "tests/modes/SquadFixture.h"
#include "world/enemies/EnemyGroupController.h"
#include "world/enemies/EnemyGroupEggDropper.h"
#include "world/enemies/NPCEnemyController.h"

namespace game::testing {
namespace {

// ---- noise ----

struct NoisePoint {
    // The sample points include negative and large coordinates, where a wrong rounding towards
    // zero or a lost fraction would show.
    float x, y;
    double raw; // from an independent double-precision reference of the same formula
};

TEST(PerlinNoise, MatchesTheReferenceAtSamplePoints) {
    const NoisePoint points[] = {{0.5f, 0.5f, -0.5},
                                 {1.25f, 3.75f, 0.10008430480957031},
                                 {-7.3f, 2.1f, -0.22836},
                                 {9998.5f, 9998.125f, 0.2974510192871094},
                                 {-9998.625f, -9998.125f, -0.17875699326395988},
                                 {100.1f, -50.7f, -0.30166171967999916}};
    for (const NoisePoint& p : points) {
        SCOPED_TRACE(::testing::Message() << "(" << p.x << ", " << p.y << ")");
        // The code works in float and the reference in double, hence the tolerance. The far points
        // use eighths, which a float still holds exactly near 10000.
        EXPECT_NEAR(PerlinNoise::Noise(p.x, p.y), p.raw, 2e-4);
        // A cell is the raw noise scaled by 0.7 around one half and cut to 0 .. 1: a raw -0.5
        // gives 0.5 - 0.35 = 0.15.
        EXPECT_NEAR(PerlinNoise::Cell(p.x, p.y), std::clamp(0.5 + 0.7 * p.raw, 0.0, 1.0), 2e-4);
    }
}

TEST(PerlinNoise, LatticePointsReadOneHalf) {
    // Gradient noise is zero on whole coordinates, so the cell is 0.5 + 0.7 x 0, exact enough for
    // EXPECT_EQ. The values lie on both sides of zero and of 256, where an index that wraps could
    // go wrong.
    for (float x : {0.0f, 1.0f, -1.0f, 255.0f, 256.0f, -9999.0f, 9998.0f})
        for (float y : {0.0f, 7.0f, -3.0f, 9998.0f}) EXPECT_EQ(PerlinNoise::Cell(x, y), 0.5f) << x << ", " << y;
}

TEST(PerlinNoise, DefaultMapsSumAsTheReferenceAndRepeatForTheirSeed) {
    // A sum over the whole map stands in for comparing 65536 cells one by one. The means lie near
    // one half: 32821.85 / 65536 is about 0.501.
    struct Case {
        float seed;
        double sum;
    };
    for (const Case& c : {Case{0.0f, 32821.854415017304}, Case{1234.0f, 32811.96018304812},
                          Case{-9999.0f, 32816.5154803973}}) {
        SceneGenerationParameters parameters;
        parameters.Seed = c.seed;
        const std::vector<float> map = parameters.GeneratePerlinNoise();
        ASSERT_EQ(map.size(), 256u * 256u);
        double sum = 0.0;
        for (float v : map) {
            ASSERT_GE(v, 0.0f);
            ASSERT_LE(v, 1.0f);
            sum += v;
        }
        EXPECT_NEAR(sum, c.sum, 0.05) << "seed " << c.seed;
        EXPECT_EQ(parameters.GeneratePerlinNoise(), map) << "the same seed gives the same map";
        // Cell index i + j x Tiles samples (Seed + i / 8, Seed + j / 8).
        EXPECT_EQ(map[3 + 5 * 256], PerlinNoise::Cell(c.seed + 3.0f / 8.0f, c.seed + 5.0f / 8.0f));
    }
}

TEST(PerlinNoise, ModeMapsEmptyTheStartSquareAlsoOnAnOddGrid) {
    ExpeditionGenerationParameters parameters;
    // An odd grid has no middle tile pair, so the halving has to round down: 33 / 2 = 16. The
    // emptied square then runs from 16 - 10 to 16 + 9, which is 20 x 20 cells.
    parameters.Tiles = 33;
    parameters.Seed = 0.3f;
    const std::vector<float> map = parameters.GeneratePerlinNoise();
    auto at = [&](int i, int j) { return map[static_cast<size_t>(i + j * 33)]; };
    // h = 33 / 2 = 16: columns and rows 6 .. 25 are emptied.
    for (int i = 6; i < 26; ++i)
        for (int j = 6; j < 26; ++j) ASSERT_EQ(at(i, j), 0.0f) << i << ", " << j;
    // Walks along the cells just outside the square. They must keep their noise, so that the
    // emptying stops at 6 and 25 and does not eat into the next row or column.
    for (int k = 6; k < 26; ++k) {
        EXPECT_GT(at(5, k), 0.0f);
        EXPECT_GT(at(26, k), 0.0f);
        EXPECT_GT(at(k, 5), 0.0f);
    }
}

TEST(GenerationParameters, SetDataDrawsTheSeedAndSharesThePinsCandidateList) {
    // A fixed random state makes the 500 draws the same on each run.
    engine::Random::InitState(7);
    HuntingGroundGenerationParameters alone;
    alone.Dinos = {"dino_c_1"};
    alone.DinoObjective = "dino_c_2";
    alone.Terrain = TerrainType::Snow;
    std::set<float> seeds;
    for (int i = 0; i < 500; ++i) {
        // Without a pin SetData() draws a new seed and leaves the candidates, the target and the
        // terrain as they were set above.
        alone.SetData(nullptr);
        ASSERT_GE(alone.Seed, -9999.0f);
        ASSERT_LT(alone.Seed, 9999.0f);
        // Seeds are whole numbers. With steps of one eighth, the cells whose i and j are both
        // multiples of 8 then fall on lattice points and read one half, cell 0 among them.
        ASSERT_EQ(alone.Seed, std::floor(alone.Seed));
        seeds.insert(alone.Seed);
    }
    // 19998 whole seeds are possible, so 500 draws should give only a handful of repeats. 400 is a
    // loose lower limit that still catches a seed that hardly changes.
    EXPECT_GT(seeds.size(), 400u);
    EXPECT_EQ(alone.DinoList(), std::vector<std::string>{"dino_c_1"});
    EXPECT_EQ(alone.DinoObjective, "dino_c_2");
    EXPECT_EQ(alone.Terrain, TerrainType::Snow);

    auto pin = std::make_shared<ExpeditionPinData>();
    pin->PossibleDinoIds = {"dino_u_0"};
    pin->TargetDinoId = "dino_u_1";
    pin->TerrainType = TerrainType::Desert;
    ExpeditionGenerationParameters fromPin;
    fromPin.SetData(pin);
    EXPECT_EQ(fromPin.DinoObjective, "dino_u_1");
    EXPECT_EQ(fromPin.Terrain, TerrainType::Desert);
    // DinoList() refers to the pin's own list and not to a copy, so what is appended here appears
    // in the pin. The generator's fallback list reaches the pin in the same way.
    fromPin.DinoList().push_back("dino_u_2");
    EXPECT_EQ(pin->PossibleDinoIds, (std::vector<std::string>{"dino_u_0", "dino_u_2"}));
}

// ---- levels over given noise ----

constexpr int32_t kTiles = 32;

// Builds levels from a noise map written by hand, so each test decides tile by tile what stands
// where. Templates and terrain are small fixed sets, and the generators are created inactive and
// started by Build().
class LevelTest : public SquadTest {
protected:
    LevelTest() {
        Templates();
        // The order of these lists matters: noise near the bottom of a band takes the first
        // template and noise at its top the last. That is why the tests expect the large rock at
        // 0.999 and the tree at the highest resource value.
        terrain_.RockPrefabs = {engine::PrefabRef("level_rock_small"), engine::PrefabRef("level_rock_large")};
        terrain_.ResourcePrefabs = {engine::PrefabRef("fern"), engine::PrefabRef("tree")};
        terrain_.DecorationPrefabs = {engine::PrefabRef("decoration_bush")};
        terrain_.ExchangeOrdersCount = 2;
    }

    static void Templates() {
        // Each id is entered as its own template name. The "_enemy" entries are what a group is
        // made from: a dinosaur without one leaves its clearing empty.
        for (const char* id : {"enemy_group_controller", "dino_c_0_enemy", "dino_c_1_enemy", "dino_c_2_enemy", "squad_member"})
            PrefabConfig::cache()[id] = {id};
    }
    /// A new scene and process state for the next case of a table.
    static void Fresh() {
        // The scene goes first, then the managers' remembered instances, then the templates are
        // entered again. Without this, Find() and FindObjectsOfType() in one case would also see
        // rocks and groups built by the case before.
        engine::Engine::Reset();
        ForgetManagers();
        Templates();
    }

    // The tests fill with 0.3 where nothing should be built: it lies below the decoration,
    // resource and rock bands and above the clearings.
    static std::vector<float> Flat(float value) { return std::vector<float>(kTiles * kTiles, value); }
    // The same layout as a generated map: x runs fastest and y counts rows.
    static void Set(std::vector<float>& noise, int x, int y, float value) { noise[static_cast<size_t>(x + y * kTiles)] = value; }
    // Tile (16, 16) is the origin and the middle of the circle, and tile (0, 0) lies at (-32, 0,
    // -32), outside it.
    static engine::Vector3 Tile(int x, int y) { return {2.0f * x - 32.0f, 0.0f, 2.0f * y - 32.0f}; }

    ExpeditionGenerator* Expedition() {
        engine::GameObject* go = engine::GameObject::Create("generator");
        go->SetActive(false); // built by the test's own call, not at creation
        auto* generator = go->AddComponent<ExpeditionGenerator>();
        generator->TerrainParameters = {terrain_};
        generator->ControllerPrefab = engine::PrefabRef("expedition_objective_controller");
        return generator;
    }

    HuntingGroundGenerator* HuntingGround() {
        engine::GameObject* go = engine::GameObject::Create("generator");
        go->SetActive(false);
        auto* generator = go->AddComponent<HuntingGroundGenerator>();
        generator->TerrainParameters = {terrain_};
        generator->ObjectiveControllerPrefab = engine::PrefabRef("hunting_ground_objective_controller");
        return generator;
    }

    // The one candidate is also the target, so the groups formed here are of one kind unless a
    // test changes it.
    static ExpeditionGenerationParameters Parameters() {
        ExpeditionGenerationParameters p;
        p.Tiles = kTiles;
        p.Dinos = {"dino_c_1"};
        p.DinoObjective = "dino_c_1";
        return p;
    }

    /// Runs the generation; without frame delay it builds everything at once.
    static LevelSummary Build(ExpeditionGenerator* generator, ExpeditionGenerationParameters p, std::vector<float> noise) {
        // The parameters and the noise are moved into the coroutine, so it owns them for as long
        // as it runs. The summary may be read right after this call because the whole build
        // finishes within it.
        SceneAttachment::AttachCoroutine(ExpeditionGenerator::Build(engine::Ref<ExpeditionGenerator>(generator),
                                                                    std::move(p), std::move(noise)));
        return generator->summary;
    }

    static std::vector<HarvestableController*> Resources() { return engine::FindObjectsOfType<HarvestableController>(); }

    ExpeditionTerrainParameters terrain_;
};

// One tile's noise and what should be counted after a build in which all other tiles are quiet.
struct ThresholdCase {
    float noise;
    int32_t rocks;
    const char* rockName; // the template's root name
    int32_t resources;
};

TEST_F(LevelTest, WhatTheNoiseOfATileDecides) {
    // RockThreshold 0.7 (expedition: decorations above 0.55, resources above 0.6).
    const ThresholdCase cases[] = {
        {0.7f, 0, "", 1},                   // exactly the rock threshold: no rock, the highest resource
        {0.71f, 1, "LevelRockSmall(Clone)", 0},    // a rock; its own cell is emptied, so no resource either
        {0.999f, 1, "LevelRockLarge(Clone)", 0},   // the top of the band takes the last rock template
        {0.6f, 0, "", 0},                   // exactly the resource threshold: a decoration
    };
    for (const ThresholdCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "noise " << c.noise);
        Fresh();
        // The rider stands 10 units away from the tile under test, so that his own place does not
        // coincide with what is built there.
        MakeRider(Tile(16, 16) + engine::Vector3(0, 0, 10));
        std::vector<float> noise = Flat(0.3f);
        Set(noise, 16, 16, c.noise);
        const LevelSummary summary = Build(Expedition(), Parameters(), noise);
        EXPECT_EQ(summary.Rocks, c.rocks);
        EXPECT_EQ(summary.Resources, c.resources);
        // The exact comparison is sound because both sides come from the same float literal.
        EXPECT_EQ(summary.Decorations, c.noise == 0.6f ? 1 : 0);
        if (c.rocks > 0) {
            engine::GameObject* rock = engine::GameObject::Find(c.rockName);
            ASSERT_NE(rock, nullptr);
            ExpectAt(rock->transform()->position(), Tile(16, 16));
        }
        if (c.resources > 0) {
            ASSERT_EQ(Resources().size(), 1u);
            EXPECT_EQ(Resources()[0]->Id, "wood"); // the tree, last of the resources
            EXPECT_TRUE(Resources()[0]->SetReadyAwake);
            // A resource does not stand exactly on its tile but up to 3 units off along x. The
            // small addition allows for float rounding.
            EXPECT_NEAR(Resources()[0]->transform()->position().x, Tile(16, 16).x, 3.0f + 1e-4f);
        }
    }
}

TEST_F(LevelTest, ARockEmptiesItsSquareOneTileMoreOnTheLowSide) {
    MakeRider(Tile(16, 16));
    std::vector<float> noise = Flat(0.65f); // every tile a resource unless emptied
    // The value lies above the rock threshold. The rock then empties the cells around it before
    // they can become resources.
    Set(noise, 16, 16, 0.9f);
    const LevelSummary summary = Build(Expedition(), Parameters(), noise);
    EXPECT_EQ(summary.Rocks, 1);
    // Counts the tiles whose centre lies strictly inside the radius of 32. This is what the build
    // would place on a map of 0.65 without the rock.
    const int inCircle = [] {
        int n = 0;
        for (int x = 0; x < kTiles; ++x)
            for (int y = 0; y < kTiles; ++y) {
                const engine::Vector3 p = Tile(x, y);
                if (p.x * p.x + p.z * p.z < 32.0f * 32.0f) ++n;
            }
        return n;
    }();
    // Columns and rows 11 .. 20 (x - 5 to x + 4) are emptied: 100 tiles, all inside the circle.
    EXPECT_EQ(summary.Resources, inCircle - 100);
}

// The one tile marked as a clearing and whether it may start there.
struct ClearingCase {
    int x, y;
    bool accepted;
};

TEST_F(LevelTest, AClearingStartsOnlyOneTileFromTheEdgeWithItsDiagonalsStanding) {
    // On a grid of 0 .. 31 the starts accepted are 2 to 30. Column 31 has no neighbour above it,
    // and column 1 is refused too although column 0 exists, so the lower limit is one tile
    // stricter.
    const ClearingCase cases[] = {{1, 16, false}, {2, 16, true}, {30, 16, true}, {31, 16, false},
                                  {16, 1, false}, {16, 30, true}};
    for (const ClearingCase& c : cases) {
        SCOPED_TRACE(::testing::Message() << "tile " << c.x << ", " << c.y);
        Fresh();
        MakeRider(Tile(16, 16));
        std::vector<float> noise = Flat(0.3f);
        Set(noise, c.x, c.y, 0.09f);
        const LevelSummary summary = Build(Expedition(), Parameters(), noise);
        EXPECT_EQ(summary.Clearings, c.accepted ? 1 : 0);
    }
    // An emptied diagonal neighbour refuses the clearing.
    Fresh();
    MakeRider(Tile(16, 16));
    std::vector<float> noise = Flat(0.3f);
    Set(noise, 10, 10, 0.09f);
    // (11, 9) is a diagonal neighbour of (10, 10), and 0 is the value an emptied tile carries. The
    // clearing is refused although its own tile would do.
    Set(noise, 11, 9, 0.0f);
    EXPECT_EQ(Build(Expedition(), Parameters(), noise).Clearings, 0);
}

TEST_F(LevelTest, ExchangeStandsTakeClearingsOnlyWhileMoreThanTenRemain) {
    struct Case {
        int clearings, stands;
    };
    // A stand is placed while more than ten clearings are left: 11 gives one stand and leaves 10,
    // and 12 gives two. With 15 the rule would allow five, but ExchangeOrdersCount stops it at 2.
    for (const Case& c : {Case{10, 0}, Case{11, 1}, Case{12, 2}, Case{15, 2}}) {
        SCOPED_TRACE(::testing::Message() << c.clearings << " clearings");
        Fresh();
        MakeRider(Tile(16, 16));
        std::vector<float> noise = Flat(0.3f);
        int placed = 0;
        // Starts five tiles apart keep one clearing from emptying the next one's tile. The grid
        // holds 3 x 5 = 15, the largest case, and is filled row by row until enough are placed.
        for (int y : {11, 16, 21})
            for (int x : {6, 11, 16, 21, 26})
                if (placed < c.clearings) {
                    Set(noise, x, y, 0.09f);
                    ++placed;
                }
        ExpeditionGenerationParameters p = Parameters();
        p.ExchangePrefabs = {engine::PrefabRef("decoration_flowers"), engine::PrefabRef("decoration_pebbles")};
        const LevelSummary summary = Build(Expedition(), p, noise);
        EXPECT_EQ(summary.Clearings, c.clearings);
        EXPECT_EQ(summary.ExchangeStands, c.stands);
        EXPECT_EQ(summary.Groups, c.clearings - c.stands) << "a clearing with a stand gets no group";
    }
}

TEST_F(LevelTest, CellZeroPicksTheObjectiveGroupAmongTheClearings) {
    struct Case {
        float cell0;
        int objective; // index of the group in scan order, -1 for none
    };
    // The index is cell 0 times the number of groups, rounded with halves going to the even
    // number: 0.625 x 4 = 2.5 gives 2 and 0.74 x 4 = 2.96 gives 3. A cell of 1.0 gives 4, past the
    // last group, so the level has no objective.
    for (const Case& c : {Case{0.0f, 0}, Case{0.5f, 2}, Case{0.625f, 2}, Case{0.74f, 3}, Case{1.0f, -1}}) {
        SCOPED_TRACE(::testing::Message() << "cell 0 = " << c.cell0);
        Fresh();
        MakeRider(Tile(16, 16));
        std::vector<float> noise = Flat(0.3f);
        // Tile (0, 0) lies outside the circle, so its value can be chosen freely without placing a
        // rock or a clearing there.
        Set(noise, 0, 0, c.cell0);
        for (int x : {6, 11, 21, 26}) Set(noise, x, 16, 0.09f);
        ExpeditionGenerationParameters p = Parameters();
        // The candidates differ from the target dino_c_1, so a group that carries the target's id
        // can only be the objective.
        p.Dinos = {"dino_c_2"};
        EXPECT_EQ(Build(Expedition(), p, noise).Groups, 4);
        const ExpeditionObjectiveController* objective = ExpeditionObjectiveController::Instance();
        ASSERT_NE(objective, nullptr);
        if (c.objective < 0) {
            EXPECT_EQ(objective->Objective(), nullptr);
            continue;
        }
        ASSERT_NE(objective->Objective(), nullptr);
        const int xs[] = {6, 11, 21, 26};
        ExpectAt(objective->Objective()->transform()->position(), Tile(xs[c.objective], 16));
        EXPECT_EQ(objective->ObjectiveId(), "dino_c_1");
        // The objective is to defeat that one group, so the target count is its size.
        EXPECT_EQ(objective->TargetCount(), static_cast<int32_t>(objective->Objective()->NPCEnemyControllers.size()));
        EXPECT_EQ(objective->Objective()->GetEggDropper()->DropId, "dino_c_1");
        // Every group lives under the objective controller.
        for (EnemyGroupController* group : engine::FindObjectsOfType<EnemyGroupController>())
            EXPECT_EQ(group->transform()->parent(), objective->transform());
        Step(2); // the droppers start: only the objective's is the expedition target
        for (EnemyGroupController* group : engine::FindObjectsOfType<EnemyGroupController>())
            EXPECT_EQ(group->GetEggDropper()->IsExpeditionTarget, group == objective->Objective());
    }
}

TEST_F(LevelTest, ATargetWithoutRowIsDrawnAnewAndAMissingEnemyTemplateLeavesTheClearingEmpty) {
    MakeRider(Tile(16, 16));
    std::vector<float> noise = Flat(0.3f);
    for (int x : {6, 11, 21}) Set(noise, x, 16, 0.09f);
    ExpeditionGenerationParameters p = Parameters();
    // The unknown id cannot be used and a new target is drawn from the candidates. With a single
    // candidate the result is certain.
    p.DinoObjective = "no_such_dino";
    p.Dinos = {"dino_c_2"};
    LevelSummary summary = Build(Expedition(), p, noise);
    EXPECT_EQ(summary.Groups, 3);
    ASSERT_NE(ExpeditionObjectiveController::Instance()->Objective(), nullptr);
    EXPECT_EQ(ExpeditionObjectiveController::Instance()->ObjectiveId(), "dino_c_2");

    Fresh();
    // This has to come after Fresh(), which enters the templates again. The dinosaur still has its
    // table row, so it can be chosen as the target, but no enemy can be made from it.
    PrefabConfig::cache().erase("dino_c_2_enemy");
    MakeRider(Tile(16, 16));
    p.DinoObjective = "dino_c_2";
    summary = Build(Expedition(), p, noise);
    EXPECT_EQ(summary.Groups, 0);
    EXPECT_EQ(ExpeditionObjectiveController::Instance()->Objective(), nullptr);
    EXPECT_EQ(summary.SquadMembers, 0);
}

TEST_F(LevelTest, WithoutUsableCandidatesTheNoiseShufflesTheDinosaurTable) {
    MakeRider(Tile(16, 16));
    auto pin = std::make_shared<ExpeditionPinData>();
    // The pin shares its list with the parameters, so the five fallback ids end up behind the one
    // already there, 1 + 5 = 6.
    pin->PossibleDinoIds = {"dino_c_2"}; // a pin without target: the fallback list is appended to its list
    ExpeditionGenerationParameters p = Parameters();
    p.SetData(pin);
    std::vector<float> noise = Flat(0.3f);
    Build(Expedition(), p, noise);
    const size_t table = data().DinoData.size();
    // The fallback takes one id as the target and five more as candidates, so it needs at least
    // six rows.
    ASSERT_GT(table, 5u);
    ASSERT_EQ(pin->PossibleDinoIds.size(), 1u + 5u);
    // All of cells 1.. read 0.3: each id goes in at round(0.3 x length), a deterministic order.
    std::vector<std::string> list;
    // Repeats the shuffle: each id is inserted at a place given by its cell and the length so far.
    // Lengths 0 and 1 give place 0, and lengths 2 and 3 give place 1 (0.6 and 0.9 rounded).
    for (const auto& entry : data().DinoData)
        list.insert(list.begin() + std::lround(std::nearbyint(0.3 * static_cast<double>(list.size()))), entry.key);
    // The first id of the shuffled order is skipped because it becomes the target. The five after
    // it are the candidates appended to the pin.
    EXPECT_EQ(std::vector<std::string>(pin->PossibleDinoIds.begin() + 1, pin->PossibleDinoIds.end()),
              std::vector<std::string>(list.begin() + 1, list.begin() + 6));
}

TEST_F(LevelTest, AShortDinosaurTableGivesWhatItHasAndSaysSo) {
    MakeRider(Tile(16, 16));
    DataTable<std::string, DinoData>& table = data().DinoData;
    // A full copy, because the table is shared data and is cut to three rows in place below.
    const DataTable<std::string, DinoData> full = table;
    table.clear();
    for (size_t i = 0; i < 3; ++i) table.Add(full.at(i).key, full.at(i).value);
    ExpeditionGenerationParameters p = Parameters();
    p.Dinos.clear();
    p.DinoObjective.clear();
    std::vector<float> noise = Flat(0.3f);
    for (int x : {6, 16, 26}) Set(noise, x, 16, 0.09f);
    engine::LogCapture log;
    const LevelSummary summary = Build(Expedition(), p, noise);
    std::set<std::string> kept;
    for (size_t i = 0; i < 3; ++i) kept.insert(table.at(i).key);
    // The table is put back before the first check, so an ASSERT that ends the test early cannot
    // leave three rows for the tests that follow. The ids kept are collected just before, while
    // the short table still stands.
    table = full;
    EXPECT_TRUE(log.Contains("the dinosaur table has 3 rows, the fallback list wants more than 5",
                             engine::LogLevel::Warning));
    // The objective and the two candidates after it are the table's three rows: every group forms.
    EXPECT_EQ(summary.Groups, 3);
    ASSERT_NE(ExpeditionObjectiveController::Instance()->Objective(), nullptr);
    EXPECT_TRUE(kept.contains(ExpeditionObjectiveController::Instance()->ObjectiveId()));
    for (EnemyGroupController* group : engine::FindObjectsOfType<EnemyGroupController>())
        EXPECT_TRUE(kept.contains(group->GetEggDropper()->DropId)) << group->GetEggDropper()->DropId;
}

TEST_F(LevelTest, AGeneratorWithoutTerrainRecordSaysSoAndGivesTheInputBack) {
    MakeRider(Tile(16, 16));
    // Generation turns the input off while it builds. An event system in the scene lets the test
    // see that leaving early turns it on again.
    auto* events = engine::GameObject::Create("events")->AddComponent<engine::EventSystem>();
    ExpeditionGenerator* generator = Expedition();
    // Expedition() fills in a terrain record, so it is removed afterwards to reach the error.
    generator->TerrainParameters.clear();
    engine::LogCapture log;
    const LevelSummary summary = Build(generator, Parameters(), Flat(0.3f));
    EXPECT_TRUE(log.Contains("level generation: the generator has no TerrainParameters record", engine::LogLevel::Error));
    EXPECT_EQ(summary.Groups, 0);
    EXPECT_TRUE(events->enabled()) << "input is not left off";
}

TEST_F(LevelTest, SquadMembersStandAroundThePlayerByTheirSlotIndex) {
    OwnAdult("dino_c_1");
    OwnAdult("dino_c_2");
    ASSERT_TRUE(Squad().ChangeDino(1, "dino_c_1"));
    ASSERT_TRUE(Squad().ChangeDino(2, "dino_c_2"));
    ASSERT_EQ(Squad().SquadMembers().size(), 3u);
    // Slot 0 stays empty although slots 1 and 2 are taken, so two members are placed and not
    // three.
    ASSERT_EQ(Squad().SquadMembers()[0], "");
    // A point off the origin and off the middle of the circle, so that members placed around the
    // world's origin instead of the player would be noticed.
    const engine::Vector3 at = Tile(16, 16) + engine::Vector3(4, 0, 2);
    MakeRider(at);
    const LevelSummary summary = Build(Expedition(), Parameters(), Flat(0.3f));
    EXPECT_EQ(summary.SquadMembers, 2);
    std::vector<SquadMemberBotStatController*> members = engine::FindObjectsOfType<SquadMemberBotStatController>();
    ASSERT_EQ(members.size(), 2u);
    // +x turned by 120 and 240 degrees (a positive turn takes +z towards +x, so +x towards -z).
    const float s = std::sqrt(3.0f) / 2.0f;
    // Members stand one unit from the player at 120 degrees times their slot: slot 1 at (cos 120,
    // -sin 120) = (-0.5, -0.866) in x and z, and slot 2 mirrored in z. The angle follows the slot,
    // so the empty slot 0 leaves its place free.
    const engine::Vector3 expected[] = {at + engine::Vector3(-0.5f, 0, -s), at + engine::Vector3(-0.5f, 0, s)};
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(members[i]->SquadMemberIndex, static_cast<int32_t>(i + 1));
        ExpectAt(members[i]->transform()->position(), expected[i]);
        auto* ai = members[i]->GetComponent<SquadMemberAIController>();
        ASSERT_NE(ai, nullptr);
    }
}

TEST_F(LevelTest, TheHuntingGroundRegistersEveryEnemyOfTheTargetWithTheObjective) {
    MakeRider(Tile(16, 16));
    auto pin = std::make_shared<ExpeditionPinData>();
    pin->TargetDinoId = "dino_c_1";
    pin->PossibleDinoIds = {"dino_c_1"};
    // The objective works on the active expedition, so it is set before the build. SceneCache
    // outlives the scene, which is why the last line clears it again for the tests that follow.
    SceneCache::Instance().ActiveExpedition = pin;
    HuntingGroundGenerationParameters p;
    p.Tiles = kTiles;
    p.SetData(pin);
    std::vector<float> noise = Flat(0.3f);
    for (int x : {6, 16, 26}) Set(noise, x, 16, 0.09f); // 0.07 < n < 0.13; 12 x 12 squares apart
    HuntingGroundGenerator* generator = HuntingGround();
    SceneAttachment::AttachCoroutine(
        HuntingGroundGenerator::Build(engine::Ref<HuntingGroundGenerator>(generator), p, noise));
    EXPECT_EQ(generator->summary.Groups, 3);
    HuntingGroundObjectiveController* objective = HuntingGroundObjectiveController::Instance();
    ASSERT_NE(objective, nullptr);
    // The target is a fixed 20 here and not the size of a group, so kills from several groups add
    // up to it.
    EXPECT_EQ(objective->TargetCount(), 20);
    int32_t enemies = 0;
    for (EnemyGroupController* group : engine::FindObjectsOfType<EnemyGroupController>()) {
        EXPECT_EQ(group->transform()->parent(), nullptr) << "hunting-ground groups stand free";
        EXPECT_EQ(group->CooldownTimer, 30.0f);
        const auto size = static_cast<int32_t>(group->NPCEnemyControllers.size());
        EXPECT_GE(size, 2);
        EXPECT_LE(size, 4);
        enemies += size;
        // Far more damage than an enemy's health. No frame runs before the count is read, so each
        // death has to reach the objective within Hit() itself.
        for (const auto& enemy : group->NPCEnemyControllers) enemy->GetHPController()->Hit(100000, nullptr);
    }
    EXPECT_EQ(objective->KilledCount(), enemies) << "every enemy of the target counts";
    // Three groups of 2 to 4 give between 6 and 12 enemies, so even killing them all stays below
    // 20 and the expedition must not be completed yet.
    EXPECT_LT(objective->KilledCount(), 20);
    EXPECT_FALSE(pin->Completed);
    SceneCache::Instance().ActiveExpedition.reset();
}

} // namespace
} // namespace game::testing
