/*
 * Exercises three ways of reaching shared objects: a scene component through Manager::Instance(),
 * a plain object made on first use, and assets found by type in a ScriptableInstance's list. A
 * test puts a builder into builders_ under a scene name; loading that name runs the builder, and
 * the creation callbacks follow. Counters in the helper types show how often set-up ran, which
 * tells a cached object from one set up twice. HasInstance() looks at the cache while Instance()
 * may fill it, so the order of these two calls matters throughout. The last test clears the engine
 * first and the process-wide state second.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "FoundationFixture.h"
#include "core/IRequiresInitScriptable.h"
#include "core/MonoBehaviourSingleton.h"
#include "core/ProcessLocal.h"
#include "core/ScriptableInstance.h"
#include "core/Singleton.h"
#include "core/StaticScriptable.h"
#include "engine/object/GameObject.h"
#include "engine/object/Lifetime.h"
#include "engine/scene/SceneManager.h"
#include "engine/util/Debug.h"

namespace game {
namespace {

// Counts its set-up runs, so that a test can tell "found but not set up" (0) from "set up twice"
// (2).
class Manager : public MonoBehaviourSingleton<Manager> {
public:
    int awakeSingletonRuns = 0;

protected:
    void AwakeSingleton() override { ++awakeSingletonRuns; }
};

/// Reads Manager::Instance() from its own creation callback.
class EarlyReader : public engine::ComponentT<EarlyReader> {
public:
    // Stays -1 when no manager was found, which differs from 0, a manager found before its set-up.
    int seenRuns = -1;

protected:
    void Awake() override {
        if (Manager* m = Manager::Instance()) seenRuns = m->awakeSingletonRuns;
    }
};

// The default of 0 lets a test tell a newly made object from one it has written to.
class PlainManager : public Singleton<PlainManager> {
public:
    int value = 0;
};

struct TuningAsset {
    int value = 0;
};
// Base and derived form a pair for looking up a derived object through its base type.
struct BaseAsset {
    virtual ~BaseAsset() = default;
    int kind = 1;
};
struct DerivedAsset : BaseAsset {
    DerivedAsset() { kind = 2; }
};
// Counts Initialize() calls, so a shared asset shows how many scenes have set it up.
struct InitAsset : IRequiresInitScriptable {
    int runs = 0;
    void Initialize() override { ++runs; }
};

class SingletonBasesTest : public testing::FoundationTest {
protected:
    /// Scenes built by name from what a test puts here.
    void SetUp() override {
        FoundationTest::SetUp();
        // The callback holds this fixture's pointer and searches builders_ at load time, so a test
        // may add builders after SetUp. A name without a builder still returns true and gives an
        // empty scene; tests load "Other", "Third" and "Empty" just to unload what was there
        // before.
        engine::SceneManager::SetSceneBuilder([this](engine::Scene& scene, std::string_view name, std::string*) {
            auto it = builders_.find(std::string(name));
            if (it != builders_.end()) it->second(scene);
            return true;
        });
    }
    void TearDown() override {
        // Dropped before the base tear-down, since the callback points into this fixture and must
        // not be called once the fixture is gone.
        engine::SceneManager::SetSceneBuilder(nullptr);
        FoundationTest::TearDown();
    }

    // Adding the holder to an inactive object delays its creation callback until SetActive(true).
    // By then scriptableMap is filled, so the callback meets the complete list.
    static ScriptableInstance* MakeScriptables(std::vector<ScriptableAsset> assets) {
        auto* go = engine::GameObject::Create("Scriptables");
        go->SetActive(false);
        auto* holder = go->AddComponent<ScriptableInstance>();
        holder->scriptableMap = std::move(assets);
        go->SetActive(true);
        return holder;
    }

    std::map<std::string, std::function<void(engine::Scene&)>> builders_;
};

TEST_F(SingletonBasesTest, InstanceOfInactiveOrAbsentManagerIsNoneAndCachesNothing) {
    EXPECT_EQ(Manager::Instance(), nullptr);
    EXPECT_FALSE(Manager::HasInstance());

    auto* go = engine::GameObject::Create("Manager");
    go->SetActive(false);
    auto* manager = go->AddComponent<Manager>();
    // The component exists but its object is inactive, so the read must neither return it, nor run
    // its set-up, nor leave it cached.
    EXPECT_EQ(Manager::Instance(), nullptr);
    EXPECT_FALSE(Manager::HasInstance());
    EXPECT_EQ(manager->awakeSingletonRuns, 0);

    go->SetActive(true);  // its own creation sets it up
    EXPECT_TRUE(Manager::HasInstance());
    EXPECT_EQ(Manager::Instance(), manager);
    EXPECT_EQ(manager->awakeSingletonRuns, 1);
}

// The reader is created before the manager, so its Awake() runs first and the set-up has to happen
// on demand inside Instance(). seenRuns of 1 means the set-up was complete when Instance()
// returned; the count still being 1 afterwards means the manager's own callback noticed that.
TEST_F(SingletonBasesTest, ReadFromAnEarlierCreationCallbackFindsTheManagerSetUp) {
    builders_["Early"] = [](engine::Scene& scene) {
        auto* reader = engine::GameObject::Create("Reader", scene);
        reader->AddComponent<EarlyReader>();
        engine::GameObject::Create("Manager", scene)->AddComponent<Manager>();
    };
    ASSERT_TRUE(engine::SceneManager::LoadSceneImmediate("Early"));
    auto* reader = engine::FindObjectOfType<EarlyReader>();
    ASSERT_NE(reader, nullptr);
    EXPECT_EQ(reader->seenRuns, 1);
    EXPECT_EQ(Manager::Instance()->awakeSingletonRuns, 1) << "its own creation must not run the set-up again";
}

TEST_F(SingletonBasesTest, SceneUnloadClearsTheCacheAndASurvivorIsNotSetUpAgain) {
    auto* go = engine::GameObject::Create("Manager");
    auto* manager = go->AddComponent<Manager>();
    // Keeps the manager alive through the loads, so an empty cache below comes from the unload and
    // not from the manager's destruction.
    engine::DontDestroyOnLoad(go);
    ASSERT_TRUE(Manager::HasInstance());

    ASSERT_TRUE(engine::SceneManager::LoadSceneImmediate("Other"));
    // Has to be checked before Instance(), which finds the survivor and caches it again.
    EXPECT_FALSE(Manager::HasInstance());
    EXPECT_EQ(Manager::Instance(), manager);
    EXPECT_TRUE(Manager::HasInstance());
    EXPECT_EQ(manager->awakeSingletonRuns, 1);

    // Found again, it does not subscribe again, so later unloads leave it cached.
    ASSERT_TRUE(engine::SceneManager::LoadSceneImmediate("Third"));
    EXPECT_TRUE(Manager::HasInstance());
    EXPECT_EQ(Manager::Instance(), manager);
}

TEST_F(SingletonBasesTest, UnloadOfTheManagersOwnSceneClearsTheCache) {
    builders_["Camp"] = [](engine::Scene& scene) { engine::GameObject::Create("Manager", scene)->AddComponent<Manager>(); };
    ASSERT_TRUE(engine::SceneManager::LoadSceneImmediate("Camp"));
    ASSERT_TRUE(Manager::HasInstance());
    ASSERT_TRUE(engine::SceneManager::LoadSceneImmediate("Empty"));
    EXPECT_FALSE(Manager::HasInstance());
    // Unlike a manager kept by DontDestroyOnLoad, this one went with its scene, so a new search
    // finds nothing either.
    EXPECT_EQ(Manager::Instance(), nullptr);
}

// The later manager takes over the cache, but the first is neither destroyed nor deactivated, and
// both have run their set-up once.
TEST_F(SingletonBasesTest, ASecondManagerReplacesTheFirst) {
    auto* first = engine::GameObject::Create("A")->AddComponent<Manager>();
    auto* second = engine::GameObject::Create("B")->AddComponent<Manager>();
    EXPECT_EQ(Manager::Instance(), second);
    EXPECT_EQ(first->awakeSingletonRuns, 1);
    EXPECT_EQ(second->awakeSingletonRuns, 1);
    EXPECT_TRUE(first->gameObject()->activeSelf());
}

TEST_F(SingletonBasesTest, StaticScriptableLooksUpByTypeInListOrder) {
    auto tuningA = std::make_shared<TuningAsset>(TuningAsset{1});
    auto tuningB = std::make_shared<TuningAsset>(TuningAsset{2});
    auto derived = std::make_shared<DerivedAsset>();
    // The derived asset is listed with BaseAsset named as a second type, which lets the lookup by
    // the base find it. The two tuning assets stand first and last, so returning the last match
    // would give value 2 instead of 1.
    MakeScriptables({ScriptableAsset::Of(tuningA), ScriptableAsset::Of<DerivedAsset, BaseAsset>(derived),
                     ScriptableAsset::Of(tuningB)});

    EXPECT_EQ(StaticScriptable<TuningAsset>::Instance(), tuningA) << "the earlier of two entries of a type";
    EXPECT_EQ(StaticScriptable<BaseAsset>::Instance().get(), derived.get()) << "a derived asset counts";
    // Read twice, so that the answer after a first miss is checked as well.
    for (int read = 0; read < 2; ++read) EXPECT_EQ(StaticScriptable<InitAsset>::Instance(), nullptr);
}

// The miss comes first on purpose: if it were remembered, the lookup after the list appears would
// still give null.
TEST_F(SingletonBasesTest, StaticScriptableIsNoneWithoutAScriptableInstance) {
    EXPECT_EQ(StaticScriptable<TuningAsset>::Instance(), nullptr);
    MakeScriptables({ScriptableAsset::Of(std::make_shared<TuningAsset>())});
    EXPECT_NE(StaticScriptable<TuningAsset>::Instance(), nullptr) << "a miss caches nothing";
}

// One init object is listed in both scenes, so its count goes from 1 to 2, while the tuning asset
// differs per scene. Reading 8 after the second load shows that the cached 7 was dropped with the
// first scene.
TEST_F(SingletonBasesTest, EachSceneWithTheAssetsRunsTheirSetUpAndTheCacheFollowsTheScene) {
    auto init = std::make_shared<InitAsset>();
    auto campTuning = std::make_shared<TuningAsset>(TuningAsset{7});
    auto mapTuning = std::make_shared<TuningAsset>(TuningAsset{8});
    // Captures the assets by reference, which holds because both loads happen while this test's
    // locals are alive.
    builders_["Camp"] = [&](engine::Scene& scene) {
        auto* holder = engine::GameObject::Create("Scriptables", scene)->AddComponent<ScriptableInstance>();
        holder->scriptableMap = {ScriptableAsset::Of(init), ScriptableAsset::Of(campTuning)};
    };
    builders_["Map"] = [&](engine::Scene& scene) {
        auto* holder = engine::GameObject::Create("Scriptables", scene)->AddComponent<ScriptableInstance>();
        holder->scriptableMap = {ScriptableAsset::Of(init), ScriptableAsset::Of(mapTuning)};
    };
    // Scene documents fill the list while the scene is built, before creation callbacks run.
    ASSERT_TRUE(engine::SceneManager::LoadSceneImmediate("Camp"));
    EXPECT_EQ(init->runs, 1);
    EXPECT_EQ(StaticScriptable<TuningAsset>::Instance()->value, 7);
    ASSERT_TRUE(engine::SceneManager::LoadSceneImmediate("Map"));
    EXPECT_EQ(init->runs, 2);
    EXPECT_EQ(StaticScriptable<TuningAsset>::Instance()->value, 8);
}

TEST_F(SingletonBasesTest, ScriptableIdsResolveThroughTheRegistryToOneObject) {
    ScriptableAssets::Register("test.tuning", [] { return ScriptableAsset::Of(std::make_shared<TuningAsset>()); });
    auto* go = engine::GameObject::Create("Scriptables");
    go->SetActive(false);
    auto* holder = go->AddComponent<ScriptableInstance>();
    // Must exist before the ids are set, as the error is logged during that call.
    engine::LogCapture log;
    holder->SetScriptableIds({"test.tuning", "test.missing"});
    EXPECT_TRUE(log.Contains("\"test.missing\"", engine::LogLevel::Error));
    // Two ids go in and one entry comes out: an unknown id is logged and left out, with no empty
    // entry in its place.
    ASSERT_EQ(holder->scriptableMap.size(), 1u);
    // The factory makes a new asset at each call, so this match relies on the registry keeping the
    // one it made for the id.
    EXPECT_EQ(holder->scriptableMap[0], ScriptableAssets::Find("test.tuning"));
}

TEST_F(SingletonBasesTest, ANewRunForgetsEachBasesStateAndTheSceneUnloadSubscriptions) {
    // Taken before the singletons are used, so the later comparison also holds if something else
    // is already subscribed.
    const size_t subscribers = engine::SceneManager::sceneUnloaded().Count();
    MakeScriptables({ScriptableAsset::Of(std::make_shared<TuningAsset>(TuningAsset{3}))});
    auto* manager = engine::GameObject::Create("Manager")->AddComponent<Manager>();
    ASSERT_EQ(Manager::Instance(), manager);
    ASSERT_NE(StaticScriptable<TuningAsset>::Instance(), nullptr);
    PlainManager::Instance().value = 5;
    EXPECT_GT(engine::SceneManager::sceneUnloaded().Count(), subscribers);
    // The three states must be listed as changed here; otherwise an empty list after the reset
    // would prove nothing.
    const std::vector<std::string> changed = ProcessLocals::NotPristine();
    for (const std::string& name : {ProcessLocals::NameOf("MonoBehaviourSingleton", typeid(Manager)),
                                    ProcessLocals::NameOf("Singleton", typeid(PlainManager)),
                                    ProcessLocals::NameOf("StaticScriptable", typeid(TuningAsset))})
        EXPECT_NE(std::find(changed.begin(), changed.end(), name), changed.end()) << name;

    // A restart: every object goes without unload events, then the process state.
    engine::Engine::Reset();
    ProcessLocals::ResetAll();
    EXPECT_TRUE(ProcessLocals::NotPristine().empty()) << ProcessLocals::NotPristine().size();
    EXPECT_EQ(engine::SceneManager::sceneUnloaded().Count(), subscribers) << "no subscription of the first run stays";
    EXPECT_FALSE(Manager::HasInstance());
    // Asked before Instance(), which would make a new object and turn this true.
    EXPECT_FALSE(PlainManager::HasInstance());
    EXPECT_EQ(StaticScriptable<TuningAsset>::Instance(), nullptr);
    EXPECT_EQ(PlainManager::Instance().value, 0) << "made anew";
}

} // namespace
} // namespace game
