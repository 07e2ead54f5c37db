// Scenes and templates from documents: loading through the scene manager,
// activation order, templates instantiated by id, configuration assets by id.
#include <gtest/gtest.h>

#include <fstream>

#include "engine/loop/Engine.h"
#include "engine/object/Find.h"
#include "engine/object/Lifetime.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Assets.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Prefabs.h"
#include "engine/scene/SceneDocuments.h"
#include "engine/scene/SceneManager.h"
#include "engine/util/Debug.h"
#include "tests/engine/io/TempFolderFixture.h"
#include "tests/engine/scene/DocumentFixture.h"
#include "tests/support/GameHarness.h"

namespace {

using doctest_types::KitchenSink;
using doctest_types::Tuning;
using doctest_types::Watcher;
using engine::GameObject;

// Runs each test in a fresh harness over the "documents" fixture content. Watcher::log is static
// and outlives a test, so the constructor empties it; otherwise lines from one test would show up
// in the next one's comparison. The expected names, numbers and fault counts below depend on that
// fixture folder.
class SceneDocumentTest : public ::testing::Test {
protected:
    // The body runs after game_ has been built, so anything logged while the harness starts is
    // dropped as well.
    SceneDocumentTest() : game_({.content = support::GameHarness::Fixture("documents")}) { Watcher::log.clear(); }

    support::GameHarness game_;
};

// LoadScene only files a request: the lookup right after it still finds nothing, and the single
// frame that follows builds the scene and raises sceneLoaded.
TEST_F(SceneDocumentTest, LoadSceneBuildsTheDocumentOnTheNextFrame) {
    std::vector<std::string> loaded;
    auto handler = [&](engine::Scene s, engine::LoadSceneMode) { loaded.push_back(s.name()); };
    auto token = engine::SceneManager::sceneLoaded().Add(handler);
    engine::SceneManager::LoadScene("Arena");
    EXPECT_EQ(GameObject::Find("Hero"), nullptr);
    game_.StepFrames(1);
    // The handler refers to the local `loaded`, so it must be unsubscribed before this test
    // returns, or a later load would write to a dead vector. It stands ahead of the first ASSERT,
    // which can leave the function early.
    engine::SceneManager::sceneLoaded().Remove(token);

    EXPECT_EQ(loaded, std::vector<std::string>{"Arena"});
    EXPECT_TRUE(engine::SceneManager::IsSceneLoaded("Arena"));
    GameObject* hero = GameObject::Find("Hero");
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->tag(), "Player");
    EXPECT_EQ(hero->layer(), engine::LayerMask::NameToLayer("Water"));
    EXPECT_EQ(hero->transform()->localScale(), engine::Vector3(2, 2, 2));
    // The direction is computed from a rotation in floats, so it is compared with a tolerance and
    // not for equality.
    EXPECT_NEAR(hero->transform()->forward().x, 1.0f, 1e-5f);
    EXPECT_TRUE(hero->GetComponent<engine::SphereCollider>()->isTrigger());
    // The slashes make this a path lookup, which also proves that the children were nested as the
    // document says.
    EXPECT_NE(GameObject::Find("Hero/Hip/Hand"), nullptr);
}

TEST_F(SceneDocumentTest, FieldsAndReferencesAreSetBeforeAnyAwakeAndEveryAwakeBeforeAnyStart) {
    ASSERT_TRUE(game_.LoadScene("Arena"));
    GameObject* hero = GameObject::Find("Hero");
    Watcher* w = hero->GetComponent<Watcher>();
    // The component noted this value during its own Awake. A field set only afterwards would still
    // have shown its default there, even if it read 6.5 by now.
    EXPECT_EQ(w->speedAtAwake, 6.5f);
    EXPECT_TRUE(w->friendAtAwake);  // the inactive Sidekick is still a live object
    // One frame is stepped so that Start has had its turn before the log is compared.
    game_.StepFrames(1);
    // The Sidekick is inactive: it never woke, so only the Hero logs.
    EXPECT_EQ(Watcher::log, (std::vector<std::string>{"Awake:Hero", "Start:Hero"}));
    Watcher* side = engine::FindObjectOfType<Watcher>(true);
    ASSERT_NE(side, nullptr);
}

TEST_F(SceneDocumentTest, ABrokenSceneLeavesTheCurrentScenesAsTheyWere) {
    ASSERT_TRUE(game_.LoadScene("Arena"));
    // Arena was loaded from the fixture content; the content root is then swapped for a temporary
    // folder holding just the broken scene. The failure therefore happens while a good scene is
    // live, which is the state that must survive.
    engine::testing::TempFolder root;
    std::filesystem::create_directories(root.path() / "scenes");
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the load reads it.
    std::ofstream(root.path() / "scenes" / "Broken.json") << "{\"objects\": [{\"name\": \"X\", \"components\": [{\"type\": \"Nope\"}]}]}";
    game_.UseContent(root.path());
    std::string error;
    // The capture has to exist before the load, or the logged error would be missed.
    engine::LogCapture logs;
    EXPECT_FALSE(game_.LoadScene("Broken", &error));
    // The message leads from the document to the object to the component, so that the faulty entry
    // can be found without a debugger.
    EXPECT_NE(error.find("scenes/Broken.json: object \"X\", component \"Nope\": unknown component type"),
              std::string::npos)
        << error;
    EXPECT_TRUE(logs.Contains("scenes/Broken.json", engine::LogLevel::Error));
    EXPECT_TRUE(engine::SceneManager::IsSceneLoaded("Arena"));
    EXPECT_FALSE(engine::SceneManager::IsSceneLoaded("Broken"));
    EXPECT_NE(GameObject::Find("Hero"), nullptr);
}

TEST_F(SceneDocumentTest, BadJsonNamesTheLineAndColumn) {
    engine::testing::TempFolder root;
    std::filesystem::create_directories(root.path() / "scenes");
    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"{\"objects\": [\n  {\"name\": \"A\",,}\n]}", "scenes/Bad.json:2:16: bad JSON: syntax error"},
        {"{\"objects\": [], \"objects\": []}", "scenes/Bad.json: bad JSON: the key \"objects\" appears twice"},
        {"{\"things\": []}", "scenes/Bad.json: unknown key \"things\" (expected \"objects\")"},
        {"[]", "scenes/Bad.json: expected {\"objects\": [...]}"},
    };
    game_.UseContent(root.path());
    for (const Case& c : cases) {
        // Opening the stream truncates the file, so nothing of a longer previous case remains.
        // Each case reuses the name "Bad", so the load must read the file afresh every time.
        std::ofstream(root.path() / "scenes" / "Bad.json") << c.text;
        std::string error;
        EXPECT_FALSE(game_.LoadScene("Bad", &error));
        EXPECT_NE(error.find(c.message), std::string::npos) << c.text << "\n" << error;
    }
}

TEST_F(SceneDocumentTest, ATemplateInstanceInASceneTakesItsOverrides) {
    ASSERT_TRUE(game_.LoadScene("Arena"));
    GameObject* crate = GameObject::Find("Crate");
    ASSERT_NE(crate, nullptr);
    EXPECT_EQ(crate->scene().name(), "Arena");
    EXPECT_EQ(crate->tag(), "Loot");
    EXPECT_EQ(crate->transform()->position(), engine::Vector3(5, 0, 0));
    KitchenSink* sink = crate->GetComponent<KitchenSink>();
    EXPECT_EQ(sink->s, "placed");  // override
    EXPECT_EQ(sink->i, 3);         // from the template
    // The reference must lead to the lid of this placed crate, not to the lid of the template it
    // was copied from.
    EXPECT_EQ(sink->target.Get(), GameObject::Find("Crate/Lid"));
    // An override changes the component that came with the template; it must not add a second one
    // beside it.
    EXPECT_EQ(crate->GetComponents<KitchenSink>().size(), 1u);
    // The holder used to place it is gone, and the roots keep document order.
    auto roots = crate->scene().GetRootGameObjects();
    // The count is asserted before roots[2] is read, since a shorter list would be indexed out of
    // range.
    ASSERT_EQ(roots.size(), 3u);
    EXPECT_EQ(roots[2], crate);
}

// Two copies are made so that sharing would show: each one's references must lead to its own child
// or its own component.
TEST_F(SceneDocumentTest, PrefabsInstantiateCopiesThatWakeAndPointInsideThemselves) {
    GameObject* a = engine::Prefabs::Instantiate("crate", engine::Vector3(1, 0, 0), engine::Quaternion::identity());
    GameObject* b = engine::Prefabs::Instantiate("crate");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(a->name(), "Crate(Clone)");
    EXPECT_EQ(a->transform()->position(), engine::Vector3(1, 0, 0));
    // No position was passed for this copy, so it keeps the one from the template document,
    // whereas `a` took the position given in the call.
    EXPECT_EQ(b->transform()->position(), engine::Vector3(0, 0.5f, 0));
    EXPECT_TRUE(a->GetComponent<KitchenSink>()->awoken());
    EXPECT_EQ(a->GetComponent<KitchenSink>()->target.Get(), a->transform()->Find("Lid")->gameObject());
    EXPECT_EQ(b->GetComponent<KitchenSink>()->sphere.Get(), b->GetComponent<engine::SphereCollider>());
    // The template itself stays dormant and unseen.
    EXPECT_EQ(engine::FindObjectsOfType<KitchenSink>(true).size(), 2u);
    // Two calls return the same pointer: the template is built once and kept, and Get hands out
    // that object and not a copy.
    EXPECT_EQ(engine::Prefabs::Get("crate"), engine::Prefabs::Get("crate"));
    EXPECT_TRUE(engine::Prefabs::Get("crate")->scene().isDormant());
}

// The tower holds two crates. Only Top overrides `i`, so Bottom must still show the 3 from the
// crate template; an override written into the shared template would change both.
TEST_F(SceneDocumentTest, TemplatesNestAndOverrideInsideOtherTemplates) {
    GameObject* tower = engine::Prefabs::Instantiate("tower");
    ASSERT_NE(tower, nullptr);
    GameObject* top = tower->transform()->Find("Top")->gameObject();
    GameObject* bottom = tower->transform()->Find("Bottom")->gameObject();
    EXPECT_EQ(top->GetComponent<KitchenSink>()->i, 9);
    EXPECT_EQ(bottom->GetComponent<KitchenSink>()->i, 3);
    EXPECT_EQ(top->transform()->localPosition(), engine::Vector3(0, 1.5f, 0));
    // A component on the tower itself points into a nested instance, at Top's lid, and Top's own
    // component points at the same object. Both links have to be redirected when the tower is
    // copied.
    EXPECT_EQ(tower->GetComponent<KitchenSink>()->target.Get(), top->transform()->Find("Lid")->gameObject());
    EXPECT_EQ(top->GetComponent<KitchenSink>()->target.Get(), top->transform()->Find("Lid")->gameObject());
}

// Each failure returns null and fills `error`, which is overwritten by the next call, so its text
// is checked before going on.
TEST_F(SceneDocumentTest, TemplateFailuresAreReportedAndReturnNull) {
    std::string error;
    engine::LogCapture logs;
    EXPECT_EQ(engine::Prefabs::Instantiate("nope", nullptr, &error), nullptr);
    EXPECT_EQ(error, "prefabs/nope.json: no such template");
    // This template includes itself; building it must end with an error and not recurse without
    // limit.
    EXPECT_EQ(engine::Prefabs::Instantiate("loop", nullptr, &error), nullptr);
    EXPECT_NE(error.find("the template contains itself"), std::string::npos) << error;
    // An id is not a free path: one that climbs out of the templates folder is refused even though
    // it names a scene document.
    EXPECT_EQ(engine::Prefabs::Instantiate("../scenes/Arena", nullptr, &error), nullptr);
    EXPECT_TRUE(logs.Contains("Prefabs::Instantiate \"nope\"", engine::LogLevel::Error));
}

TEST_F(SceneDocumentTest, TemplatesAreBuiltAgainAfterAnEngineReset) {
    // Getting the template first makes sure it has been built before the reset. Without this call
    // the Instantiate below would show only a first build, not a rebuild. `before` must not be
    // used once Reset has run.
    GameObject* before = engine::Prefabs::Get("crate");
    ASSERT_NE(before, nullptr);
    engine::Engine::Reset();
    GameObject* again = engine::Prefabs::Instantiate("crate");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->GetComponent<KitchenSink>()->i, 3);
}

TEST_F(SceneDocumentTest, AssetsLoadOnceByIdAndCheckTheirType) {
    std::string error;
    auto fast = engine::Assets::Load<Tuning>("tuning_fast", &error);
    ASSERT_TRUE(fast) << error;
    EXPECT_EQ(fast->id, "tuning_fast");
    EXPECT_EQ(fast->tags, (std::vector<std::string>{"quick", "light"}));
    // The second load compares equal to the first result, so callers asking for the same id share
    // one asset.
    EXPECT_EQ(engine::Assets::Load<Tuning>("tuning_fast"), fast);
    // Asking for the loaded id under another type gives null and an explanation, not the object
    // seen as the wrong type.
    EXPECT_EQ(engine::Assets::Load<doctest_types::OtherAsset>("tuning_fast", &error), nullptr);
    EXPECT_EQ(error, "config/tuning_fast.json: the asset is not a OtherAsset");
    EXPECT_EQ(engine::Assets::TypeName(typeid(Tuning)), "Tuning");
}

TEST_F(SceneDocumentTest, CheckAllReportsEveryBrokenDocument) {
    std::vector<std::string> faults = engine::SceneDocuments::CheckAll();
    // These counts belong to the fixture folder: adding another broken document there means
    // changing them here.
    ASSERT_EQ(faults.size(), 1u);  // the self-containing template
    EXPECT_NE(faults[0].find("prefabs/loop.json"), std::string::npos);
    std::vector<std::string> assets = engine::Assets::CheckAll();
    EXPECT_EQ(assets.size(), 2u);  // broken_field and misnamed
    // Checking builds the documents without leaving a loaded scene behind.
    EXPECT_EQ(engine::SceneManager::sceneCount(), 0);
}

// Comparing with an empty vector, not just testing for emptiness, makes a failure print the faults
// themselves. The harness is made with default options here, not with the "documents" fixture.
TEST(ShippedDocuments, EverySceneTemplateAndAssetLoads) {
    support::GameHarness game;
    EXPECT_EQ(engine::SceneDocuments::CheckAll(), std::vector<std::string>{});
    EXPECT_EQ(engine::Assets::CheckAll(), std::vector<std::string>{});
    EXPECT_EQ(engine::ComponentRegistry::Problems(), std::vector<std::string>{});
}

// The registry tests need no harness, since component types are registered without an engine being
// started.
TEST(ComponentRegistry, TypesInheritTheirRegisteredBasesFields) {
    const engine::ComponentType* sphere = engine::ComponentRegistry::Find("SphereCollider");
    ASSERT_NE(sphere, nullptr);
    // Order is part of this check: inherited fields come first, from the furthest base down, then
    // the type's own.
    EXPECT_EQ(sphere->FieldNames(), (std::vector<std::string>{"enabled", "isTrigger", "center", "radius"}));
    EXPECT_EQ(sphere->base(), engine::ComponentRegistry::Find("Collider"));
    // A base can be registered just to pass on its fields; a document cannot create it by name.
    EXPECT_FALSE(engine::ComponentRegistry::Find("Collider")->creatable());
    EXPECT_EQ(engine::ComponentRegistry::Find("Rigidbody")->base(), nullptr);  // not a Behaviour: no "enabled"
    EXPECT_EQ(engine::ComponentRegistry::Find(typeid(KitchenSink))->name(), "KitchenSink");
}

// Names are looked up in an index of their own, beside the ordered list: both must hold
// every type, the refused ones neither.
TEST(ComponentRegistry, EveryListedTypeIsFoundByItsName) {
    const std::vector<const engine::ComponentType*> all = engine::ComponentRegistry::All();
    ASSERT_FALSE(all.empty());
    for (const engine::ComponentType* type : all) {
        EXPECT_EQ(engine::ComponentRegistry::Find(type->name()), type) << type->name();
        // Dropping the first letter, as in "phereCollider", must not lead to the same type.
        // substr(1) throws on an empty name, so every registered name needs at least one
        // character.
        EXPECT_NE(engine::ComponentRegistry::Find(std::string_view(type->name()).substr(1)), type) << type->name();
    }
    EXPECT_EQ(engine::ComponentRegistry::Find(""), nullptr);
    EXPECT_EQ(engine::ComponentRegistry::Find("rectTransform"), nullptr);  // names match exactly
}

// Registrations live in many files; a base whose registration went missing would
// silently drop the inherited fields of every type below it.
TEST(ComponentRegistry, EveryNamedBaseIsRegistered) {
    for (const engine::ComponentType* type : engine::ComponentRegistry::All()) {
        // void stands for "no base declared" and is skipped. For the rest, a null base() means
        // that the declared class was not found among the registered ones.
        if (type->declaredBase() == std::type_index(typeid(void))) continue;
        EXPECT_NE(type->base(), nullptr) << type->name() << " names a base class that is not registered";
    }
}

TEST(ComponentRegistry, ASecondTypeUnderATakenNameIsRefused) {
    struct Impostor : engine::ComponentT<Impostor> {};
    // The list is shared by the whole process and may already hold entries, so the new ones are
    // found relative to this size.
    size_t before = engine::ComponentRegistry::Problems().size();
    // The two registrations fail for opposite reasons: the first brings a new type under a taken
    // name, the second a known type under a new name.
    engine::ComponentRegistration<Impostor> again("KitchenSink", [] { return engine::FieldList<Impostor>{}; });
    engine::ComponentRegistration<KitchenSink> twice("KitchenSink2", [] { return engine::FieldList<KitchenSink>{}; });
    // The cast reaches the registry's own list, because shrinking a copy would leave the two
    // entries in place for EverySceneTemplateAndAssetLoads, which expects none.
    auto& problems = const_cast<std::vector<std::string>&>(engine::ComponentRegistry::Problems());
    ASSERT_EQ(problems.size(), before + 2);
    EXPECT_NE(problems[before].find("two component types are registered as \"KitchenSink\""), std::string::npos);
    EXPECT_EQ(problems[before + 1], "component type \"KitchenSink\" is registered twice (register it once, in its .cpp)");
    // The first registration wins: the name still leads to the original type, and the refused
    // second name leads nowhere.
    EXPECT_EQ(engine::ComponentRegistry::Find("KitchenSink")->type(), std::type_index(typeid(KitchenSink)));
    EXPECT_EQ(engine::ComponentRegistry::Find("KitchenSink2"), nullptr);
    // Keep the shipped-content check clean for the tests after this one.
    problems.resize(before);
}

} // namespace
