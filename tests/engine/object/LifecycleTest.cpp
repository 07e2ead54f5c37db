// Order of the lifecycle hooks across objects, frames and hierarchy changes.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/object/Find.h"
#include "engine/object/World.h"
#include "tests/engine/EngineFixture.h"

using namespace engine;
using namespace enginetest;

namespace {

class LifecycleTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        TakeLog();
    }
};

TEST_F(LifecycleTest, AddComponentWakesAtOnceAndStartsBeforeTheFirstUpdate) {
    GameObject* go = GameObject::Create("a");
    go->AddComponent<Probe>("a");
    EXPECT_EQ(TakeLog(), (Log{"a:Awake", "a:OnEnable"}));
    Engine::Step();
    EXPECT_EQ(WithoutFixed(TakeLog()), (Log{"a:Start", "a:Update", "a:LateUpdate"}));
    Engine::Step();
    EXPECT_EQ(WithoutFixed(TakeLog()), (Log{"a:Update", "a:LateUpdate"}));
}

TEST_F(LifecycleTest, InstantiateAwakesTheWholeCopyBeforeAnyOnEnable) {
    GameObject* prefab = GameObject::Create("prefab");
    prefab->SetActive(false);
    prefab->AddComponent<Probe>("p");
    GameObject* child = GameObject::Create("child");
    child->transform()->SetParent(prefab->transform());
    child->AddComponent<Probe>("c");
    GameObject* inactiveChild = GameObject::Create("off");
    inactiveChild->transform()->SetParent(prefab->transform());
    inactiveChild->SetActive(false);
    inactiveChild->AddComponent<Probe>("off");
    ASSERT_TRUE(TakeLog().empty());  // nothing wakes under an inactive root

    GameObject* copy = Instantiate(prefab);
    ASSERT_NE(copy, nullptr);
    copy->SetActive(true);
    EXPECT_EQ(TakeLog(), (Log{"p:Awake", "c:Awake", "p:OnEnable", "c:OnEnable"}));
    EXPECT_EQ(copy->name(), "prefab(Clone)");
    EXPECT_EQ(copy->transform()->childCount(), 2);
}

TEST_F(LifecycleTest, ActiveInstantiateRunsAwakeAndOnEnableInsideTheCall) {
    GameObject* prefab = GameObject::Create("prefab", SceneManager::CreateDormantScene("templates"));
    prefab->AddComponent<Probe>("p");
    GameObject* child = GameObject::Create("child", prefab->scene());
    child->transform()->SetParent(prefab->transform());
    child->AddComponent<Probe>("c");
    ASSERT_TRUE(TakeLog().empty());  // templates never wake

    Instantiate(prefab);
    EXPECT_EQ(TakeLog(), (Log{"p:Awake", "c:Awake", "p:OnEnable", "c:OnEnable"}));
}

class Spawner : public ComponentT<Spawner> {
public:
    bool spawned = false;

protected:
    void Update() override {
        CallLog().push_back("spawner:Update");
        if (spawned) return;
        spawned = true;
        GameObject::Create("late")->AddComponent<Probe>("late");
    }
};

TEST_F(LifecycleTest, ObjectCreatedDuringUpdateStartsNextFrameBeforeItsUpdate) {
    GameObject::Create("s")->AddComponent<Spawner>();
    Engine::Step();
    EXPECT_EQ(WithoutFixed(TakeLog()), (Log{"spawner:Update", "late:Awake", "late:OnEnable"}));
    Engine::Step();
    EXPECT_EQ(WithoutFixed(TakeLog()), (Log{"late:Start", "spawner:Update", "late:Update", "late:LateUpdate"}));
}

// Runs `act` once, in its Update or (with inLate) its LateUpdate of the first frame.
class OnceActor : public ComponentT<OnceActor> {
public:
    std::function<void()> act;
    bool inLate = false;

protected:
    void Update() override { RunOnce(false); }
    void LateUpdate() override { RunOnce(true); }

private:
    void RunOnce(bool late) {
        if (late != inLate || !act) return;
        std::function<void()> once;
        once.swap(act);
        once();
    }
};

// Has only a Start (so it is in no per-frame list); with `makes`, its Start makes "new".
class StartOnly : public ComponentT<StartOnly> {
public:
    bool makes = false;

protected:
    void Start() override {
        if (makes) GameObject::Create("new")->AddComponent<Probe>("new");
    }
};

TEST_F(LifecycleTest, AComponentListedBeforeItStartsGetsNoFrameCallUntilItHasStarted) {
    // A frame pass reads whether each component started only while some listed component has
    // not: every way a component comes to wait in the lists, or leaves them, must be counted.
    struct WaitCase {
        const char* name;
        bool inLate;  // act in LateUpdate (else in Update)
        std::function<void()> act;
    };
    const WaitCase cases[] = {
        {"made in LateUpdate: no FixedUpdate before its Start", true,
         [] { GameObject::Create("new")->AddComponent<Probe>("new"); }},
        {"made in Update, disabled and enabled again", false,
         [] {
             auto* p = GameObject::Create("new")->AddComponent<Probe>("new");
             p->SetEnabled(false);
             p->SetEnabled(true);
         }},
        {"made in Update, then a started one destroyed", false,
         [] {
             GameObject::Create("new")->AddComponent<Probe>("new");
             Destroy(GameObject::Find("old"));
         }},
        {"made in Update, then a second new one destroyed", false,
         [] {
             GameObject::Create("new")->AddComponent<Probe>("new");
             Destroy(GameObject::Create("other")->AddComponent<Probe>("other"));
         }},
        {"made in a Start, then another Start-only component starts", false,
         [] {
             GameObject::Create("maker")->AddComponent<StartOnly>()->makes = true;
             GameObject::Create("after")->AddComponent<StartOnly>();
         }},
        {"made in Update on an object made inactive and active again", false,
         [] {
             GameObject* go = GameObject::Create("new");
             go->AddComponent<Probe>("new");
             go->SetActive(false);
             go->SetActive(true);
         }},
    };
    for (const WaitCase& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::Reset();
        GameObject::Create("old")->AddComponent<Probe>("old");
        auto* actor = GameObject::Create("actor")->AddComponent<OnceActor>();
        actor->inLate = c.inLate;
        Engine::Step();  // both start: nothing waits in the lists
        actor->act = c.act;
        TakeLog();
        // Enough frames for fixed steps to fall both before and after the new one's Start.
        for (int i = 0; i < 6; ++i) Engine::Step();
        const Log log = TakeLog();
        const auto started = std::find(log.begin(), log.end(), "new:Start");
        ASSERT_NE(started, log.end());
        for (auto it = log.begin(); it != started; ++it) {
            EXPECT_TRUE(*it == "new:Awake" || *it == "new:OnEnable" || *it == "new:OnDisable" ||
                        it->rfind("new:", 0) != 0)
                << *it << " before new:Start";
        }
        EXPECT_NE(std::find(started, log.end(), "new:Update"), log.end());
    }
}

TEST_F(LifecycleTest, ParentActivationReachesDescendantsOnlyOnRealChanges) {
    GameObject* parent = GameObject::Create("parent");
    parent->AddComponent<Probe>("p");
    GameObject* child = GameObject::Create("child");
    child->transform()->SetParent(parent->transform());
    child->AddComponent<Probe>("c");
    GameObject* off = GameObject::Create("off");
    off->transform()->SetParent(parent->transform());
    off->SetActive(false);
    off->AddComponent<Probe>("off");
    TakeLog();

    parent->SetActive(false);
    EXPECT_EQ(TakeLog(), (Log{"p:OnDisable", "c:OnDisable"}));
    EXPECT_FALSE(child->activeInHierarchy());
    EXPECT_TRUE(child->activeSelf());
    parent->SetActive(false);
    EXPECT_TRUE(TakeLog().empty());

    child->SetActive(false);  // no effective change: the parent is off
    EXPECT_TRUE(TakeLog().empty());
    parent->SetActive(true);
    EXPECT_EQ(TakeLog(), (Log{"p:OnEnable"}));
    child->SetActive(true);
    EXPECT_EQ(TakeLog(), (Log{"c:OnEnable"}));
    off->SetActive(true);  // first activation: Awake, then OnEnable
    EXPECT_EQ(TakeLog(), (Log{"off:Awake", "off:OnEnable"}));
}

TEST_F(LifecycleTest, AddComponentOnInactiveObjectWaitsForActivation) {
    GameObject* go = GameObject::Create("x");
    go->SetActive(false);
    Probe* probe = go->AddComponent<Probe>("x");
    EXPECT_TRUE(TakeLog().empty());
    EXPECT_FALSE(probe->awoken());
    Engine::Step();
    EXPECT_TRUE(TakeLog().empty());
    go->SetActive(true);
    EXPECT_EQ(TakeLog(), (Log{"x:Awake", "x:OnEnable"}));
    Engine::Step();
    EXPECT_EQ(WithoutFixed(TakeLog()), (Log{"x:Start", "x:Update", "x:LateUpdate"}));
}

TEST_F(LifecycleTest, EnabledFlagTogglesCallbacksAndFrameCalls) {
    GameObject* go = GameObject::Create("x");
    go->SetActive(false);
    Probe* probe = go->AddComponent<Probe>("x");
    probe->SetEnabled(false);
    go->SetActive(true);
    EXPECT_EQ(TakeLog(), (Log{"x:Awake"}));  // a disabled component still wakes
    Engine::Step();
    EXPECT_TRUE(TakeLog().empty());  // but does not start or update

    probe->SetEnabled(true);
    EXPECT_EQ(TakeLog(), (Log{"x:OnEnable"}));
    Engine::Step();
    EXPECT_EQ(WithoutFixed(TakeLog()), (Log{"x:Start", "x:Update", "x:LateUpdate"}));
    probe->SetEnabled(false);
    EXPECT_EQ(TakeLog(), (Log{"x:OnDisable"}));
    EXPECT_FALSE(probe->isActiveAndEnabled());
    Engine::Step();
    EXPECT_TRUE(TakeLog().empty());
    probe->SetEnabled(true);
    Engine::Step();
    EXPECT_EQ(WithoutFixed(TakeLog()), (Log{"x:OnEnable", "x:Update", "x:LateUpdate"}));  // Start only once
}

TEST_F(LifecycleTest, DestroyMarksAtOnceAndTearsDownAtEndOfFrameChildrenFirst) {
    GameObject* parent = GameObject::Create("parent");
    parent->AddComponent<Probe>("p");
    GameObject* child = GameObject::Create("child");
    child->transform()->SetParent(parent->transform());
    Probe* childProbe = child->AddComponent<Probe>("c");
    Engine::Step();
    TakeLog();

    Ref<GameObject> parentRef = parent;
    Ref<Probe> childRef = childProbe;
    Destroy(parent);
    EXPECT_FALSE(parentRef);
    EXPECT_FALSE(childRef);
    EXPECT_EQ(GameObject::Find("parent"), nullptr);
    EXPECT_EQ(GameObject::Find("child"), nullptr);
    EXPECT_EQ(FindObjectOfType<Probe>(), nullptr);
    EXPECT_TRUE(TakeLog().empty());  // nothing torn down yet

    Engine::Step();
    EXPECT_EQ(WithoutFixed(TakeLog()), (Log{"c:OnDisable", "p:OnDisable", "c:OnDestroy", "p:OnDestroy"}));
    EXPECT_EQ(SceneManager::GetActiveScene().rootCount(), 0);
}

class Killer : public ComponentT<Killer> {
public:
    Ref<Object> victim;  // a game object or a component
    bool armed = false;

protected:
    void Update() override {
        if (armed) Destroy(victim.Get());
    }
};

TEST_F(LifecycleTest, ObjectDestroyedDuringUpdateGetsNoFurtherCalls) {
    Killer* killer = GameObject::Create("killer")->AddComponent<Killer>();
    GameObject* victim = GameObject::Create("victim");
    victim->AddComponent<Probe>("v");
    killer->victim = victim;
    Engine::Step();
    TakeLog();
    killer->armed = true;  // the killer updates before the victim
    Engine::Step();
    EXPECT_EQ(WithoutFixed(TakeLog()), (Log{"v:OnDisable", "v:OnDestroy"}));
    EXPECT_FALSE(killer->victim);
}

// A destroyed component gets no further frame calls, and its object's other components go
// on as before.
TEST_F(LifecycleTest, ComponentDestroyedDuringUpdateGetsNoFurtherCalls) {
    Killer* killer = GameObject::Create("killer")->AddComponent<Killer>();
    GameObject* victim = GameObject::Create("victim");
    victim->AddComponent<Probe>("keeps");
    killer->victim = victim->AddComponent<Probe>("v");
    Engine::Step();
    TakeLog();
    killer->armed = true;  // the killer updates before the victim
    Engine::Step();
    EXPECT_EQ(WithoutFixed(TakeLog()), (Log{"keeps:Update", "keeps:LateUpdate", "v:OnDisable", "v:OnDestroy"}));
    EXPECT_FALSE(killer->victim);
    EXPECT_EQ(victim->GetComponent<Probe>()->label, "keeps");
    Engine::Step();
    EXPECT_EQ(WithoutFixed(TakeLog()), (Log{"keeps:Update", "keeps:LateUpdate"}));
}

TEST_F(LifecycleTest, DelayedDestroyWaitsForScaledTime) {
    GameObject* go = GameObject::Create("x");
    go->AddComponent<Probe>("x");
    Destroy(go, 0.1f);
    Engine::StepFrames(5);  // 0.083 s
    EXPECT_TRUE(Object::IsValid(go));
    Engine::StepFrames(2);
    EXPECT_EQ(GameObject::Find("x"), nullptr);
    Log log = WithoutFixed(TakeLog());
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log[log.size() - 1], "x:OnDestroy");
}

TEST_F(LifecycleTest, DestroyComponentAloneKeepsTheObject) {
    GameObject* go = GameObject::Create("x");
    Probe* probe = go->AddComponent<Probe>("x");
    TakeLog();
    Destroy(probe);
    EXPECT_EQ(go->GetComponent<Probe>(), nullptr);
    Engine::Step();
    EXPECT_EQ(WithoutFixed(TakeLog()), (Log{"x:OnDisable", "x:OnDestroy"}));
    EXPECT_EQ(go->componentCount(), 1u);
    EXPECT_TRUE(Object::IsValid(go));
}

TEST_F(LifecycleTest, DestroyImmediateRunsTeardownNow) {
    GameObject* go = GameObject::Create("x");
    go->AddComponent<Probe>("x");
    TakeLog();
    DestroyImmediate(go);
    EXPECT_EQ(TakeLog(), (Log{"x:OnDisable", "x:OnDestroy"}));
    EXPECT_EQ(SceneManager::GetActiveScene().rootCount(), 0);
}

TEST_F(LifecycleTest, NeverAwokenComponentGetsNoDestroyCallbacks) {
    GameObject* go = GameObject::Create("x");
    go->SetActive(false);
    go->AddComponent<Probe>("x");
    Destroy(go);
    Engine::Step();
    EXPECT_TRUE(TakeLog().empty());
}

class SelfRemover : public ComponentT<SelfRemover> {
protected:
    void Update() override {
        CallLog().push_back("remover:Update");
        // Add and remove components of other objects mid-iteration.
        GameObject::Create("added")->AddComponent<Probe>("added");
        if (auto* other = GameObject::Find("other")) other->GetComponent<Probe>()->SetEnabled(false);
    }
};

TEST_F(LifecycleTest, ComponentsAddedOrDisabledDuringUpdateAreSafe) {
    GameObject::Create("remover")->AddComponent<SelfRemover>();
    GameObject::Create("other")->AddComponent<Probe>("other");
    TakeLog();
    Engine::Step();
    Log log = WithoutFixed(TakeLog());
    EXPECT_EQ(log, (Log{"other:Start", "remover:Update", "added:Awake", "added:OnEnable", "other:OnDisable"}));
}

TEST_F(LifecycleTest, PassiveComponentsAreNeverListedForFrames) {
    class Passive : public ComponentT<Passive> {};
    for (int i = 0; i < 100; ++i) GameObject::Create("passive")->AddComponent<Passive>();
    GameObject::Create("active")->AddComponent<Probe>("a");
    Engine::Step();
    auto& lists = detail::GetWorld().lists;
    EXPECT_EQ(lists[static_cast<size_t>(detail::Phase::Update)].items.size(), 1u);
    EXPECT_EQ(lists[static_cast<size_t>(detail::Phase::LateUpdate)].items.size(), 1u);
    EXPECT_EQ(lists[static_cast<size_t>(detail::Phase::Start)].items.size(), 0u);
}

TEST_F(LifecycleTest, ApplicationMessagesReachAwakeComponentsOnActiveObjects) {
    GameObject::Create("a")->AddComponent<Probe>("a");
    GameObject* off = GameObject::Create("off");
    off->AddComponent<Probe>("off");
    off->SetActive(false);
    TakeLog();
    Engine::SendApplicationPause(true);
    Engine::SendApplicationFocus(false);
    Engine::SendApplicationQuit();
    EXPECT_EQ(TakeLog(), (Log{"a:Pause(true)", "a:Focus(false)", "a:Quit"}));
    EXPECT_FALSE(Engine::hasFocus());
}

TEST_F(LifecycleTest, ReparentingUnderInactiveParentDisables) {
    GameObject* off = GameObject::Create("off");
    off->SetActive(false);
    GameObject* go = GameObject::Create("x");
    go->AddComponent<Probe>("x");
    TakeLog();
    go->transform()->SetParent(off->transform());
    EXPECT_EQ(TakeLog(), (Log{"x:OnDisable"}));
    go->transform()->SetParent(nullptr);
    EXPECT_EQ(TakeLog(), (Log{"x:OnEnable"}));
}

class Inert : public ComponentT<Inert> {};

// A component's places in the frame lists are kept by its object slot, and a freed slot is
// taken again by the next object made: what a slot held before must not reach its new owner.
TEST_F(LifecycleTest, ComponentsMadeInFreedSlotsJoinAndLeaveTheFrameListsAsThemselves) {
    GameObject::Create("stays")->AddComponent<Probe>("stays");
    GameObject* gone = GameObject::Create("gone");
    gone->AddComponent<Probe>("gone");
    Engine::Step();
    Destroy(gone);
    Engine::Step();  // torn down: its slots are free
    TakeLog();

    // One without frame callbacks, then one with them, in the freed slots; then the first goes.
    GameObject* inert = GameObject::Create("inert");
    inert->AddComponent<Inert>();
    GameObject* fresh = GameObject::Create("fresh");
    fresh->AddComponent<Probe>("fresh");
    Destroy(inert);
    Engine::Step();
    EXPECT_EQ(WithoutFixed(TakeLog()),
              (Log{"fresh:Awake", "fresh:OnEnable", "fresh:Start", "stays:Update", "fresh:Update", "stays:LateUpdate",
                   "fresh:LateUpdate"}));

    Destroy(fresh);
    Engine::Step();
    Engine::Step();
    EXPECT_EQ(WithoutFixed(TakeLog()), (Log{"stays:Update", "stays:LateUpdate", "fresh:OnDisable", "fresh:OnDestroy",
                                            "stays:Update", "stays:LateUpdate"}));
}

// Logs the number of roots its scene holds when it is destroyed and when its memory goes (a
// read that squeezes the scene's list while its roots are leaving); the first one made
// makes one more root there.
class RootCounter : public ComponentT<RootCounter> {
public:
    std::string label;
    bool makesOne = false;
    RootCounter(std::string l, bool makes) : label(std::move(l)), makesOne(makes) {}
    ~RootCounter() override { Log("freed"); }

protected:
    void OnDestroy() override {
        Log("OnDestroy");
        if (makesOne) GameObject::Create("late", gameObject()->scene())->AddComponent<Probe>("late");
    }

private:
    void Log(const char* when) {
        CallLog().push_back(label + ":" + when + "=" + std::to_string(gameObject()->scene().rootCount()));
    }
};

TEST_F(LifecycleTest, UnloadingManyRootsTearsThemDownInOrderWhileTheSceneIsRead) {
    // Fewer roots than a teardown reads ahead, and many more; a few that read the scene
    // among plain ones.
    for (int count : {3, 40, 300}) {
        SCOPED_TRACE(count);
        Scene scene = SceneManager::CreateScene("many" + std::to_string(count));
        std::vector<Ref<GameObject>> roots;
        Log destroyed, freed;
        for (int i = 0; i < count; ++i) {
            std::string name = "r" + std::to_string(i);
            GameObject* go = GameObject::Create(name, scene);
            go->AddComponent<Inert>();
            roots.push_back(go);
            if (i % 7 != 0) continue;
            go->AddComponent<RootCounter>(name, i == 0);
            // Every root stays in the scene until the memory goes, and the one made by the
            // first OnDestroy joins them; then they leave in order.
            destroyed.push_back(name + ":OnDestroy=" + std::to_string(i == 0 ? count : count + 1));
            if (i == 0) destroyed.insert(destroyed.end(), {"late:Awake", "late:OnEnable"});
            freed.push_back(name + ":freed=" + std::to_string(count - i));
        }
        TakeLog();
        SceneManager::UnloadScene(scene);
        Log expected = destroyed;
        expected.insert(expected.end(), freed.begin(), freed.end());
        // The root made during the teardown goes next.
        expected.insert(expected.end(), {"late:OnDisable", "late:OnDestroy"});
        EXPECT_EQ(TakeLog(), expected);
        EXPECT_EQ(scene.rootCount(), 0);
        for (const auto& r : roots) EXPECT_FALSE(r);
        EXPECT_EQ(GameObject::Find("late"), nullptr);
    }
}

// A frame list leaves the holes of a few components that left in place until they are
// many, then squeezes them out. Either way a pass calls exactly the listed components in
// the order they joined (a component that comes back joins last), and one that leaves
// after a squeeze leaves its own place.
TEST_F(LifecycleTest, FrameListsKeepTheirOrderWhileHolesWaitAndAfterTheyAreSqueezed) {
    constexpr int kCount = 24;
    std::vector<Probe*> probes;
    std::vector<int> listed;  // the model: who updates, in order
    for (int i = 0; i < kCount; ++i) {
        probes.push_back(GameObject::Create("p")->AddComponent<Probe>(std::to_string(i)));
        listed.push_back(i);
    }
    Engine::Step();
    TakeLog();
    auto updates = [] {
        Log out;
        for (const auto& e : TakeLog()) {
            if (e.ends_with(":Update")) out.push_back(e.substr(0, e.find(':')));
        }
        return out;
    };
    auto expected = [&] {
        Log out;
        for (int i : listed) out.push_back(std::to_string(i));
        return out;
    };
    // Each step switches some probes (a negative number enables -n - 1), then runs a frame.
    const std::vector<std::vector<int>> steps = {
        {3},                   // one hole: it waits
        {-4},                  // back, last
        {5, 6},                // three holes of 24: still waiting
        {-6, 10},              // one back, one more out: four holes, squeezed at the next pass
        {11},                  // out after the squeeze: its own place empties
        {-12, -11, 0, 23},     // back in that order; the first and the last go
        {-1, 1, 2, 7, 8, 9},   // the first back; many out at once
        {-3, -2, -8, 12, 13},  // and some back
    };
    for (size_t s = 0; s < steps.size(); ++s) {
        SCOPED_TRACE("step " + std::to_string(s));
        for (int n : steps[s]) {
            const bool enable = n < 0;
            const int i = enable ? -n - 1 : n;
            ASSERT_NE(probes[static_cast<size_t>(i)]->enabled(), enable) << i;  // each switch is a change
            probes[static_cast<size_t>(i)]->SetEnabled(enable);
            std::erase(listed, i);
            if (enable) listed.push_back(i);
        }
        Engine::Step();
        EXPECT_EQ(updates(), expected());
        Engine::Step();
        EXPECT_EQ(updates(), expected());
    }
}

// Switches another object on from its own OnEnable, and destroys another from its OnDestroy:
// the activation and the teardown it sits in are still under way.
class Chain : public ComponentT<Chain> {
public:
    Ref<GameObject> activate;
    Ref<GameObject> destroy;

protected:
    void OnEnable() override {
        CallLog().push_back("chain:OnEnable");
        if (activate) activate->SetActive(true);
    }
    void OnDestroy() override {
        CallLog().push_back("chain:OnDestroy");
        if (destroy) Destroy(destroy.Get());
    }
};

// "inner", active or not, with `count` children "c", each holding a probe "i<k>" (made while
// "inner" already has its activity, so an inactive one's probes have not woken).
GameObject* ProbedChildren(int count, bool active) {
    GameObject* inner = GameObject::Create("inner");
    inner->SetActive(active);
    for (int i = 0; i < count; ++i) {
        GameObject* child = GameObject::Create("c");
        child->transform()->SetParent(inner->transform());
        child->AddComponent<Probe>("i" + std::to_string(i));
    }
    return inner;
}

// An activation started by an OnEnable collects many more components than the one around it
// (enough to move any buffer they share); the outer one then goes on with its own, in order.
TEST_F(LifecycleTest, ActivationFromOnEnableRunsWholeAndTheOuterOneResumes) {
    GameObject* outer = GameObject::Create("outer");
    outer->SetActive(false);
    outer->AddComponent<Probe>("o1");
    Chain* chain = outer->AddComponent<Chain>();
    outer->AddComponent<Probe>("o2");
    constexpr int kInner = 300;
    GameObject* inner = ProbedChildren(kInner, false);
    chain->activate = inner;
    TakeLog();

    outer->SetActive(true);
    Log expected{"o1:Awake", "o2:Awake", "o1:OnEnable", "chain:OnEnable"};
    for (int i = 0; i < kInner; ++i) expected.push_back("i" + std::to_string(i) + ":Awake");
    for (int i = 0; i < kInner; ++i) expected.push_back("i" + std::to_string(i) + ":OnEnable");
    expected.push_back("o2:OnEnable");
    EXPECT_EQ(TakeLog(), expected);

    // Once more, now that what the first activation collected has been given back.
    outer->SetActive(false);
    inner->SetActive(false);
    TakeLog();
    outer->SetActive(true);
    expected = {"o1:OnEnable", "chain:OnEnable"};
    for (int i = 0; i < kInner; ++i) expected.push_back("i" + std::to_string(i) + ":OnEnable");
    expected.push_back("o2:OnEnable");
    EXPECT_EQ(TakeLog(), expected);
}

// What a teardown destroys goes in the same frame's end; later frames' destroys still go.
TEST_F(LifecycleTest, DestroyFromOnDestroyGoesTheSameFrameAndLaterDestroysStillGo) {
    GameObject* first = GameObject::Create("first");
    Chain* chain = first->AddComponent<Chain>();
    GameObject* second = GameObject::Create("second");
    second->AddComponent<Probe>("s");
    chain->destroy = second;
    std::vector<GameObject*> later;
    for (int i = 0; i < 3; ++i) {
        later.push_back(GameObject::Create("later"));
        later.back()->AddComponent<Probe>("l" + std::to_string(i));
    }
    Engine::Step();
    TakeLog();

    // Read from the end: the frame's updates come first.
    auto tail = [](size_t n) {
        const Log log = WithoutFixed(TakeLog());
        return log.size() < n ? log : Log(log.end() - static_cast<std::ptrdiff_t>(n), log.end());
    };
    Destroy(first);
    Engine::Step();
    EXPECT_EQ(tail(3), (Log{"chain:OnDestroy", "s:OnDisable", "s:OnDestroy"}));
    EXPECT_EQ(GameObject::Find("second"), nullptr);
    for (int i = 0; i < 3; ++i) {
        Destroy(later[static_cast<size_t>(i)]);
        Engine::Step();
        const std::string label = "l" + std::to_string(i);
        EXPECT_EQ(tail(2), (Log{label + ":OnDisable", label + ":OnDestroy"}));
    }
    EXPECT_EQ(GameObject::Find("later"), nullptr);
}

// Tears another object down at once from its own OnDisable or OnDestroy: the teardown it sits
// in is still under way.
class Demolisher : public ComponentT<Demolisher> {
public:
    Ref<GameObject> target;
    bool fromDisable = false;

protected:
    void OnDisable() override { Demolish("OnDisable", fromDisable); }
    void OnDestroy() override { Demolish("OnDestroy", !fromDisable); }

private:
    void Demolish(const char* hook, bool now) {
        CallLog().push_back(std::string("demolisher:") + hook);
        if (now && target) DestroyImmediate(target.Get());
    }
};

// A teardown started by a callback lists many more objects than the one around it, so that a
// buffer they share grows under the outer one; the outer one then goes on with its own, in
// order, and the next teardown starts clean.
TEST_F(LifecycleTest, TeardownFromOnDisableOrOnDestroyRunsWholeAndTheOuterOneResumes) {
    for (bool fromDisable : {true, false}) {
        SCOPED_TRACE(fromDisable ? "from OnDisable" : "from OnDestroy");
        GameObject* outer = GameObject::Create("outer");
        outer->AddComponent<Probe>("o1");
        Demolisher* demolisher = outer->AddComponent<Demolisher>();
        outer->AddComponent<Probe>("o2");
        constexpr int kInner = 1000;
        GameObject* inner = ProbedChildren(kInner, true);
        demolisher->target = inner;
        demolisher->fromDisable = fromDisable;
        GameObject* after = GameObject::Create("after");
        after->AddComponent<Probe>("a");
        TakeLog();

        DestroyImmediate(outer);
        Log inners;
        for (const char* hook : {":OnDisable", ":OnDestroy"})
            for (int i = 0; i < kInner; ++i) inners.push_back("i" + std::to_string(i) + hook);
        Log expected{"o1:OnDisable", "demolisher:OnDisable"};
        if (fromDisable) expected.insert(expected.end(), inners.begin(), inners.end());
        expected.insert(expected.end(), {"o2:OnDisable", "o1:OnDestroy", "demolisher:OnDestroy"});
        if (!fromDisable) expected.insert(expected.end(), inners.begin(), inners.end());
        expected.push_back("o2:OnDestroy");
        EXPECT_EQ(TakeLog(), expected);
        EXPECT_EQ(GameObject::Find("inner"), nullptr);
        EXPECT_EQ(GameObject::Find("c"), nullptr);

        DestroyImmediate(after);
        EXPECT_EQ(TakeLog(), (Log{"a:OnDisable", "a:OnDestroy"}));
    }
}

} // namespace
