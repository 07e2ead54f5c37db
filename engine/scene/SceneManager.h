#pragma once
// Scenes at run time: creating, loading (single or additive), unloading, the
// active scene, and the scene-loaded / scene-unloaded events.
//
// Loading a scene by name asks the scene builder (set by the content loader) to
// fill a new scene. The builder only creates objects: the engine holds their
// activation back while it runs, and afterwards runs every Awake of the scene,
// then every OnEnable, so every Awake of a loading scene runs before any Start.
// A single load then destroys the other scenes' objects (except those marked
// DontDestroyOnLoad, which live in the persistent "DontDestroyOnLoad" scene),
// raises sceneUnloaded for each, makes the new scene active and raises sceneLoaded.
#include <functional>
#include <string>
#include <string_view>

#include "engine/scene/Scene.h"
#include "engine/util/Event.h"

namespace engine {

enum class LoadSceneMode { Single, Additive };

class SceneManager {
public:
    /// Fills `scene` with the objects of the scene called `name`; on failure returns false
    /// and says why in *error.
    using SceneBuilder = std::function<bool(Scene& scene, std::string_view name, std::string* error)>;

    /// Without a builder, loading gives an empty scene.
    static void SetSceneBuilder(SceneBuilder builder);

    /// A new empty loaded scene; it becomes the active scene when there is none.
    static Scene CreateScene(std::string_view name);
    /// A scene for templates: its objects never wake and are not found.
    static Scene CreateDormantScene(std::string_view name);

    /// Requests a load at the start of the next frame (Engine::Step).
    static void LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    /// Loads now. On failure the current scenes are left as they were, the error is logged
    /// and returned in *error.
    static bool LoadSceneImmediate(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single,
                                   std::string* error = nullptr);
    /// Destroys the scene's objects and raises sceneUnloaded. False when no such loaded scene.
    static bool UnloadScene(std::string_view name);
    static bool UnloadScene(const Scene& scene);

    /// The scene new objects go to. Created (as "Untitled") when there is none.
    static Scene GetActiveScene();
    /// False when the scene is not loaded.
    static bool SetActiveScene(const Scene& scene);
    /// First loaded scene with this name; invalid when none.
    static Scene GetSceneByName(std::string_view name);
    static bool IsSceneLoaded(std::string_view name);
    /// Loaded scenes (not counting the persistent and dormant ones), in load order.
    static int sceneCount();
    static Scene GetSceneAt(int index);
    /// Moves a root object (with its subtree) into another scene; moving out of a dormant
    /// scene wakes it. False for a child object or an invalid scene.
    static bool MoveGameObjectToScene(GameObject* go, const Scene& scene);
    /// The "DontDestroyOnLoad" scene (created on first use).
    static Scene persistentScene();

    /// Raised after a scene has loaded: its objects are awake and enabled, not yet started.
    static Event<Scene, LoadSceneMode>& sceneLoaded();
    /// Raised after a scene's objects were destroyed (also for additive scenes).
    static Event<Scene>& sceneUnloaded();
};

namespace detail {
/// Runs the loads requested with LoadScene (frame loop, step 1).
void ProcessPendingSceneLoads();
/// Destroys every scene and its objects (Engine::Reset).
void ResetScenes();
struct SceneData;
/// The active scene's storage, creating the scene when there is none.
SceneData& ActiveSceneData();
} // namespace detail

} // namespace engine
