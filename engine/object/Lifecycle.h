#pragma once
// Engine-internal lifecycle: activation (Awake, OnEnable/OnDisable), the
// per-frame callback lists, destruction. Game code reaches these through
// GameObject, Behaviour, Destroy and Engine.
#include <span>
#include <string>
#include <vector>

#include "engine/object/DeferredActivation.h"
#include "engine/object/World.h"

namespace engine {

class Component;
class GameObject;

namespace detail {

/// In GameObject hooks: one of its components started a routine.
constexpr uint32_t kHookRoutines = 1u << 31;

/// Moves the world's structure stamp on for a change of `go`'s place, activity, liveness or
/// components, and stamps `go` and every object above it with the new value: a walk kept
/// for a subtree stands while its root's stamp is not past the walk's.
void StructureChanged(GameObject* go);

/// Active in the hierarchy and not held in a dormant (template) scene.
bool EffectiveActive(const GameObject* go);
/// Recomputes activeInHierarchy below (and including) go from its parent's state.
void RecomputeActive(GameObject* go);

/// Runs Awake (for components that have not awoken and are now active) and then
/// OnEnable/OnDisable for every component of the subtree whose effective state changed.
/// Deferred to the innermost open DeferredActivation, if any.
void RefreshSubtree(GameObject* root);
/// RefreshSubtree for several roots at once: every Awake first, then every OnEnable.
void ActivateRoots(std::span<const ObjectHandle> roots);
/// Same for one component (after AddComponent or an enabled change).
void RefreshComponent(Component* c);

/// Puts a new component into the world (owner set, mask read). No callbacks.
void RegisterComponent(Component* c, GameObject* owner);
/// The same for a copy of `original` (of the same concrete type): its mask and type id are
/// taken from the original instead of being asked for again.
void RegisterCopy(Component* c, const Component& original, GameObject* owner);
void UnregisterComponent(Component* c);
/// Puts a new object into the world. `names`, when given, is the by-name list its name is
/// already in (an original's, for a copy named like it), which saves looking it up.
void RegisterGameObject(GameObject* go, NameList* names = nullptr);
void UnregisterGameObject(GameObject* go);
/// Keeps the by-name index right after a registered object's name changed.
void RenameGameObject(GameObject* go, const std::string& previous);

/// Runs one per-frame phase over the components registered for it.
void RunPhase(Phase phase);
void RunStartPhase();

/// Marks for destruction (the object stops counting as existing now); torn down by
/// ProcessDestroyQueue, or at `delay` seconds of scaled time from now.
void MarkForDestroy(Object* obj, float delay);
/// Marks and tears down at once.
void DestroyNow(Object* obj);
/// Tears down marked objects (and delayed ones whose time came), children first.
void ProcessDestroyQueue();
/// Tears down a whole scene's objects at once (scene unload, reset).
void DestroySceneObjects(SceneData& scene);

/// Takes an object out of its parent or scene (no callbacks) and hands over ownership.
std::unique_ptr<GameObject> DetachOwned(GameObject* go);
/// Puts an owned object under parent (at index, or last) or at the root of scene.
GameObject* AttachOwned(std::unique_ptr<GameObject> go, GameObject* parent, SceneData* scene, int index = -1);

/// Sends a broadcast hook to every awake component on an active object that overrides it.
void BroadcastPause(bool paused);
void BroadcastFocus(bool focused);
void BroadcastQuit();

/// Stops the routines of a component (when it had any).
void StopRoutinesOf(Component* c);

} // namespace detail
} // namespace engine
