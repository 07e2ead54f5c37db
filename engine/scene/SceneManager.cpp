/*
 * Creates, loads, switches and unloads scenes, whose data lives in the world's scene table under
 * integer handles. LoadScene only queues a request; ProcessPendingSceneLoads later runs it through
 * LoadSceneImmediate, which builds the new scene beside the old ones and unloads those only once
 * the build has succeeded. An unloaded scene keeps its table entry with loaded set to false, so
 * old handles still resolve until ResetScenes empties the table. IsRegular decides which scenes
 * the lookups, counts and unloading can see.
 */
#include "engine/scene/SceneManager.h"

#include "engine/loop/Time.h"
#include "engine/object/Access.h"
#include "engine/object/Lifecycle.h"
#include "engine/object/World.h"
#include "engine/util/Debug.h"

namespace engine {
namespace {

struct PendingLoad {
    std::string name;
    LoadSceneMode mode;
};

struct SceneState {
    SceneManager::SceneBuilder builder;
    std::vector<PendingLoad> pending;
    Event<Scene, LoadSceneMode> loaded;
    Event<Scene> unloaded;
};

// Built on first use. ResetScenes clears only the pending list, so the builder and the event
// listeners survive a reset.
SceneState& State() {
    static SceneState state;
    return state;
}

constexpr const char* kPersistentSceneName = "DontDestroyOnLoad";

// The data is allocated on the heap, so the returned reference stays good while other scenes are
// added and ends only when this entry is erased.
detail::SceneData& NewScene(std::string_view name, bool loaded, bool dormant) {
    auto& w = detail::GetWorld();
    auto data = std::make_unique<detail::SceneData>();
    data->handle = w.nextSceneHandle++;
    data->name = std::string(name);
    data->loaded = loaded;
    data->dormant = dormant;
    detail::SceneData& ref = *data;
    w.scenes[ref.handle] = std::move(data);
    return ref;
}

// A scene that counts as "loaded" for the game: not the persistent one, not dormant.
bool IsRegular(const detail::SceneData& s) {
    return s.loaded && !s.dormant && s.handle != detail::GetWorld().persistentScene;
}

detail::SceneData* FirstRegular(int except = 0) {
    for (auto& [handle, s] : detail::GetWorld().scenes) {
        if (handle != except && IsRegular(*s)) return s.get();
    }
    return nullptr;
}

void Unload(detail::SceneData& s) {
    detail::DestroySceneObjects(s);
    s.loaded = false;
    auto& w = detail::GetWorld();
    if (w.activeScene == s.handle) {
        // The scene being left is excluded. With no other regular scene the active handle becomes
        // 0, and ActiveSceneData picks or creates one when next asked. The switch comes before the
        // event, so listeners don't see the unloaded scene as active.
        detail::SceneData* next = FirstRegular(s.handle);
        w.activeScene = next ? next->handle : 0;
    }
    State().unloaded.Invoke(Scene(s.handle));
}

} // namespace

void SceneManager::SetSceneBuilder(SceneBuilder builder) { State().builder = std::move(builder); }

Scene SceneManager::CreateScene(std::string_view name) {
    detail::SceneData& s = NewScene(name, true, false);
    auto& w = detail::GetWorld();
    // A new scene takes over only when there is no regular active scene; otherwise the current one
    // stays active.
    if (detail::FindScene(w.activeScene) == nullptr || !IsRegular(*detail::FindScene(w.activeScene))) {
        w.activeScene = s.handle;
    }
    return Scene(s.handle);
}

Scene SceneManager::CreateDormantScene(std::string_view name) { return Scene(NewScene(name, true, true).handle); }

void SceneManager::LoadScene(std::string_view name, LoadSceneMode mode) {
    State().pending.push_back({std::string(name), mode});
}

bool SceneManager::LoadSceneImmediate(std::string_view name, LoadSceneMode mode, std::string* error) {
    auto& w = detail::GetWorld();
    // Starts with loaded false, so IsRegular hides it from name lookups and counts until the build
    // has succeeded.
    detail::SceneData& fresh = NewScene(name, false, false);
    Scene scene(fresh.handle);
    std::string message;
    bool ok = true;
    std::vector<detail::ObjectHandle> built;
    {
        // The builder only creates; activation waits until the old scenes are gone.
        DeferredActivation scope;
        // With no builder set, ok stays true and the load yields an empty scene.
        if (State().builder) ok = State().builder(scene, name, &message);
        built = scope.TakeRoots();
    }
    if (!ok) {
        detail::DestroySceneObjects(fresh);  // never woke: no callbacks
        w.scenes.erase(fresh.handle);
        std::string text = "LoadScene \"" + std::string(name) + "\" failed: " + (message.empty() ? "unknown error" : message);
        Debug::LogError(text);
        if (error) *error = text;
        return false;
    }
    if (mode == LoadSceneMode::Single) {
        // Handles are gathered first and looked up again one by one, because unloading runs
        // callbacks and listeners that may change the scene table. Persistent and dormant scenes
        // are not regular, so they survive a Single load.
        std::vector<int> old;
        for (auto& [handle, s] : w.scenes) {
            if (handle != fresh.handle && IsRegular(*s)) old.push_back(handle);
        }
        for (int handle : old) {
            if (detail::SceneData* s = detail::FindScene(handle); s && s->loaded) Unload(*s);
        }
        detail::GetTime().levelLoadTime = Time::timeAsDouble();
    }
    // The scene is marked loaded and made active before its roots wake, so their callbacks already
    // find it in place. The loaded event follows activation.
    fresh.loaded = true;
    if (mode == LoadSceneMode::Single || detail::FindScene(w.activeScene) == nullptr ||
        !IsRegular(*detail::FindScene(w.activeScene))) {
        w.activeScene = fresh.handle;
    }
    for (const auto& root : fresh.roots()) built.push_back(detail::HandleOf(root.get()));
    detail::ActivateRoots(built);
    State().loaded.Invoke(scene, mode);
    return true;
}

bool SceneManager::UnloadScene(std::string_view name) { return UnloadScene(GetSceneByName(name)); }

bool SceneManager::UnloadScene(const Scene& scene) {
    detail::SceneData* s = detail::FindScene(scene.handle());
    // Refuses the persistent scene, dormant scenes and ones already unloaded, so a second unload
    // of the same scene returns false.
    if (s == nullptr || !IsRegular(*s)) return false;
    Unload(*s);
    return true;
}

Scene SceneManager::GetActiveScene() { return Scene(detail::ActiveSceneData().handle); }

bool SceneManager::SetActiveScene(const Scene& scene) {
    detail::SceneData* s = detail::FindScene(scene.handle());
    if (s == nullptr || !IsRegular(*s)) return false;
    detail::GetWorld().activeScene = s->handle;
    return true;
}

Scene SceneManager::GetSceneByName(std::string_view name) {
    for (auto& [handle, s] : detail::GetWorld().scenes) {
        if (IsRegular(*s) && s->name == name) return Scene(handle);
    }
    return Scene();
}

bool SceneManager::IsSceneLoaded(std::string_view name) { return GetSceneByName(name).IsValid(); }

int SceneManager::sceneCount() {
    int n = 0;
    for (auto& [handle, s] : detail::GetWorld().scenes) n += IsRegular(*s) ? 1 : 0;
    return n;
}

Scene SceneManager::GetSceneAt(int index) {
    int n = 0;
    for (auto& [handle, s] : detail::GetWorld().scenes) {
        // Only regular scenes use up an index: with regular, dormant, regular in table order,
        // index 1 gives the third. A negative or too large index gives a default Scene.
        if (!IsRegular(*s)) continue;
        if (n++ == index) return Scene(handle);
    }
    return Scene();
}

bool SceneManager::MoveGameObjectToScene(GameObject* go, const Scene& scene) {
    detail::SceneData* target = detail::FindScene(scene.handle());
    // Only loaded is tested, not IsRegular, so the persistent scene and dormant scenes are
    // accepted as targets.
    if (go == nullptr || !go->IsAlive() || target == nullptr || !target->loaded) return false;
    if (go->transform()->parent() != nullptr) {
        Debug::LogError("MoveGameObjectToScene \"" + go->name() + "\": only root objects can move between scenes");
        return false;
    }
    if (GameObjectAccess::Scene(*go) == target) return true;
    // Activity is compared across the move, and the subtree is refreshed only if it changed.
    // Ownership passes straight from the old scene's list to the target's roots.
    bool before = detail::EffectiveActive(go);
    detail::AttachOwned(detail::DetachOwned(go), nullptr, target);
    if (before != detail::EffectiveActive(go)) detail::RefreshSubtree(go);
    return true;
}

Scene SceneManager::persistentScene() {
    auto& w = detail::GetWorld();
    // Created on first request. Its handle is what makes IsRegular leave it out, although it is
    // marked loaded.
    if (detail::FindScene(w.persistentScene) == nullptr) {
        w.persistentScene = NewScene(kPersistentSceneName, true, false).handle;
    }
    return Scene(w.persistentScene);
}

Event<Scene, LoadSceneMode>& SceneManager::sceneLoaded() { return State().loaded; }
Event<Scene>& SceneManager::sceneUnloaded() { return State().unloaded; }

namespace detail {

void ProcessPendingSceneLoads() {
    auto& pending = State().pending;
    while (!pending.empty()) {
        std::vector<PendingLoad> batch;
        // Swapping empties the queue before any load runs, so a LoadScene call made from a
        // callback doesn't disturb the batch being walked. The outer loop picks it up within this
        // same call. A load that returns false doesn't stop the ones after it.
        batch.swap(pending);
        for (const auto& load : batch) SceneManager::LoadSceneImmediate(load.name, load.mode);
    }
}

void ResetScenes() {
    auto& w = detail::GetWorld();
    State().pending.clear();
    // Teardown callbacks may create objects; keep going until every scene is empty.
    for (bool any = true; any;) {
        any = false;
        std::vector<int> handles;
        for (auto& [handle, s] : w.scenes) handles.push_back(handle);
        for (int handle : handles) {
            // Every scene is visited, persistent and dormant ones included. The loop ends after a
            // pass that finds no roots anywhere, and only then are the tables cleared.
            if (SceneData* s = FindScene(handle); s && !s->roots().empty()) {
                any = true;
                DestroySceneObjects(*s);
            }
        }
        ProcessDestroyQueue();
    }
    w.scenes.clear();
    w.activeScene = 0;
    w.persistentScene = 0;
    w.destroyQueue.clear();
    w.delayedDestroys.clear();
}

SceneData& ActiveSceneData() {
    auto& w = GetWorld();
    SceneData* s = FindScene(w.activeScene);
    // Repairs a stale active handle: first any regular scene, then a new "Untitled" one, so
    // callers get a reference without a null check.
    if (s == nullptr || !IsRegular(*s)) {
        s = FirstRegular();
        if (s == nullptr) s = FindScene(SceneManager::CreateScene("Untitled").handle());
        w.activeScene = s->handle;
    }
    return *s;
}

} // namespace detail
} // namespace engine
