// Effects and templates by id over real template documents: the effect pool's
// reuse and purge rules, the uniform pick among an id's templates, and the
// failures of unknown ids.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <stdexcept>
#include <string>

#include "core/ScriptableAssets.h"
#include "core/StaticScriptable.h"
#include "core/config/ConfigAssets.h"
#include "engine/math/Quaternion.h"
#include "engine/object/Lifetime.h"
#include "engine/object/Transform.h"
#include "engine/scene/Prefabs.h"
#include "engine/util/Debug.h"
#include "tests/support/GameHarness.h"

namespace game {
namespace {

// These tests spawn effects by id from a fixture's documents and watch the pool that VFXConfig
// keeps for each id. An inactive effect is handed out again, an active one is left alone, and
// destroyed ones stay listed until a purge reaches their id. The registry and the id tables are
// shared by the whole process, so the fixture resets them before it loads a scene and initialises
// both configs before a test spawns or looks up anything. The second fixture runs the same pool
// over the shipped effects.
class EffectPoolTest : public ::testing::Test {
protected:
    EffectPoolTest() : game_({.content = support::GameHarness::Fixture("config_assets")}) {
        ScriptableAssets::ResetForTests();
        VFXConfig::cache().clear();
        PrefabConfig::cache().clear();
        EXPECT_TRUE(game_.LoadScene("First"));
        // The registry reads config/VFXConfig.json and config/PrefabConfig.json of the fixture.
        effects_ = ScriptableAssets::Find("VFXConfig").As<VFXConfig>();
        auto prefabs = ScriptableAssets::Find("PrefabConfig").As<PrefabConfig>();
        // EXPECT is used because the ASSERT macros return from the function, which a constructor
        // does not allow.
        EXPECT_TRUE(effects_ && prefabs);
        effects_->Initialize();
        prefabs->Initialize();
    }
    ~EffectPoolTest() override { ScriptableAssets::ResetForTests(); }

    /// Spawns and deactivates at once, so the id's one object is reused each time.
    void SpawnAndReturn(const std::string& id, int times) {
        // The pool of the id holds at most one new object after this, while the spawn count still
        // rises by the full number of times.
        for (int i = 0; i < times; ++i)
            effects_->Spawn(id, engine::Vector3::zero())->SetActive(false);
    }

    // Declared first, so the game is built before effects_ is looked up and is destroyed after
    // effects_ is released.
    support::GameHarness game_;
    std::shared_ptr<VFXConfig> effects_;
};

TEST_F(EffectPoolTest, ReusesTheFirstLiveInactiveEffectElseMakesOne) {
    engine::GameObject* first = effects_->Spawn("hit", {1, 0, 0});
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->name(), "spark_a(Clone)");
    EXPECT_EQ(first->transform()->rotation(), engine::Quaternion::identity());
    engine::GameObject* second = effects_->Spawn("hit", {2, 0, 0});
    EXPECT_NE(second, first) << "an active effect is never handed out twice";

    // Switched off in reverse order, so getting the first one back shows that creation order
    // decides and not which was returned last.
    second->SetActive(false);
    first->SetActive(false);
    engine::GameObject* reused = effects_->Spawn("hit", {3, 0, 5});
    EXPECT_EQ(reused, first) << "the first inactive one in creation order";
    EXPECT_TRUE(reused->activeSelf());
    EXPECT_EQ(reused->transform()->position(), engine::Vector3(3, 0, 5));

    // A destroyed effect is skipped; the next inactive one is taken.
    engine::Destroy(first);
    EXPECT_EQ(effects_->Spawn("hit", {0, 0, 0}), second);
    // Still two entries: the destroyed effect is skipped but not removed. The next spawn finds the
    // second one active and adds a third entry.
    EXPECT_EQ(effects_->pool.at("hit").size(), 2u);
    EXPECT_NE(effects_->Spawn("hit", {0, 0, 0}), nullptr);
    EXPECT_EQ(effects_->pool.at("hit").size(), 3u) << "all live ones active: a new one is made";
}

TEST_F(EffectPoolTest, AScenesListSetsUpTheIdTablesItNames) {
    // The fixture has already filled both tables, so they are emptied to make sure that their
    // entries come from loading the scene.
    VFXConfig::cache().clear();
    PrefabConfig::cache().clear();
    ASSERT_TRUE(game_.LoadScene("Listed"));
    EXPECT_EQ(StaticScriptable<VFXConfig>::Instance(), effects_)
        << "every scene shares the one asset and pool";
    EXPECT_TRUE(VFXConfig::cache().contains("hit"));
    EXPECT_TRUE(PrefabConfig::cache().contains("sparks"));
    EXPECT_EQ(StaticScriptable<AudioConfig>::Instance(), nullptr) << "not listed";
}

struct PurgeCase {
    const char* name;
    /// The id whose spawn is the 101st.
    const char* spawned;
    /// Whether the effect destroyed with the first scene is still listed after it.
    bool deadStaysListed;
};

class EffectPurge : public EffectPoolTest, public ::testing::WithParamInterface<PurgeCase> {};

TEST_P(EffectPurge, TheHundredAndFirstSpawnDropsTheSpawnedIdsDestroyedEffects) {
    const PurgeCase& c = GetParam();
    effects_->Spawn("hit", {0, 0, 0}); // spawn 1, made in the first scene
    ASSERT_TRUE(game_.LoadScene("Second"));
    ASSERT_EQ(effects_->pool.at("hit").size(), 1u);
    // The entry stays in the list but tests false once its object is gone.
    EXPECT_FALSE(effects_->pool.at("hit")[0]) << "destroyed with its scene";

    // The count covers spawns of all ids together: 1 hit and 99 smoke make 100.
    SpawnAndReturn("smoke", 99); // spawns 2..100: no purge yet
    EXPECT_EQ(effects_->count, 100);
    EXPECT_EQ(effects_->pool.at("hit").size(), 1u);

    effects_->Spawn(c.spawned, {0, 0, 0}); // spawn 101
    // The spawn that purges sets the count back to 0 and is not itself counted as the first of the
    // next round.
    EXPECT_EQ(effects_->count, 0);
    const auto& hits = effects_->pool.at("hit");
    bool deadListed = false;
    for (const auto& effect : hits)
        deadListed = deadListed || !effect;
    EXPECT_EQ(deadListed, c.deadStaysListed);
    // For the same id the dead entry is dropped and a new effect takes its place, leaving one. For
    // the other id the purge does not touch the hit list, so its dead entry remains.
    if (std::string(c.spawned) == "hit") {
        ASSERT_EQ(hits.size(), 1u);
        EXPECT_TRUE(hits[0]) << "the new effect made after the purge";
    }
}

INSTANTIATE_TEST_SUITE_P(Ids, EffectPurge,
                         ::testing::Values(PurgeCase{"SameId", "hit", false},
                                           PurgeCase{"OtherId", "smoke", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EffectPoolTest, LookupsDrawEveryTemplateOfAnId) {
    std::set<std::string> effects, templates;
    // The effects are left active, so each spawn has to make a new one and draw a template again;
    // a reused effect would only repeat an earlier draw. With two equally likely templates, the
    // chance that 40 draws miss one of them is about 2 in 10^12.
    for (int i = 0; i < 40; ++i) {
        effects.insert(effects_->Spawn("sparks", {0, 0, 0})->name());
        engine::GameObject* original = PrefabConfig::GetPrefabTemplate("sparks");
        ASSERT_NE(original, nullptr);
        templates.insert(original->name());
    }
    EXPECT_EQ(effects, (std::set<std::string>{"spark_a(Clone)", "spark_b(Clone)"}));
    EXPECT_EQ(templates, (std::set<std::string>{"spark_a", "spark_b"}));
}

TEST_F(EffectPoolTest, UnknownIdsFail) {
    engine::LogCapture log;
    EXPECT_THROW(effects_->Spawn("nothing", {0, 0, 0}), std::out_of_range);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u) << "an unknown effect has no message of its own";

    EXPECT_THROW(PrefabConfig::GetPrefabTemplate("nothing"), std::out_of_range);
    EXPECT_TRUE(log.Contains("Can't find prefab id or prefab reference : nothing", engine::LogLevel::Error));

    // A known id whose template document is missing gives none, with the document named.
    log.Clear();
    // Here the id is known, so the lookup returns null and does not throw; callers have to handle
    // both outcomes.
    EXPECT_EQ(PrefabConfig::GetPrefabTemplate("ghost"), nullptr);
    EXPECT_TRUE(log.Contains("prefabs/no_such_template", engine::LogLevel::Error));
}

TEST_F(EffectPoolTest, TrySpawnGivesNoneForAnUnknownIdAndOtherwiseSpawnsAsSpawnDoes) {
    engine::LogCapture log;
    EXPECT_EQ(effects_->TrySpawn("nothing", {0, 0, 0}), nullptr);
    // The unknown id is only a warning here, where Spawn would throw.
    EXPECT_TRUE(log.Contains("VFXConfig: no effect with the id nothing", engine::LogLevel::Warning));
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);

    engine::GameObject* first = effects_->TrySpawn("sparks", {1, 0, 0});
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->activeSelf());
    first->SetActive(false);
    // The pool goes by id and not by template, so the effect comes back without a new draw, even
    // though sparks has two templates.
    EXPECT_EQ(effects_->TrySpawn("sparks", {2, 0, 0}), first) << "the inactive effect is reused";
    EXPECT_EQ(first->transform()->position().x, 2.0f);
}

} // namespace
} // namespace game

namespace game {
namespace {

/// The shipped effects: one-shots switch themselves off and so return to the pool; looping
/// ones stay on until their spawner switches them off.
class ShippedEffects : public ::testing::Test {
protected:
    ShippedEffects() {
        ScriptableAssets::ResetForTests();
        VFXConfig::cache().clear();
        EXPECT_TRUE(game_.LoadScene("Sandbox"));
        // The manager that steps every AutoDestroy.
        EXPECT_NE(engine::Prefabs::Instantiate("effect_lifetimes"), nullptr);
        effects_ = ScriptableAssets::Find("VFXConfig").As<VFXConfig>();
        EXPECT_TRUE(effects_);
        effects_->Initialize();
    }
    // The table is cleared here as well, so entries of the shipped effects do not reach tests that
    // run later in the same process.
    ~ShippedEffects() override {
        VFXConfig::cache().clear();
        ScriptableAssets::ResetForTests();
    }

    support::GameHarness game_;
    std::shared_ptr<VFXConfig> effects_;
};

TEST_F(ShippedEffects, OneShotsReturnToThePoolAndLoopsStayOn) {
    // These ids must still be on after the wait. A new looping effect has to be added here, or it
    // is taken for a one-shot and fails.
    const std::set<std::string> looping = {"building_smoke_vfx", "building_scaffolding_vfx",
                                           "invasion_circle", "invasion_spawn_trail",
                                           "meteor_projectile_vfx"};
    // With an empty map the loops below would pass without checking anything.
    ASSERT_FALSE(effects_->map.empty());
    std::map<std::string, engine::GameObject*> spawned;
    for (const VFXMap& entry : effects_->map) {
        // A new capture for each entry, so an error is reported against the id that caused it.
        engine::LogCapture log;
        spawned[entry.id] = effects_->Spawn(entry.id, {0, 0, 0});
        ASSERT_NE(spawned[entry.id], nullptr) << entry.id;
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u) << entry.id;
    }
    // This sets the limit for one-shots: each must have switched itself off within ten seconds of
    // game time.
    game_.StepSeconds(10);
    for (const auto& [id, effect] : spawned) {
        const bool loops = looping.count(id) > 0;
        EXPECT_EQ(effect->activeSelf(), loops) << id;
        if (!loops) {
            // Being off is not enough; the same object has to come back from the pool at the next
            // spawn.
            EXPECT_EQ(effects_->Spawn(id, {1, 0, 0}), effect) << id << " is reused";
        }
    }
}

} // namespace
} // namespace game
