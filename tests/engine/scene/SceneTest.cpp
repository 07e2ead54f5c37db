// Scene loads (single, additive), persistent objects, events, the builder hook.
#include <gtest/gtest.h>

#include "engine/loop/Time.h"
#include "engine/scene/PersistentHost.h"
#include "tests/engine/EngineFixture.h"

using namespace engine;
using namespace enginetest;

namespace {

// Replaces scene documents with a small builder and writes scene events into the same CallLog as
// the objects' own callbacks. One list then shows the order between the two, for example that
// "unloaded:Camp" follows the last OnDestroy of Camp.
class SceneTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Empties whatever the base set-up logged, so each test starts from an empty list.
        TakeLog();
        // Scene "NAME" gets two objects labelled NAME.a and NAME.b.
        SceneManager::SetSceneBuilder([](Scene& scene, std::string_view name, std::string* error) {
            // Fails before creating any object, with the error already filled in, so a test can
            // follow that text out through the load call.
            if (name == "Broken") {
                *error = "content/scenes/Broken.json: Player/Hip: unknown field \"Speed\"";
                return false;
            }
            // The suffix order fixes the creation order, which the expected logs below depend on:
            // .a comes before .b in every phase.
            for (const char* suffix : {".a", ".b"}) {
                std::string label = std::string(name) + suffix;
                GameObject::Create(label, scene)->AddComponent<Probe>(label);
            }
            return true;
        });
        loadedToken_ = SceneManager::sceneLoaded().Add([](Scene s, LoadSceneMode) {
            CallLog().push_back("loaded:" + s.name());
        });
        unloadedToken_ = SceneManager::sceneUnloaded().Add([](Scene s) { CallLog().push_back("unloaded:" + s.name()); });
    }
    void TearDown() override {
        // The handlers and the builder are held by the static SceneManager, not by the fixture, so
        // they must be taken out here or they would act in later tests.
        SceneManager::sceneLoaded().Remove(loadedToken_);
        SceneManager::sceneUnloaded().Remove(unloadedToken_);
        SceneManager::SetSceneBuilder(nullptr);
        EngineTest::TearDown();
    }
    EventToken loadedToken_, unloadedToken_;
};

TEST_F(SceneTest, SingleLoadReplacesTheSceneAndKeepsPersistentObjects) {
    ASSERT_TRUE(SceneManager::LoadSceneImmediate("Camp"));
    GameObject* keeper = GameObject::Create("keeper");
    keeper->AddComponent<Probe>("keeper");
    DontDestroyOnLoad(keeper);
    // This frame gives the keeper its Start, so that afterwards it logs only updates. That is why
    // "keeper:Start" is missing from the second log.
    Engine::Step();
    TakeLog();

    ASSERT_TRUE(SceneManager::LoadSceneImmediate("Boss"));
    // The old scene is wholly gone, with its event raised, before the first Awake of the new one.
    // Each phase finishes for both objects before the next phase begins, and the persistent keeper
    // does not appear at all.
    EXPECT_EQ(TakeLog(), (Log{"Camp.a:OnDisable", "Camp.b:OnDisable", "Camp.a:OnDestroy", "Camp.b:OnDestroy",
                              "unloaded:Camp", "Boss.a:Awake", "Boss.b:Awake", "Boss.a:OnEnable", "Boss.b:OnEnable",
                              "loaded:Boss"}));
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Boss");
    EXPECT_FALSE(SceneManager::IsSceneLoaded("Camp"));
    EXPECT_TRUE(SceneManager::IsSceneLoaded("Boss"));
    EXPECT_EQ(keeper->scene(), SceneManager::persistentScene());
    EXPECT_EQ(GameObject::Find("keeper"), keeper);
    Engine::Step();
    // Both Starts come before the first Update, and the keeper is updated ahead of the objects of
    // the loaded scene.
    EXPECT_EQ(WithoutFixed(TakeLog()), (Log{"Boss.a:Start", "Boss.b:Start", "keeper:Update", "Boss.a:Update",
                                            "Boss.b:Update", "keeper:LateUpdate", "Boss.a:LateUpdate",
                                            "Boss.b:LateUpdate"}));
}

TEST_F(SceneTest, AdditiveLoadKeepsTheActiveSceneAndUnloadRaisesTheEvent) {
    ASSERT_TRUE(SceneManager::LoadSceneImmediate("Camp"));
    ASSERT_TRUE(SceneManager::LoadSceneImmediate("Hud", LoadSceneMode::Additive));
    TakeLog();
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Camp");
    EXPECT_EQ(SceneManager::sceneCount(), 2);
    Scene hud = SceneManager::GetSceneByName("Hud");
    GameObject* hudObject = hud.GetRootGameObjects()[0];
    EXPECT_EQ(hudObject->scene().name(), "Hud");

    EXPECT_TRUE(SceneManager::UnloadScene("Hud"));
    // Nothing of Camp appears: unloading the additive scene must not touch the active one.
    EXPECT_EQ(TakeLog(), (Log{"Hud.a:OnDisable", "Hud.b:OnDisable", "Hud.a:OnDestroy", "Hud.b:OnDestroy",
                              "unloaded:Hud"}));
    EXPECT_FALSE(hud.isLoaded());
    EXPECT_EQ(hud.name(), "Hud");  // the handle still names it
    // A second unload finds no such scene and reports false instead of raising the event again.
    EXPECT_FALSE(SceneManager::UnloadScene("Hud"));
}

TEST_F(SceneTest, RequestedLoadHappensAtTheStartOfTheNextFrame) {
    ASSERT_TRUE(SceneManager::LoadSceneImmediate("Camp"));
    // Enough frames pass to bring the level time above 0.4, so the zero at the end proves a reset
    // and not a clock that never ran.
    Engine::StepFrames(30);
    EXPECT_GT(Time::timeSinceLevelLoad(), 0.4f);
    SceneManager::LoadScene("Boss");
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Camp");
    TakeLog();
    Engine::Step();
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Boss");
    Log log = WithoutFixed(TakeLog());
    ASSERT_FALSE(log.empty());
    // The first and last entries bracket the whole change: one Step tears down Camp, builds Boss
    // and runs Boss through its LateUpdate.
    EXPECT_EQ(log.front(), "Camp.a:OnDisable");
    EXPECT_EQ(log.back(), "Boss.b:LateUpdate");  // started and updated in the same frame
    EXPECT_FLOAT_EQ(Time::timeSinceLevelLoad(), 0.0f);
}

TEST_F(SceneTest, BrokenSceneLeavesTheCurrentOneAndSaysWhy) {
    ASSERT_TRUE(SceneManager::LoadSceneImmediate("Camp"));
    TakeLog();
    LogCapture capture;
    std::string error;
    EXPECT_FALSE(SceneManager::LoadSceneImmediate("Broken", LoadSceneMode::Single, &error));
    EXPECT_NE(error.find("Player/Hip: unknown field \"Speed\""), std::string::npos);
    EXPECT_TRUE(capture.Contains("LoadScene \"Broken\" failed", LogLevel::Error));
    // An empty log means that Camp got no OnDisable and no unload event: the new scene has to be
    // built successfully before the old one is given up.
    EXPECT_TRUE(TakeLog().empty());
    EXPECT_EQ(SceneManager::GetActiveScene().name(), "Camp");
    EXPECT_EQ(SceneManager::sceneCount(), 1);
}

// Sits on the object created first and looks for the one created after it. If objects woke as soon
// as they were created, it would log "missing".
class Finder : public ComponentT<Finder> {
protected:
    void Awake() override {
        // Every object of the loading scene exists (and is findable) during any Awake.
        CallLog().push_back(GameObject::Find("second") ? "found" : "missing");
    }
    void Start() override { CallLog().push_back("finder:Start"); }
};

TEST_F(SceneTest, EveryAwakeOfALoadingSceneRunsBeforeAnyStart) {
    SceneManager::SetSceneBuilder([](Scene& scene, std::string_view, std::string*) {
        GameObject::Create("first", scene)->AddComponent<Finder>();
        GameObject::Create("second", scene)->AddComponent<Probe>("second");
        return true;
    });
    ASSERT_TRUE(SceneManager::LoadSceneImmediate("S"));
    // "finder:Start" is absent because the immediate load returns after Awake and OnEnable; Start
    // waits for a frame.
    EXPECT_EQ(TakeLog(), (Log{"found", "second:Awake", "second:OnEnable", "loaded:S"}));
}

TEST_F(SceneTest, PersistentHostSurvivesLoads) {
    ASSERT_TRUE(SceneManager::LoadSceneImmediate("Camp"));
    PersistentHost* host = PersistentHost::Get("_sceneAttachment");
    // Asking again by the same name returns the existing host, not a second one.
    EXPECT_EQ(PersistentHost::Get("_sceneAttachment"), host);
    ASSERT_TRUE(SceneManager::LoadSceneImmediate("Boss"));
    EXPECT_TRUE(Object::IsValid(host));
    EXPECT_EQ(GameObject::Find("_sceneAttachment"), host->gameObject());
}

TEST_F(SceneTest, ResetDestroysEverything) {
    ASSERT_TRUE(SceneManager::LoadSceneImmediate("Camp"));
    GameObject* keeper = GameObject::Create("keeper");
    DontDestroyOnLoad(keeper);
    // The raw pointer cannot tell that its object is gone; the Ref turns false once it has been
    // destroyed, which is what is checked after the reset.
    Ref<GameObject> ref = keeper;
    Engine::StepFrames(3);
    TakeLog();
    Engine::Reset();
    EXPECT_FALSE(ref);
    EXPECT_EQ(SceneManager::sceneCount(), 0);
    EXPECT_EQ(Time::frameCount(), 0);
    // The keeper has no Probe and so logs nothing. "unloaded:Camp" is absent too: the scene event
    // does not reach its handler during a reset.
    EXPECT_EQ(TakeLog(), (Log{"Camp.a:OnDisable", "Camp.b:OnDisable", "Camp.a:OnDestroy", "Camp.b:OnDestroy"}));
}

} // namespace

namespace {

TEST_F(SceneTest, LoaderCanHoldActivationAndWakeTemplatesByMovingThem) {
    {
        // The guard holds back Awake and OnEnable until it is destroyed at the closing brace,
        // which is why this part has a block of its own.
        DeferredActivation hold;
        GameObject* a = GameObject::Create("a");
        a->AddComponent<Probe>("a");
        GameObject* b = GameObject::Create("b");
        b->transform()->SetParent(a->transform());
        b->AddComponent<Probe>("b");
        EXPECT_TRUE(TakeLog().empty());
    }
    // On release every Awake runs before the first OnEnable, and the parent comes before its child
    // in both rounds.
    EXPECT_EQ(TakeLog(), (Log{"a:Awake", "b:Awake", "a:OnEnable", "b:OnEnable"}));

    Scene templates = SceneManager::CreateDormantScene("templates");
    GameObject* t = GameObject::Create("t", templates);
    t->AddComponent<Probe>("t");
    // An object in a dormant scene is hidden from Find and gets no callbacks.
    EXPECT_EQ(GameObject::Find("t"), nullptr);
    EXPECT_TRUE(TakeLog().empty());
    // The move out of the dormant scene is itself what wakes the object: both callbacks have run
    // by the time the call returns, without a frame being stepped.
    ASSERT_TRUE(SceneManager::MoveGameObjectToScene(t, SceneManager::GetActiveScene()));
    EXPECT_EQ(TakeLog(), (Log{"t:Awake", "t:OnEnable"}));
    EXPECT_EQ(GameObject::Find("t"), t);
}

} // namespace
